#include "VLStateTestSupport.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

using namespace VLTest;
using namespace VLStateTest;

namespace
{
    using HostState = Fresh;

    juce::StringArray attributeNames (const juce::XmlElement& e)
    {
        juce::StringArray names;
        for (int i = 0; i < e.getNumAttributes(); ++i)
            names.add (e.getAttributeName (i));
        return names;
    }
}

TEST_F (HostState, RoundTripsEveryFieldAtBothLengths)
{
    for (const int length : { 16, 32 })
    {
        SCOPED_TRACE ("length " + std::to_string (length));
        Rig a;
        fillPattern (a, length);
        auto& source = a.processor->manager;
        ASSERT_TRUE (source.savePreset ("Kept", false));
        source.selectedTrack = 3;
        source.sequencerMode = VLSequencerMode::pan;
        source.setCollapsed (true);

        juce::MemoryBlock block;
        a.processor->getStateInformation (block);

        Rig b;
        auto& target = b.processor->manager;
        ManagerLog log (target);
        setState (*b.processor, block);
        ASSERT_TRUE (pumpUntil ([&] { return allSamplesSettled (target); }));

        expectSameEngine (source, target);
        EXPECT_EQ (target.selectedTrack, 3);
        EXPECT_EQ (target.sequencerMode, VLSequencerMode::pan);
        EXPECT_TRUE (target.collapsed);
        EXPECT_EQ (target.getLoadedPreset(), "Kept");
        EXPECT_EQ (target.getTrack (3).sample->getFile(), juce::File());

        // The context reaches the listeners at once, in the order of the document.
        auto calls = log.take();
        calls.removeString ("length 32");
        EXPECT_EQ (calls.joinIntoString (","), "track 3,mode 4,collapsed 1,preset Kept,slot -1");

        juce::MemoryBlock again;
        b.processor->getStateInformation (again);
        EXPECT_TRUE (again == block) << "a restored state saves the same bytes";
    }
}

TEST_F (HostState, EnvelopeBytesAndAttributeOrder)
{
    Rig rig;
    juce::MemoryBlock block;
    rig.processor->getStateInformation (block);

    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (uint32_t) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 ((const char*) bytes + 8));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <VelmorashenKorvanti_State selected-track=\"0\" "
                                  "sequencer-mode=\"0\" loaded-preset=\"\" collapsed=\"0\" sequence-length=\"16\" v=\"131586\">"
                                  "<Midi/><Tracks><T0 mute=\"0\" solo=\"0\" quantization=\"7\""))
        << text.substring (0, 300);

    const auto xml = stateXml (*rig.processor);
    ASSERT_NE (xml, nullptr);
    const auto* tracks = xml->getChildByName ("Tracks");
    ASSERT_NE (tracks, nullptr);
    EXPECT_EQ (tracks->getNumChildElements(), 4);

    const auto* t0 = tracks->getChildElement (0);
    EXPECT_EQ (attributeNames (*t0).joinIntoString (","), "mute,solo,quantization,shuffle,volume,infinity,infinity-times");

    juce::StringArray children;
    for (auto* c : t0->getChildIterator())
        children.add (c->getTagName());
    EXPECT_EQ (children.joinIntoString (","), "Sample,Range,Steps,Dice");

    EXPECT_EQ (attributeNames (*t0->getChildByName ("Sample")).joinIntoString (","), "start-position,end-position");
    EXPECT_EQ (attributeNames (*t0->getChildByName ("Range")).joinIntoString (","), "start,end");
    EXPECT_EQ (t0->getChildByName ("Steps")->getNumChildElements(), 16);
    EXPECT_EQ (attributeNames (*t0->getChildByName ("Steps")->getChildElement (0)).joinIntoString (","),
               "active,density,pitch,volume,pan");
    EXPECT_EQ (attributeNames (*t0->getChildByName ("Dice")).joinIntoString (","),
               "lock-steps,lock-density,lock-pitch,lock-volume,lock-pan,steps-start,steps-end,density-start,density-end,"
               "pitch-start,pitch-end,volume-start,volume-end,pan-start,pan-end,dense-steps");
}

TEST_F (HostState, MissingAttributesTakeTheReadersDefaults)
{
    Rig rig;
    fillPattern (rig, 32);
    auto& manager = rig.processor->manager;
    manager.selectedTrack = 2;
    manager.sequencerMode = VLSequencerMode::volume;
    manager.setCollapsed (true);
    const auto samplesBefore = snapshot (manager);

    juce::String steps;
    for (int i = 0; i < 16; ++i)
        steps << "<S/>";
    const juce::String track = "<T><Sample/><Range/><Steps>" + steps + "</Steps><Dice/></T>";
    setState (*rig.processor, envelope ("<VelmorashenKorvanti_State><Tracks>" + track + track + track + track
                                        + "</Tracks></VelmorashenKorvanti_State>"));

    EXPECT_EQ (manager.sequenceLength, 16);
    EXPECT_EQ (manager.selectedTrack, 0);
    EXPECT_EQ (manager.sequencerMode, VLSequencerMode::steps);
    EXPECT_FALSE (manager.collapsed);
    EXPECT_EQ (manager.getLoadedPreset(), "");

    for (int t = 0; t < 4; ++t)
    {
        SCOPED_TRACE ("track " + std::to_string (t));
        const auto& tr = manager.getTrack (t);
        EXPECT_EQ (tr.range, (VLTrackRange { 0, 15 }));
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE (tr.steps[(size_t) i] == (VLTrack::Step { true, 0, 60, 100, 0 })) << "step " << i;
        EXPECT_FALSE (tr.isSolo());
        EXPECT_FALSE (tr.isMuted());
        EXPECT_EQ (tr.requestedQuantization, VLNoteLength::sixteenth);
        EXPECT_EQ (tr.activeQuantization, VLNoteLength::sixteenth);
        EXPECT_EQ (tr.shuffle, 0.0);
        EXPECT_EQ (tr.volume, 1.0);
        EXPECT_FALSE (tr.infinity);
        EXPECT_EQ (tr.infinityTimes, 1);
        EXPECT_FALSE (tr.dice.lockSteps || tr.dice.lockDensity || tr.dice.lockPitch || tr.dice.lockVolume || tr.dice.lockPan);
        EXPECT_EQ (tr.dice.stepsRange, juce::Range<int> (3, 4));
        EXPECT_EQ (tr.dice.densityRange, juce::Range<int> (1, 3));
        EXPECT_EQ (tr.dice.pitchRange, juce::Range<int> (53, 67));
        EXPECT_EQ (tr.dice.volumeRange, juce::Range<int> (66, 127));
        EXPECT_EQ (tr.dice.panRange, juce::Range<int> (-20, 20));
        EXPECT_EQ (tr.dice.denseSteps, 4);
    }

    // An empty "Sample" leaves the samples and their positions as they were.
    for (int t = 0; t < 3; ++t)
        EXPECT_TRUE (manager.getTrack (t).sample->isLoaded());
    EXPECT_DOUBLE_EQ (manager.getTrack (0).sample->startPosition, 0.125);
    EXPECT_TRUE (samplesBefore.contains ("track0.wav"));
}

// Each case changes a valid document and says what must come of it.
TEST_F (HostState, ReaderEdgeCases)
{
    struct Case
    {
        const char* name;
        std::function<void (juce::XmlElement& state)> change;
        std::function<void (const VLManager& m)> check;
    };

    auto t0 = [] (juce::XmlElement& s) { return s.getChildByName ("Tracks")->getChildElement (0); };

    const Case cases[] = {
        { "32 with 16 steps keeps the instance's steps 0..15 and resets the rest",
          [] (juce::XmlElement& s) { s.setAttribute ("sequence-length", 32); },
          [] (const VLManager& m) {
              EXPECT_EQ (m.sequenceLength, 32);
              EXPECT_TRUE (m.getTrack (0).steps[3] == (VLTrack::Step { true, 1, 61, 101, 1 }));
              EXPECT_TRUE (m.getTrack (0).steps[20] == VLTrack::Step());
          } },
        { "a range ending past the length keeps its end",
          [t0] (juce::XmlElement& s) { auto* r = t0 (s)->getChildByName ("Range"); r->setAttribute ("start", 2); r->setAttribute ("end", 16); },
          [] (const VLManager& m) { EXPECT_EQ (m.getTrack (0).range, (VLTrackRange { 2, 16 })); } },
        { "pitch 70..60 gives 70..70",
          [t0] (juce::XmlElement& s) { auto* d = t0 (s)->getChildByName ("Dice"); d->setAttribute ("pitch-start", 70); d->setAttribute ("pitch-end", 60); },
          [] (const VLManager& m) { EXPECT_EQ (m.getTrack (0).dice.pitchRange, juce::Range<int> (70, 70)); } },
        { "dense steps above the length leave the count alone",
          [t0] (juce::XmlElement& s) { t0 (s)->getChildByName ("Dice")->setAttribute ("dense-steps", 20); },
          [] (const VLManager& m) { EXPECT_EQ (m.getTrack (0).dice.denseSteps, 7); } },
        { "active 2 or true is inactive",
          [t0] (juce::XmlElement& s) {
              auto* st = t0 (s)->getChildByName ("Steps");
              st->getChildElement (3)->setAttribute ("active", 2);
              st->getChildElement (4)->setAttribute ("active", "true");
          },
          [] (const VLManager& m) {
              EXPECT_FALSE (m.getTrack (0).steps[3].active);
              EXPECT_FALSE (m.getTrack (0).steps[4].active);
          } },
        { "a preset that no longer exists is not loaded",
          [] (juce::XmlElement& s) { s.setAttribute ("loaded-preset", "Gone"); },
          [] (const VLManager& m) { EXPECT_EQ (m.getLoadedPreset(), ""); EXPECT_EQ (m.loadedFastPreset, -1); } },
        { "a Steps count other than the length changes no step",
          [t0] (juce::XmlElement& s) { auto* st = t0 (s)->getChildByName ("Steps"); st->removeChildElement (st->getChildElement (15), true); },
          [] (const VLManager& m) { EXPECT_TRUE (m.getTrack (0).steps[3] == (VLTrack::Step { true, 1, 61, 101, 1 })); } },
        { "three tracks change no track",
          [] (juce::XmlElement& s) { auto* t = s.getChildByName ("Tracks"); t->removeChildElement (t->getChildElement (3), true); },
          [] (const VLManager& m) {
              EXPECT_TRUE (m.getTrack (0).steps[3] == (VLTrack::Step { true, 1, 61, 101, 1 }));
              EXPECT_EQ (m.getTrack (0).volume, 90.0);
          } },
        { "tags are matched ignoring case, tracks by position",
          [] (juce::XmlElement& s) { s.getChildByName ("Tracks")->setTagName ("TRACKS"); s.getChildByName ("TRACKS")->getChildElement (0)->setTagName ("X"); },
          [] (const VLManager& m) { EXPECT_TRUE (m.getTrack (0).steps[3] == (VLTrack::Step { true, 2, 70, 90, -5 })); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Rig source;
        auto& pattern = source.processor->manager;
        pattern.getTrack (0).setStep (3, { true, 2, 70, 90, -5 });
        pattern.getTrack (0).dice.denseSteps = 7;
        auto state = stateXml (*source.processor);
        c.change (*state);

        Rig rig;
        rig.processor->manager.getTrack (0).dice.denseSteps = 7;
        rig.processor->manager.getTrack (0).setStep (3, { true, 1, 61, 101, 1 });
        setState (*rig.processor, envelope (*state));
        c.check (rig.processor->manager);
    }
}

// Nothing malformed crashes, nothing out of range reaches the engine, nothing damaged changes it.
TEST_F (HostState, MalformedInputTable)
{
    const auto sampleFile = writeDcWav ("s.wav");

    Rig source;
    source.processor->manager.getTrack (0).loadSample (sampleFile);
    const auto valid = stateXml (*source.processor);
    juce::MemoryBlock validBlock;
    source.processor->getStateInformation (validBlock);
    const juce::String validText = valid->toString();

    auto hostile = [&] (std::function<void (juce::XmlElement&)> change) {
        auto copy = std::make_unique<juce::XmlElement> (*valid);
        change (*copy);
        return envelope (*copy);
    };

    auto onAllTracks = [] (juce::XmlElement& s, const char* child, const char* attribute, const juce::var& value) {
        for (auto* t : s.getChildByName ("Tracks")->getChildIterator())
        {
            auto* target = child == nullptr ? t : t->getChildByName (child);
            target->setAttribute (attribute, value.toString());
        }
    };

    auto truncated = [&] (size_t size) {
        juce::MemoryBlock b (validBlock.getData(), size);
        return b;
    };

    struct Case
    {
        juce::String name;
        juce::MemoryBlock data;
        bool leavesEngineAlone;
    };

    std::vector<Case> cases = {
        { "empty", {}, true },
        { "header only", truncated (8), true },
        { "truncated at 40", truncated (40), true },
        { "truncated halfway", truncated (validBlock.getSize() / 2), true },
        { "truncated inside the end tag", truncated (validBlock.getSize() - 10), true },
        { "cut inside the root's start tag", truncated (80), true },
        { "truncated before the last track ends", truncated (validBlock.getSize() - 60), true },
        { "not well-formed", envelope (validText.replace ("<Tracks>", "<Tracks")), true },
        { "no envelope", juce::MemoryBlock (validText.toRawUTF8(), validText.getNumBytesAsUTF8()), true },
        { "byte count beyond the data", [&] { auto b = validBlock; static_cast<uint32_t*> (b.getData())[1] = 0x7fffffff; return b; }(), false },
        { "negative byte count", [&] { auto b = validBlock; static_cast<uint32_t*> (b.getData())[1] = 0xfffffff0; return b; }(), true },
        { "wrong root", envelope (validText.replace ("VelmorashenKorvanti_State", "SomethingElse")), true },
        { "nested far too deep", envelope (deeplyNested ("VelmorashenKorvanti_State")), true },
        // The framework's parser would loop forever on these.
        { "an instruction and text inside an element", envelope (validText.replace ("<Tracks>", "<Tracks><?x?>t")), true },
        { "the smallest hanging text", envelope ("<??><s 0=\"\"><??>>"), true },
        { "a document type whose entity holds an instruction",
          envelope ("<!DOCTYPE r [<!ENTITY e \"<a><?x?>t</a>\">]>" + validText.replace ("<Tracks>", "<Tracks>&e;")), true },
        { "sequence length 0", hostile ([] (auto& s) { s.setAttribute ("sequence-length", 0); }), false },
        { "sequence length 17", hostile ([] (auto& s) { s.setAttribute ("sequence-length", 17); }), false },
        { "sequence length 255", hostile ([] (auto& s) { s.setAttribute ("sequence-length", 255); }), false },
        { "sequence length 4294967312", hostile ([] (auto& s) { s.setAttribute ("sequence-length", "4294967312"); }), false },
        { "range end 40", hostile ([&] (auto& s) { onAllTracks (s, "Range", "end", 40); }), false },
        { "range start -3, end 99999999999", hostile ([&] (auto& s) { onAllTracks (s, "Range", "start", -3); onAllTracks (s, "Range", "end", "99999999999"); }), false },
        { "quantization 12", hostile ([&] (auto& s) { onAllTracks (s, nullptr, "quantization", 12); }), false },
        { "quantization -1", hostile ([&] (auto& s) { onAllTracks (s, nullptr, "quantization", -1); }), false },
        { "density 9, pitch 300, volume -1, pan 99", hostile ([] (auto& s) {
              for (auto* t : s.getChildByName ("Tracks")->getChildIterator())
                  for (auto* st : t->getChildByName ("Steps")->getChildIterator())
                  {
                      st->setAttribute ("density", 9);
                      st->setAttribute ("pitch", 300);
                      st->setAttribute ("volume", -1);
                      st->setAttribute ("pan", 99);
                  }
          }), false },
        { "selected track 9, mode 7", hostile ([] (auto& s) { s.setAttribute ("selected-track", 9); s.setAttribute ("sequencer-mode", 7); }), false },
        { "positions NaN", hostile ([&] (auto& s) { onAllTracks (s, "Sample", "start-position", "nan"); onAllTracks (s, "Sample", "end-position", "NaN"); }), false },
        { "positions 2.0 and -1", hostile ([&] (auto& s) { onAllTracks (s, "Sample", "start-position", 2.0); onAllTracks (s, "Sample", "end-position", -1.0); }), false },
        { "shuffle, volume inf, infinity times 300", hostile ([&] (auto& s) {
              onAllTracks (s, nullptr, "shuffle", "inf");
              onAllTracks (s, nullptr, "volume", 1.0e300);
              onAllTracks (s, nullptr, "infinity-times", 300);
          }), false },
        { "dice ranges beyond their bounds", hostile ([&] (auto& s) {
              onAllTracks (s, "Dice", "steps-end", 99);
              onAllTracks (s, "Dice", "density-start", -4);
              onAllTracks (s, "Dice", "pan-start", -1000);
              onAllTracks (s, "Dice", "volume-end", 1000);
              onAllTracks (s, "Dice", "dense-steps", -2);
          }), false },
        { "a folder named like a sample", hostile ([&] (auto& s) {
              auto folder = oddFiles().getChildFile ("folder.wav");
              folder.createDirectory();
              s.getChildByName ("Tracks")->getChildElement (1)->getChildByName ("Sample")->addTextElement (folder.getFullPathName());
          }), false },
        { "a relative sample path", hostile ([] (auto& s) {
              s.getChildByName ("Tracks")->getChildElement (2)->getChildByName ("Sample")->addTextElement ("../s.wav");
          }), false },
    };

   #if ! JUCE_WINDOWS
    const auto fifo = oddFiles().getChildFile ("fifo.wav");
    if (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600) == 0)
        cases.push_back ({ "a FIFO named like a sample", hostile ([&] (auto& s) {
                               s.getChildByName ("Tracks")->getChildElement (3)->getChildByName ("Sample")->addTextElement (fifo.getFullPathName());
                           }), false });
   #endif

    const Watchdog watchdog ("restoring a malformed state");

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        Rig rig;
        fillPattern (rig, 32);
        auto& manager = rig.processor->manager;
        const auto before = snapshot (manager);

        setState (*rig.processor, c.data);
        expectInRange (manager);

        if (c.leavesEngineAlone)
            EXPECT_EQ (snapshot (manager), before);

        // Every load finishes (no worker blocks on a FIFO or a folder), and the engine still plays.
        EXPECT_TRUE (pumpUntil ([&] { return allSamplesSettled (manager); }));
        rig.playHead.playing = true;
        rig.render (4096);
        expectInRange (manager);
    }
}

// The user must learn which sample did not load, also when the reader refused its path.
TEST_F (HostState, RefusedSamplePathsAreReportedAsStored)
{
    const auto odd = makeOddSamples();
    const juce::String stored[] = { "../s.wav", "~/s.wav", odd.folder, odd.fifo };
    const juce::String reported[] = { "../s.wav", "~/s.wav", "folder.wav", "fifo.wav" };

    Rig source;
    auto state = stateXml (*source.processor);
    for (int t = 0; t < 4; ++t)
        state->getChildByName ("Tracks")->getChildElement (t)->getChildByName ("Sample")->addTextElement (stored[t]);

    struct Reports : VLSample::Listener
    {
        void fileLoadComplete (VLSample* s, bool success, juce::String name) override
        {
            names[s->trackIndex] = (success ? "loaded " : "") + name;
            ++count;
        }
        void fileCleared (VLSample*) override {}
        juce::String names[4];
        int count = 0;
    } reports;

    Rig rig;
    for (auto& track : rig.processor->manager.tracks)
        track->sample->listeners.add (&reports);

    setState (*rig.processor, envelope (*state));
    EXPECT_TRUE (pumpUntil ([&] { return reports.count == 4; }));

    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (reports.names[t], reported[t]) << "track " << t;

    for (auto& track : rig.processor->manager.tracks)
        track->sample->listeners.remove (&reports);
}

TEST_F (HostState, HostileValuesAreClampedToTheirRange)
{
    Rig source;
    const auto sampleFile = writeDcWav ("s.wav");
    source.processor->manager.getTrack (0).loadSample (sampleFile);
    auto state = stateXml (*source.processor);
    state->setAttribute ("sequence-length", 17);
    state->setAttribute ("selected-track", 9);
    auto* t0 = state->getChildByName ("Tracks")->getChildElement (0);
    t0->setAttribute ("quantization", 12);
    t0->getChildByName ("Range")->setAttribute ("end", 40);
    t0->getChildByName ("Steps")->getChildElement (0)->setAttribute ("density", 9);
    t0->getChildByName ("Sample")->setAttribute ("start-position", 2.0);
    t0->getChildByName ("Sample")->setAttribute ("end-position", "nan");

    Rig rig;
    setState (*rig.processor, envelope (*state));
    const auto& m = rig.processor->manager;

    EXPECT_EQ (m.sequenceLength, 16);
    EXPECT_EQ (m.selectedTrack, 4);
    EXPECT_EQ (m.getTrack (0).requestedQuantization, VLNoteLength::sixtyFourth);
    EXPECT_EQ (m.getTrack (0).range, (VLTrackRange { 0, 31 })) << "the engine's last step, not the length's";
    EXPECT_EQ (m.getTrack (0).steps[0].density, 5);
    EXPECT_EQ (m.getTrack (0).sample->startPosition, 1.0);
    EXPECT_EQ (m.getTrack (0).sample->endPosition, 1.0);
}

// A host may restore its project on a thread of its own: no listener may run there.
TEST_F (HostState, StateLoadedOffTheMessageThreadCallsListenersOnlyThere)
{
    Rig source;
    fillPattern (source, 32);
    ASSERT_TRUE (source.processor->manager.savePreset ("P", false));
    source.processor->manager.selectedTrack = 2;
    juce::MemoryBlock block;
    source.processor->getStateInformation (block);

    struct Recorder : VLDice::Listener, VLTrack::Listener
    {
        void note() { calls++; off = off || ! juce::MessageManager::existsAndIsCurrentThread(); }
        void lockStepsChanged (uint8_t, bool) override { note(); }
        void stepsChanged (uint8_t, const juce::Range<int>&) override { note(); }
        void pitchChanged (uint8_t, const juce::Range<int>&) override { note(); }
        void denseStepsChanged (uint8_t, uint8_t) override { note(); }
        void stepChanged (uint8_t, uint8_t) override { note(); }
        void rangeChanged (uint8_t, VLTrackRange) override { note(); }
        void volumeChanged (uint8_t, double) override { note(); }
        std::atomic<int> calls { 0 };
        std::atomic<bool> off { false };
    } recorder;

    Rig rig;
    auto& manager = rig.processor->manager;
    ManagerLog log (manager);
    for (auto& track : manager.tracks)
    {
        track->dice.listeners.add (&recorder);
        track->listeners.add (&recorder);
    }

    struct Loader : juce::Thread
    {
        Loader (VLProcessor& p, const juce::MemoryBlock& b) : juce::Thread ("host loader"), processor (p), block (b) {}
        void run() override { setState (processor, block); }
        VLProcessor& processor;
        const juce::MemoryBlock& block;
    } loader (*rig.processor, block);

    loader.startThread();
    ASSERT_TRUE (loader.waitForThreadToExit (10000));

    EXPECT_EQ (log.take().size(), 0) << "nothing is called before the message thread runs";
    EXPECT_EQ (recorder.calls.load(), 0);

    pumpFor (100);
    EXPECT_FALSE (log.offMessageThread);
    EXPECT_FALSE (recorder.off.load());
    EXPECT_GT (recorder.calls.load(), 0);
    EXPECT_EQ (manager.selectedTrack, 2);
    EXPECT_EQ (manager.getLoadedPreset(), "P");
    ASSERT_TRUE (pumpUntil ([&] { return allSamplesSettled (manager); }));
    expectSameEngine (source.processor->manager, manager);

    for (auto& track : manager.tracks)
    {
        track->dice.listeners.remove (&recorder);
        track->listeners.remove (&recorder);
    }
}

TEST_F (HostState, NotificationsPostedBeforeDestructionReachNoManager)
{
    struct Counter : VLManager::Listener
    {
        void sequenceLengthChanged (uint8_t) override { ++calls; }
        void loadedPresetChanged (juce::String) override { ++calls; }
        void loadedKitChanged (juce::String) override { ++calls; }
        int calls = 0;
    } counter;

    {
        Rig rig;
        auto& manager = rig.processor->manager;
        ASSERT_TRUE (manager.savePreset ("P", false));
        ASSERT_TRUE (manager.saveKit ("K"));
        manager.addListener (&counter);
        counter.calls = 0;

        manager.setSequenceLength (32);
        manager.loadPreset ("P");
        manager.loadKit ("K");
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, controllerFor (rig.processor->manager, "Load Preset 1"), 127), 0);
        juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 64);
        rig.processOnce (buffer, midi);
        manager.removeListener (&counter);
    }

    pumpFor (100);
    EXPECT_EQ (counter.calls, 0);
}
