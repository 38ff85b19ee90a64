// The step clock under real transports: loops, rewinds, jumps, stop/start, tempo changes,
// quantization switches and snapped starts, each checked note for note against the per-sample
// clock; and what the host does around it (stopping, re-preparing, its own play head).
#include "VLTransportSession.h"

#include "standalone/VLStandalonePlayhead.h"

using namespace VLTest;

//==============================================================================
// Faults found under real transports, each with the case that showed it.
TEST (Transport, RewindOrLoopAfterASnappedStartKeepsPlaying)
{
    // 1/16 at 120 BPM and 48 kHz: a step every 6000 samples, pair 8 at sample 96000.
    Script rewind;
    rewind.steps = allActive();
    rewind.actions = { { 0, Action::locate, 96000 - 10 }, { 0, Action::start }, { 20000, Action::stop },
                       { 21000, Action::locate, 0 }, { 21000, Action::start } };
    rewind.length = 21000 + 48000;

    Script loop = rewind;
    loop.actions = { { 0, Action::locate, 96000 - 10 }, { 0, Action::start }, { 20000, Action::locate, 0 } };
    loop.length = 20000 + 48000;

    // 128 BPM at 44.1 kHz: bar 2 starts at sample 82687; two bars of sixteenths are 32 notes.
    Script bar2;
    bar2.rate = 44100.0;
    bar2.bpm = 128.0;
    bar2.steps = allActive();
    bar2.actions = { { 0, Action::locate, 82687 }, { 0, Action::start }, { 10000, Action::stop },
                     { 11025, Action::locate, 0 }, { 11025, Action::start } };
    const int twoBars = (int) std::ceil (8.0 * 60.0 / 128.0 * 44100.0);
    bar2.length = 11025 + twoBars;

    // A loop back while the clock still holds on the boundary it snapped onto.
    Script early = rewind;
    early.actions = { { 0, Action::locate, 96000 - 10 }, { 0, Action::start }, { 5, Action::locate, 0 } };
    early.length = 48000;

    for (bool musical : { false, true })
        for (int block : { 1, 512 })
        {
            SCOPED_TRACE (std::string (musical ? "ppq host" : "sample host") + ", block " + std::to_string (block));
            rewind.musicalPosition = loop.musicalPosition = bar2.musicalPosition = early.musicalPosition = musical;

            auto run = play (rewind, block);
            const auto after = [] (const Played& r, juce::int64 from) {
                int count = 0;
                for (auto t : noteStarts (r))
                    count += t >= from ? 1 : 0;
                return count;
            };
            EXPECT_EQ (after (run, 21000), 8);
            EXPECT_TRUE (agrees (run, block));

            run = play (loop, block);
            EXPECT_EQ (after (run, 20000), 8);
            EXPECT_TRUE (agrees (run, block));

            run = play (bar2, block);
            EXPECT_EQ (after (run, 11025), 32);
            EXPECT_TRUE (agrees (run, block));

            run = play (early, block);
            EXPECT_EQ (after (run, 1), block == 1 ? 7 : 8); // a jump to a pair start is a boundary only when the phase falls
            EXPECT_TRUE (agrees (run, block));
        }
}

TEST (Transport, AStartPlaysInTheQuantizationAskedFor)
{
    // 1/8 is asked for while 1/16 plays; the transport stops before the range start and starts
    // again at 30000, a sixteenth's boundary but halfway into an eighth: the first note waits
    // for the eighth's boundary at 36000.
    Script script;
    script.musicalPosition = false;
    script.steps = allActive();
    script.actions = { { 0, Action::start }, { 3000, Action::quantize, (double) toIndex (VLNoteLength::eighth) },
                       { 20000, Action::stop }, { 21000, Action::locate, 30000 }, { 21000, Action::start } };
    script.length = 21000 + 40000;

    for (int block : { 1, 1000 })
    {
        SCOPED_TRACE ("block " + std::to_string (block));
        const auto run = play (script, block);
        EXPECT_TRUE (agrees (run, block));
        auto starts = noteStarts (run);
        starts.erase (starts.begin(), std::find_if (starts.begin(), starts.end(), [] (auto t) { return t >= 21000; }));
        EXPECT_EQ (starts, (std::vector<juce::int64> { 27000, 39000, 51000 }));
    }
}

TEST (Transport, ATempoChangeKeepsTheStepItsJumpCrosses)
{
    // A host without a musical position: at bar 2 the sample count stays, the grid moves, and
    // the step boundary the jump crosses still plays.
    Script change;
    change.musicalPosition = false;
    change.steps = allActive();
    change.actions = { { 0, Action::start }, { 96000, Action::tempo, 128.0 } };
    change.length = 96000 + 48000;

    Script ramp = change;
    ramp.actions = { { 0, Action::start }, { 4096, Action::ramp, 160.0, 150000 } };
    ramp.length = 200000;

    for (const auto* script : { &change, &ramp })
    {
        std::vector<std::vector<juce::int64>> starts;
        for (int block : blockSizes)
        {
            SCOPED_TRACE ("block " + std::to_string (block));
            const auto run = play (*script, block);
            EXPECT_TRUE (agrees (run, block));
            starts.push_back (noteStarts (run));
        }

        // The reference, fed the same block stream, finds every crossed boundary.
        const auto& one = starts.front();
        EXPECT_TRUE (std::find (one.begin(), one.end(), 96000) != one.end() || script == &ramp);
    }
}

TEST (Transport, StepsStayOnTheHostsBeatGridAcrossTempoChanges)
{
    // 120 -> 128 BPM at bar 2 (the host's sample count then runs ahead of the new grid): every
    // sixteenth lands where the host's musical position crosses it.
    Script script;
    script.steps = allActive();
    script.actions = { { 0, Action::start }, { 96000, Action::tempo, 128.0 } };
    script.length = 96000 + 45000;

    // (Block sizes that divide 96000, so that the change comes at the downbeat.)
    for (int block : { 1, 64, 1000 })
    {
        SCOPED_TRACE ("block " + std::to_string (block));
        const auto run = play (script, block);
        EXPECT_TRUE (agrees (run, block));

        // At 128 BPM a sixteenth is 5625 samples, from the downbeat at 96000.
        std::vector<juce::int64> expected;
        for (int i = 0; i < 8; ++i)
            expected.push_back (96000 + i * 5625);
        auto starts = noteStarts (run);
        starts.erase (starts.begin(), std::find (starts.begin(), starts.end(), 96000));
        EXPECT_EQ (firstN (std::vector<int> (starts.begin(), starts.end()), 8),
                   std::vector<int> (expected.begin(), expected.end()));
    }
}

TEST (Transport, AHostThatRoundsItsMusicalPositionKeepsTheSampleGrid)
{
    // A host that reports its musical position in ticks (1920 or 960 to the quarter) beside an
    // exact sample count: 120 BPM, sixteenths with two hits each, a tempo change to 150 BPM at
    // sample 102400 (on a tick, and on a block boundary at every size here), later a loop back
    // to beat 2. Every note starts where it does under an exact musical position.
    Script script;
    script.steps = allActive (1);
    script.actions = { { 0, Action::start }, { 102400, Action::tempo, 150.0 }, { 150000, Action::locate, 2 * 19200 } };
    script.length = 230000;

    for (int block : { 1, 64, 512, 4096 })
    {
        const auto exact = play (script, block);
        const auto starts = noteStarts (exact);
        EXPECT_EQ (firstN (std::vector<int> (starts.begin(), starts.end()), 6), expectedEvery (0, 3000, 6));

        for (int ticks : { 1920, 960 })
        {
            SCOPED_TRACE ("block " + std::to_string (block) + ", " + std::to_string (ticks) + " ticks");
            auto rounded = script;
            rounded.ppqTicks = ticks;
            const auto run = play (rounded, block);
            EXPECT_TRUE (agrees (run, block));
            EXPECT_EQ (noteStarts (run), starts);
            EXPECT_EQ (samplesUnlike (run, exact), 0) << "output samples unlike those under an exact position";
        }
    }
}

TEST (Transport, ATakeThatStartsBetweenTwoTicksPlaysOnTheSampleGrid)
{
    // The host's sample count is exact and its musical position rounded to ticks, the two
    // agreeing as on a timeline whose tempo has not changed: the take plays sample for sample
    // as under an exact musical position, from its first note.
    for (double bpm : { 120.0, 137.0 })
        for (double from : { 7.0, 47232.0, 100003.0 })
        {
            Script script;
            script.bpm = bpm;
            script.steps = allActive();
            script.actions = { { 0, Action::locate, from }, { 0, Action::start } };
            script.length = 30000;

            for (int block : { 1, 64, 512, 4096 })
            {
                const auto exact = play (script, block);
                ASSERT_TRUE (agrees (exact, block));
                ASSERT_GE (noteStarts (exact).size(), 4u);

                for (int ticks : { 1920, 960 })
                {
                    SCOPED_TRACE (std::to_string (bpm) + " BPM from " + std::to_string (from) + ", block "
                                  + std::to_string (block) + ", " + std::to_string (ticks) + " ticks");
                    auto rounded = script;
                    rounded.ppqTicks = ticks;
                    const auto run = play (rounded, block);
                    EXPECT_TRUE (agrees (run, block));
                    EXPECT_EQ (noteStarts (run), noteStarts (exact));
                    EXPECT_EQ (samplesUnlike (run, exact), 0) << "output samples unlike those under an exact position";
                }
            }
        }
}

TEST (Transport, APreRollIntoTheTimelinesStartKeepsTheSampleGrid)
{
    // Starts before 0 and a jump there while playing, with the sample count clamped at 0 while
    // negative (as VST3 hosts report it) or given as it is, and the musical position rounded to
    // ticks: a pre-roll whose block ends at 0 plays sample for sample as under an exact musical
    // position; where a block straddles 0, the note at 0 misses by at most a tick and every
    // later note is exact.
    for (double bpm : { 120.0, 137.0 })
        for (int block : { 768, 512, 1024 })
            for (double from : { -768.0, -1024.0, -3072.0, -1000.0, -1003.0, 0.0 })
                for (bool clamps : { true, false })
                {
                    Script script;
                    script.bpm = bpm;
                    script.steps = allActive();
                    script.clampsCount = clamps;
                    const bool jump = from == 0.0;
                    script.actions = { { 0, Action::locate, from }, { 0, Action::start } };
                    if (jump)
                        script.actions.push_back ({ 30000, Action::locate, -768.0 });
                    script.length = (jump ? 30000 + 768 : 3072) + 48000;

                    const auto exact = play (script, block);
                    ASSERT_TRUE (agrees (exact, block));
                    const auto exactStarts = noteStarts (exact);
                    ASSERT_GE (exactStarts.size(), 8u);

                    const auto preRoll = jump ? 768.0 : -from;
                    const bool onBoundary = std::fmod (preRoll, (double) block) == 0.0;
                    const auto tick = (juce::int64) std::ceil (60.0 / bpm * script.rate / 960.0);

                    for (int ticks : { 1920, 960 })
                    {
                        SCOPED_TRACE (std::to_string (bpm) + " BPM, block " + std::to_string (block) + (jump ? ", jump to -768" : ", from " + std::to_string (from))
                                      + (clamps ? ", count clamped, " : ", ") + std::to_string (ticks) + " ticks");
                        auto rounded = script;
                        rounded.ppqTicks = ticks;
                        const auto run = play (rounded, block);
                        EXPECT_TRUE (agrees (run, block));
                        const auto starts = noteStarts (run);

                        if (onBoundary || ! clamps)
                        {
                            EXPECT_EQ (starts, exactStarts);
                            EXPECT_EQ (samplesUnlike (run, exact), 0) << "output samples unlike those under an exact position";
                            continue;
                        }

                        // The note at 0 is the first one from the block of the jump, or the first of all.
                        const juce::int64 jumpBlock = jump ? (30000 + block - 1) / block * block : 0;
                        const auto first = (size_t) (std::find_if (exactStarts.begin(), exactStarts.end(),
                                                                   [&] (auto t) { return t >= jumpBlock; })
                                                     - exactStarts.begin());
                        ASSERT_EQ (starts.size(), exactStarts.size());
                        EXPECT_LE (std::llabs (starts[first] - exactStarts[first]), tick);
                        EXPECT_TRUE (std::equal (starts.begin() + (long) first + 1, starts.end(), exactStarts.begin() + (long) first + 1))
                            << "a note after the one at 0 off the grid";
                    }
                }
}

TEST (Transport, ARetriggerRightAfterAQuantizationSwitchComesAtEveryBlockSize)
{
    // Range of three sixteenths: the switch to 1/8 waits for the range start at 18000, which
    // lies halfway into an eighth's second step, past its first density hit.
    Script script;
    script.musicalPosition = false;
    script.steps = allActive (1);
    script.rangeEnd = 2;
    script.actions = { { 0, Action::start }, { 1000, Action::quantize, (double) toIndex (VLNoteLength::eighth) } };
    script.length = 80000;

    for (int block : blockSizes)
    {
        SCOPED_TRACE ("block " + std::to_string (block));
        const auto run = play (script, block);
        EXPECT_TRUE (agrees (run, block));
        const auto starts = noteStarts (run);
        EXPECT_TRUE (std::find (starts.begin(), starts.end(), 18001) != starts.end());
    }
}

using HostEvents = EngineFixture;

TEST_F (HostEvents, TheStandalonePlayHeadDrivesTheSteps)
{
    // It reports a musical position of 0 whatever its sample count: the count must rule.
    loadDc (0, 0.5f, 1, 48000.0, 2000);
    setAllSteps (0);
    VLStandalonePlayhead head;
    processor().setPlayHead (&head);
    {
        const juce::ScopedLock sl (processor().getCallbackLock());
        head.setPlaying (true);
    }

    juce::AudioBuffer<float> out (1, 24000), buffer (processor().getTotalNumOutputChannels(), 512);
    for (int done = 0; done < out.getNumSamples(); done += 512)
    {
        juce::MidiBuffer midi;
        head.beginBlock (512);
        rig->processOnce (buffer, midi);
        head.endBlock();
        out.copyFrom (0, done, buffer, 0, 0, juce::jmin (512, out.getNumSamples() - done));
    }

    EXPECT_EQ (onsets (out, 0), expectedEvery (1, 6000, 4));
    processor().setPlayHead (&rig->playHead);
}

TEST_F (HostEvents, ATrackSilencedWhileStoppedStartsSilent)
{
    loadDc (0, 0.5f);
    loadDc (1, 0.5f);
    setAllSteps (0);
    setAllSteps (1);

    for (const char* how : { "muted", "another track soloed" })
    {
        SCOPED_TRACE (how);
        play (4096);
        rig->playHead.playing = false;
        rig->render (1024);

        if (how[0] == 'm')
            track (0).setMute (true, false);
        else
            track (1).setSolo (true, false, false);

        rig->render (1024);
        rig->playHead.timeInSamples = 0;
        const auto out = play (4096);
        EXPECT_EQ (out.getMagnitude (trackBusChannel (1), 0, 4096), 0.0f);

        track (0).setMute (false, false);
        track (1).setSolo (false, false, false);
        rig->playHead.playing = false;
        rig->render (1024);
        rig->playHead.timeInSamples = 0;
    }
}

TEST_F (HostEvents, RepreparingMidNoteKeepsTheNotesPitch)
{
    // A slow ramp an octave up: the output rises twice as fast as the file.
    const auto file = writeAudioFile (getTestHome().getChildFile ("slow-ramp.wav"), AudioFileType::wav, 1, 48000.0, 96000,
                                      [] (int, int i) { return (float) i / 96000.0f; });
    ASSERT_TRUE (rig->loadSample (0, file));
    track (0).setVolume (100.0, false);
    setSteps (0, { 0 }, { true, 0, 72, 127, 0 });

    const auto before = play (4096);
    processor().prepareToPlay (rig->sampleRate, rig->blockSize);
    const auto after = play (4096);

    const double perSample = 2.0 / 96000.0;
    EXPECT_NEAR ((before.getSample (0, 3000) - before.getSample (0, 1000)) / 2000.0, perSample, perSample * 0.002);
    EXPECT_NEAR ((after.getSample (0, 3000) - after.getSample (0, 1000)) / 2000.0, perSample, perSample * 0.002);
}
