// The dice and sample-start commands, end to end: a control change into processBlock, and
// exactly the aspect its row names changes on exactly the tracks its row targets.
#include "support/VLEngineFixture.h"

#include "engine/VLMidiCommand.h"

using namespace VLTest;

namespace
{
    // Which of a step's five values differ anywhere in the first 16 steps.
    struct Changed
    {
        // One flag per Step field, set when that field differs in any of the first 16 steps.
        bool active = false, density = false, pitch = false, volume = false, pan = false;
        bool operator== (const Changed& o) const
        {
            return active == o.active && density == o.density && pitch == o.pitch && volume == o.volume && pan == o.pan;
        }
    };

    std::ostream& operator<< (std::ostream& os, const Changed& c)
    {
        return os << "{active " << c.active << ", density " << c.density << ", pitch " << c.pitch << ", volume "
                  << c.volume << ", pan " << c.pan << "}";
    }

    // Only indices 0..15 are compared; steps from 16 up are ignored in every result.
    Changed compare (const std::array<VLTrack::Step, VLTrack::maxSteps>& a, const std::array<VLTrack::Step, VLTrack::maxSteps>& b)
    {
        Changed c;
        for (size_t i = 0; i < 16; ++i)
        {
            c.active |= a[i].active != b[i].active;
            c.density |= a[i].density != b[i].density;
            c.pitch |= a[i].pitch != b[i].pitch;
            c.volume |= a[i].volume != b[i].volume;
            c.pan |= a[i].pan != b[i].pan;
        }
        return c;
    }

    class MidiCommands : public EngineFixture
    {
    protected:
        // Dice whose every roll lands on one value, each unlike a cleared step's.
        void SetUp() override
        {
            // Every range has equal ends, so the dice have no randomness and the tests can count
            // exact outcomes.
            EngineFixture::SetUp();
            for (int t = 0; t < 4; ++t)
            {
                auto& dice = track (t).dice;
                dice.stepsRange = { 8, 8 };
                dice.densityRange = { 3, 3 };
                dice.denseSteps = 4;
                dice.pitchRange = { 90, 90 };
                dice.volumeRange = { 20, 20 };
                dice.panRange = { -40, -40 };
            }
        }

        // Resets all maxSteps steps on every track, so each press is measured from the same
        // default baseline.
        void clearSteps()
        {
            for (int t = 0; t < 4; ++t)
                for (int i = 0; i < VLTrack::maxSteps; ++i)
                    track (t).setStep ((uint8_t) i, VLTrack::Step());
        }

        void send (int row, int value, int blockLength = 512)
        {
            juce::MidiBuffer midi;
            // With the default bindings, row r answers to controller 14 + r on channel 1, and the
            // event sits at sample 0 of the block.
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 14 + row, value), 0);
            // The block length may be 0, which the zero-sample test relies on.
            juce::AudioBuffer<float> buffer (processor().getTotalNumOutputChannels(), blockLength);
            rig->processOnce (buffer, midi);
        }
    };
}

TEST_F (MidiCommands, DiceRowsRollTheirOwnAspectOnTheirOwnTracks)
{
    struct Case { int action; Changed changes; };
    const Case cases[] = {
        { 0, { true, true, true, true, true } }, // Global Dice
        { 1, { true, false, false, false, false } },
        { 2, { false, true, false, false, false } },
        { 3, { false, false, true, false, false } },
        { 4, { false, false, false, true, false } },
        { 5, { false, false, false, false, true } },
    };

    for (const auto& c : cases)
    {
        // "[ALL] ..." rows 0..5, then "[3] ..." rows 42..47.
        for (int target : { 0, 3 })
        {
            // Worked: action 3 aimed at target 3 is row 14 * 3 + 3 = 45, while target 0 uses the
            // [ALL] row 3 itself.
            const int row = target == 0 ? c.action : 14 * target + c.action;
            SCOPED_TRACE (VLGlobal::midiCommands[(size_t) row].name.toStdString());
            // Steps are cleared before every row, so one row's roll never shows up as a change in
            // the next row's comparison.
            clearSteps();
            std::array<std::array<VLTrack::Step, VLTrack::maxSteps>, 4> before;
            for (int t = 0; t < 4; ++t)
                before[(size_t) t] = track (t).steps;

            send (row, 126);
            for (int t = 0; t < 4; ++t)
                EXPECT_EQ (compare (before[(size_t) t], track (t).steps), Changed()) << "126 is not a press";

            // 127 counts as the press; the compare afterwards must show the case's aspects on
            // targeted tracks and nothing anywhere else.
            send (row, 127);
            for (int t = 0; t < 4; ++t)
            {
                // Targets 1..4 name tracks while t counts from 0, so target 3 selects t == 2.
                const bool targeted = target == 0 || t == target - 1;
                EXPECT_EQ (compare (before[(size_t) t], track (t).steps), targeted ? c.changes : Changed()) << "track " << t;
            }
        }
    }

    // What each roll drew, on track 0 after the last "[ALL] Global Dice": the dice's values.
    clearSteps();
    // Global Dice rolls all five aspects at once, so this single press exercises every range set
    // in SetUp.
    send (0, 127);
    int active = 0, dense = 0;
    for (size_t i = 0; i < 16; ++i)
    {
        const auto& s = track (0).steps[i];
        active += s.active ? 1 : 0;
        dense += s.density == 3 ? 1 : 0;
        EXPECT_EQ (s.pitch, 90);
        EXPECT_EQ (s.volume, 20);
        EXPECT_EQ (s.pan, -40);
    }
    // stepsRange 8..8 leaves exactly 8 of the 16 steps active, and denseSteps 4 gives exactly 4 of
    // them density 3.
    EXPECT_EQ (active, 8);
    EXPECT_EQ (dense, 4);
}

TEST_F (MidiCommands, SampleStartRowsMapTheValueOntoTheWholeSample)
{
    // The start position is value / 127 of the sample: 64 gives about 0.504, 0 gives 0.0, and 127
    // gives 1.0.
    struct Case { int row, value; double expected[4]; };
    // Cases run in order with no reset, so later rows keep earlier results. Row 34 then sets only
    // the second track to 1.0, and row 62 sets the fourth track to 1/127 while the second keeps
    // 1.0.
    const Case cases[] = {
        { 6, 64, { 64 / 127.0, 64 / 127.0, 64 / 127.0, 64 / 127.0 } },       // [ALL]
        { 6, 0, { 0.0, 0.0, 0.0, 0.0 } },
        { 14 * 2 + 6, 127, { 0.0, 1.0, 0.0, 0.0 } },                         // [2]
        { 14 * 4 + 6, 1, { 0.0, 1.0, 0.0, 1 / 127.0 } },                     // [4]
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (VLGlobal::midiCommands[(size_t) c.row].name.toStdString() + " " + std::to_string (c.value));
        // The same send path as the dice test is used, so the command goes through processBlock
        // rather than being applied directly.
        send (c.row, c.value);
        for (int t = 0; t < 4; ++t)
            EXPECT_DOUBLE_EQ (track (t).sample->startPosition, c.expected[t]) << "track " << t;
    }
}

TEST_F (MidiCommands, AZeroSampleBlockStillAppliesItsCommands)
{
    // Some plug-in wrappers send blocks of no samples; their control changes count all the same.
    send (14 + 9, 127, 0); // "[1] Shuffle"
    // Row 23 is [1] Shuffle; value 127 lands at 100.0 on the first track even though the block
    // holds no samples.
    EXPECT_EQ (track (0).shuffle, 100.0);

    clearSteps();
    // Row 1 is [ALL] Steps Dice; measured against default steps, every track must now differ in
    // some step's active flag.
    send (1, 127, 0); // "[ALL] Steps Dice"
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE (compare ({}, track (t).steps).active) << "track " << t;
}
