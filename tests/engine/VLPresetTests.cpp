#include "VLStateTestSupport.h"

#include "support/VLEngineFixture.h"

using namespace VLTest;
using namespace VLStateTest;

namespace
{
    using Presets = Fresh;

    const juce::String declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n";

    const juce::String freshPresets = declaration
        + "<VelmorashenKorvanti_Presets f-0=\"\" f-1=\"\" f-2=\"\" f-3=\"\" f-4=\"\" f-5=\"\" f-6=\"\" f-7=\"\" f-8=\"\"\r\n"
        + juce::String::repeatedString (" ", 28) + " f-9=\"\" f-10=\"\" f-11=\"\" f-12=\"\" f-13=\"\" f-14=\"\" f-15=\"\"/>\r\n";

    const juce::String freshKits = declaration + "<VelmorashenKorvanti_Kits/>\r\n";

    juce::StringArray presetNames (VLManager& m)
    {
        juce::StringArray names;
        for (int i = 0; i < m.getNumPresets(); ++i)
            names.add (m.getPresetName (i));
        return names;
    }

    int indexOf (VLManager& m, const juce::String& name)
    {
        return presetNames (m).indexOf (name);
    }

    juce::MemoryBlock bytesOf (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }

    void sendController (Rig& rig, int controller, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (1, controller, value), 0);
        juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 256);
        rig.processOnce (buffer, midi);
    }
}

TEST_F (Presets, FirstStartWritesBothDocumentsInTheirExactForm)
{
    Rig rig;
    EXPECT_EQ (presetsFile().loadFileAsString(), freshPresets);
    EXPECT_EQ (kitsFile().loadFileAsString(), freshKits);
    EXPECT_EQ (rig.processor->manager.fastPresets.size(), 16);
    EXPECT_EQ (rig.processor->manager.fastPresets.joinIntoString (""), "");

    // Saved documents: declaration, CRLF line ends only, wrapped lines, nothing left beside them.
    fillPattern (rig, 32);
    ASSERT_TRUE (rig.processor->manager.savePreset ("A fairly long preset name to push the line past sixty", true));
    const auto text = presetsFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith (declaration + "<VelmorashenKorvanti_Presets f-0=\"\""));
    EXPECT_TRUE (text.endsWith ("</VelmorashenKorvanti_Presets>\r\n"));
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line ends in CR LF";
    EXPECT_TRUE (text.contains ("\r\n  <Preset name=\"A fairly long preset name to push the line past sixty\"\r\n"
                                "          sequence-length=\"32\">\r\n    <Tracks>\r\n      <T0 mute=\"0\""));
    EXPECT_EQ (dataFolder().getNumberOfChildFiles (juce::File::findFiles), 2) << "no temporary file stays behind";
}

TEST_F (Presets, RoundTripAtBothLengthsWithAndWithoutSamples)
{
    for (const int length : { 16, 32 })
    {
        SCOPED_TRACE ("length " + std::to_string (length));
        dataFolder().deleteRecursively();

        Rig a;
        fillPattern (a, length);
        ASSERT_TRUE (a.processor->manager.savePreset ("With", true));
        ASSERT_TRUE (a.processor->manager.savePreset ("Without", false));

        Rig b;
        auto& manager = b.processor->manager;
        manager.selectedTrack = 1;
        ManagerLog log (manager);

        manager.loadPreset ("With");
        ASSERT_TRUE (pumpUntil ([&] { return allSamplesSettled (manager); }));
        expectSameEngine (a.processor->manager, manager);
        EXPECT_EQ (manager.selectedTrack, 1) << "a preset carries no editing context";
        EXPECT_EQ (manager.getLoadedPreset(), "With");
        pumpFor (30);
        auto calls = log.take();
        calls.removeString ("length 32");
        EXPECT_EQ (calls.joinIntoString (","), "preset With,slot -1");

        // Without samples: the pattern comes, the tracks keep their own samples.
        ASSERT_TRUE (b.loadSample (0, writeDcWav ("own.wav")));
        b.processor->manager.getTrack (3).loadSample (writeDcWav ("own3.wav"));
        manager.loadPreset ("Without");
        ASSERT_TRUE (pumpUntil ([&] { return allSamplesSettled (manager); }));
        EXPECT_EQ (manager.getTrack (0).sample->getFile().getFileName(), "own.wav");
        EXPECT_EQ (manager.getTrack (3).sample->getFile().getFileName(), "own3.wav");
        const auto& steps = manager.getTrack (2).steps;
        EXPECT_TRUE (std::equal (steps.begin(), steps.begin() + length, a.processor->manager.getTrack (2).steps.begin()));
    }
}

// Each case puts something in place of "presets.xml" before a manager starts.
TEST_F (Presets, MalformedPresetsFileTable)
{
    juce::String valid;
    {
        Rig rig;
        ASSERT_TRUE (rig.processor->manager.savePreset ("One", false));
        ASSERT_TRUE (rig.processor->manager.savePreset ("Two", false));
        valid = presetsFile().loadFileAsString();
    }

    enum class Outcome { replacedAndKept, usedAsIs, folder };

    struct Case
    {
        juce::String name;
        juce::String text;
        Outcome outcome;
    };

    const Case cases[] = {
        { "empty", "", Outcome::replacedAndKept },
        { "truncated at 30", valid.substring (0, 30), Outcome::replacedAndKept },
        { "truncated halfway", valid.substring (0, valid.length() / 2), Outcome::replacedAndKept },
        { "truncated inside the last preset", valid.substring (0, valid.length() - 60), Outcome::replacedAndKept },
        { "not well-formed", valid.replace ("<Tracks>", "<Tracks"), Outcome::replacedAndKept },
        { "binary garbage", juce::String::repeatedString ("\x01\x02<<&&", 50), Outcome::replacedAndKept },
        { "nested far too deep", deeplyNested ("VelmorashenKorvanti_Presets"), Outcome::replacedAndKept },
        { "another root, read all the same", "<Other f-3=\"One\"><Preset name=\"One\" sequence-length=\"16\"/></Other>", Outcome::usedAsIs },
        { "an instruction and a comment before the root",
          valid.replace ("<VelmorashenKorvanti_Presets", "<?app x?><!-- <?y?> --><VelmorashenKorvanti_Presets").replace ("f-3=\"\"", "f-3=\"One\""),
          Outcome::usedAsIs },
        // The framework's parser would loop forever on these.
        { "an instruction and text inside the root", "<VelmorashenKorvanti_Presets><?x?>t</VelmorashenKorvanti_Presets>", Outcome::replacedAndKept },
        { "the smallest hanging text", "<??><s 0=\"\"><??>>", Outcome::replacedAndKept },
        { "an instruction deep inside", valid.replace ("<Tracks>", "<Tracks><?x?>\r\n"), Outcome::replacedAndKept },
        { "a document type whose entity holds an instruction",
          "<!DOCTYPE r [<!ENTITY e \"<a><?x?>t</a>\">]><VelmorashenKorvanti_Presets>&e;</VelmorashenKorvanti_Presets>",
          Outcome::replacedAndKept },
        { "cut inside the root's start tag", valid.substring (0, valid.indexOf ("f-0")), Outcome::replacedAndKept },
        { "root in other case", valid.replace ("VelmorashenKorvanti_Presets", "velmorashenkorvanti_presets").replace ("f-3=\"\"", "f-3=\"One\""),
          Outcome::usedAsIs },
        { "a folder", {}, Outcome::folder },
    };

    const Watchdog watchdog ("reading a malformed presets.xml");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name.toStdString());
        dataFolder().deleteRecursively();
        dataFolder().createDirectory();

        if (c.outcome == Outcome::folder)
            presetsFile().getChildFile ("inside").create();
        else
            ASSERT_TRUE (presetsFile().replaceWithText (c.text, false, false, nullptr));

        const auto original = bytesOf (presetsFile());

        Rig rig;
        auto& manager = rig.processor->manager;
        EXPECT_EQ (manager.fastPresets.size(), 16);
        const juce::String told = c.outcome == Outcome::replacedAndKept ? "presets.xml.bad" : "";
        EXPECT_EQ (damagedReports (manager), told);
        EXPECT_EQ (damagedReports (manager), "") << "a report is handed out once";

        switch (c.outcome)
        {
            case Outcome::replacedAndKept:
                EXPECT_EQ (presetsFile().loadFileAsString(), freshPresets);
                EXPECT_TRUE (bytesOf (dataFolder().getChildFile ("presets.xml.bad")) == original) << "the damaged file is kept";
                EXPECT_EQ (manager.presets->getNumChildElements(), 0);
                break;

            case Outcome::usedAsIs:
                EXPECT_TRUE (bytesOf (presetsFile()) == original);
                EXPECT_EQ (manager.fastPresets[3], "One");
                EXPECT_EQ (manager.getPresetName (0), "One");
                break;

            case Outcome::folder:
            {
                EXPECT_TRUE (presetsFile().getChildFile ("inside").existsAsFile());
                ManagerLog log (manager);
                EXPECT_FALSE (manager.savePreset ("New", false));
                EXPECT_EQ (log.take().size(), 0);
                EXPECT_EQ (manager.presets->getNumChildElements(), 0);
                break;
            }
        }

        ASSERT_TRUE (manager.fastPresets.size() == 16);
        manager.loadPreset ("p");
        expectInRange (manager);
    }

    // A second damaged file never overwrites the first one kept.
    dataFolder().deleteRecursively();
    dataFolder().createDirectory();
    dataFolder().getChildFile ("presets.xml.bad").replaceWithText ("first");
    presetsFile().replaceWithText ("second");
    {
        Rig rig;
        EXPECT_EQ (damagedReports (rig.processor->manager), "presets.xml2.bad") << "the file it was kept as";
    }
    EXPECT_EQ (dataFolder().getChildFile ("presets.xml.bad").loadFileAsString(), "first");
    EXPECT_EQ (dataFolder().getNumberOfChildFiles (juce::File::findFiles, "*.bad"), 2);
}

// The library has a size limit of its own, far above what a library of thousands of presets
// takes (the settings file's is 1 MiB).
TEST_F (Presets, ALibraryOfThousandsOfPresetsLoads)
{
    {
        Rig rig;
        rig.processor->manager.getTrack (0).setStep (3, { true, 2, 70, 90, 10 });
        ASSERT_TRUE (rig.processor->manager.savePreset ("One", false));
    }

    const auto library = juce::parseXML (presetsFile());
    ASSERT_NE (library, nullptr);
    const auto* one = library->getChildElement (0);
    ASSERT_NE (one, nullptr);

    constexpr int count = 2000;
    for (int i = 1; i < count; ++i)
    {
        auto* copy = new juce::XmlElement (*one);
        copy->setAttribute ("name", "Preset " + juce::String (i).paddedLeft ('0', 4));
        library->addChildElement (copy);
    }

    ASSERT_TRUE (library->writeTo (presetsFile()));
    ASSERT_GT (presetsFile().getSize(), (juce::int64) 1 << 20);

    Rig rig;
    EXPECT_EQ (rig.processor->manager.getNumPresets(), count);
    EXPECT_FALSE (dataFolder().getChildFile ("presets.xml.bad").exists());
}

TEST_F (Presets, HostileValuesInAPresetAreClamped)
{
    dataFolder().createDirectory();
    juce::String steps;
    for (int i = 0; i < 16; ++i)
        steps << "<S active=\"1\" density=\"9\" pitch=\"999\" volume=\"-7\" pan=\"-99\"/>";
    const juce::String track = "<T quantization=\"12\" shuffle=\"nan\" volume=\"250\" infinity-times=\"0\"><Sample start-position=\"2.0\" "
                               "end-position=\"nan\">relative.wav</Sample><Range start=\"20\" end=\"40\"/><Steps>" + steps
                               + "</Steps><Dice steps-start=\"30\" steps-end=\"99\" density-end=\"9\" pan-start=\"-300\" dense-steps=\"255\"/></T>";
    presetsFile().replaceWithText ("<VelmorashenKorvanti_Presets><Preset name=\"h\" sequence-length=\"17\"><Tracks>" + track + track
                                   + track + track + "</Tracks></Preset></VelmorashenKorvanti_Presets>");

    Rig rig;
    auto& m = rig.processor->manager;
    m.loadPreset ("h");
    ASSERT_TRUE (pumpUntil ([&] { return allSamplesSettled (m); }));
    expectInRange (m);

    const auto& t = m.getTrack (0);
    EXPECT_EQ (m.sequenceLength, 16);
    EXPECT_EQ (t.requestedQuantization, VLNoteLength::sixtyFourth);
    EXPECT_EQ (t.range, (VLTrackRange { 20, 31 }));
    EXPECT_TRUE (t.steps[0] == (VLTrack::Step { true, 5, 127, 0, -50 }));
    EXPECT_EQ (t.shuffle, 0.0);
    EXPECT_EQ (t.volume, 100.0);
    EXPECT_EQ (t.infinityTimes, 1);
    EXPECT_EQ (t.dice.stepsRange, juce::Range<int> (16, 16));
    EXPECT_EQ (t.dice.densityRange, juce::Range<int> (1, 5));
    EXPECT_EQ (t.dice.panRange, juce::Range<int> (-50, 20));
    EXPECT_EQ (t.dice.denseSteps, 4);
    EXPECT_FALSE (t.sample->isLoaded()) << "a relative path names no file";
}

TEST_F (Presets, SortedByCodePoints)
{
    Rig rig;
    auto& m = rig.processor->manager;
    for (auto name : { "beta", "Alpha", "alpha", "Preset 2", "Preset 10", "B", "a" })
        ASSERT_TRUE (m.savePreset (name, false));

    EXPECT_EQ (presetNames (m).joinIntoString (","), "Alpha,B,Preset 10,Preset 2,a,alpha,beta");
    EXPECT_FALSE (m.savePreset ({}, false)) << "an empty name could never be loaded";
}

TEST_F (Presets, NewFastPresetTakesTheLowestFreeNumber)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (m.savePreset ("Preset 1", false));
    ASSERT_TRUE (m.savePreset ("Preset 3", false));

    ManagerLog log (m);
    ASSERT_TRUE (m.saveFastPreset (6));
    EXPECT_EQ (m.fastPresets[6], "Preset 2");
    EXPECT_EQ (m.getLoadedPreset(), "Preset 2");
    EXPECT_EQ (m.loadedFastPreset, 6);
    EXPECT_EQ (log.take().joinIntoString (","), "preset Preset 2,slot 6,assigned 1 6");

    // A slot holding a name (another instance filled it after this one's bar showed "+")
    // keeps it: the pattern is a new preset on no slot, and no preset is saved over.
    m.getTrack (0).setStep (3, { true, 0, 60, 100, 0 });
    ASSERT_TRUE (m.saveFastPreset (6));
    EXPECT_EQ (log.take().joinIntoString (","), "preset Preset 4,slot -1");
    EXPECT_EQ (presetNames (m).joinIntoString (","), "Preset 1,Preset 2,Preset 3,Preset 4");
    EXPECT_EQ (m.fastPresets[6], "Preset 2");
    m.loadPreset ("Preset 2");
    EXPECT_FALSE (m.getTrack (0).steps[3].active);
    m.loadPreset ("Preset 4");
    EXPECT_TRUE (m.getTrack (0).steps[3].active);

    Rig second;
    EXPECT_EQ (second.processor->manager.fastPresets[6], "Preset 2");
    EXPECT_FALSE (m.saveFastPreset (16));
}

TEST_F (Presets, NewFastPresetsFillGapsAtOneAndTwoFirst)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (m.savePreset ("Preset 3", false));
    ASSERT_TRUE (m.savePreset ("Preset 4", false));

    for (int slot = 0; slot < 3; ++slot)
        ASSERT_TRUE (m.saveFastPreset ((uint8_t) slot));

    EXPECT_EQ (m.fastPresets[0], "Preset 1");
    EXPECT_EQ (m.fastPresets[1], "Preset 2");
    EXPECT_EQ (m.fastPresets[2], "Preset 5");
    EXPECT_EQ (presetNames (m).joinIntoString (","), "Preset 1,Preset 2,Preset 3,Preset 4,Preset 5");
}

// A "no row" index must name no preset: removing by it would remove the first one.
TEST_F (Presets, IndicesOutsideTheListNameNothingAndActOnNothing)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (m.savePreset ("First", false));
    ASSERT_TRUE (m.savePreset ("Second", false));

    for (const int index : { -1, -2, 2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max() })
    {
        SCOPED_TRACE (index);
        EXPECT_EQ (m.getPresetName (index), "");
        EXPECT_FALSE (m.setAssignedFastPresetForPreset (index, 3));
        ASSERT_TRUE (m.removePreset (m.getPresetName (index)));
    }

    EXPECT_EQ (presetNames (m).joinIntoString (","), "First,Second");
    EXPECT_EQ (m.fastPresets.joinIntoString (""), "");
}

// The "Last Step" command at 127 ends a 16-step track's range at step 16; every reader must
// give that range back as it was, not cut to the length.
TEST_F (Presets, ARangeEndingPastTheLengthComesBackFromEveryReader)
{
    Rig rig;
    auto& m = rig.processor->manager;
    auto& track = m.getTrack (0);
    sendController (rig, controllerFor (m, "[1] Last Step"), 127);
    ASSERT_EQ (track.range, (VLTrackRange { 0, 16 }));

    ASSERT_TRUE (m.savePreset ("P", false));
    juce::MemoryBlock state;
    rig.processor->getStateInformation (state);
    m.undoManager.startUndoableAction();
    track.setRange ({ 0, 15 });
    m.undoManager.endUndoableAction();

    m.undoManager.undo();
    EXPECT_EQ (track.range, (VLTrackRange { 0, 16 })) << "undo";

    track.setRange ({ 0, 15 });
    m.loadPreset ("P");
    EXPECT_EQ (track.range, (VLTrackRange { 0, 16 })) << "preset";

    track.setRange ({ 0, 15 });
    setState (*rig.processor, state);
    EXPECT_EQ (track.range, (VLTrackRange { 0, 16 })) << "host state";
}

TEST_F (Presets, AssigningASlotMovesThePresetAndEmptiesItsOldSlot)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (m.savePreset ("A", false));
    ASSERT_TRUE (m.savePreset ("B", false));
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (indexOf (m, "A"), 5));
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (indexOf (m, "B"), 2));
    m.loadPreset ("B");
    pumpFor (30);
    EXPECT_EQ (m.loadedFastPreset, 2);

    ManagerLog log (m);
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (indexOf (m, "B"), 5));
    EXPECT_EQ (log.take().joinIntoString (","), "assigned 0 -1,slot 5,slot 5,assigned 1 5");
    EXPECT_EQ (m.fastPresets[2], "");
    EXPECT_EQ (m.fastPresets[5], "B");
    EXPECT_EQ (m.loadedFastPreset, 5);

    const auto onDisk = juce::parseXML (presetsFile());
    EXPECT_EQ (onDisk->getStringAttribute ("f-2"), "");
    EXPECT_EQ (onDisk->getStringAttribute ("f-5"), "B");

    ASSERT_TRUE (m.setAssignedFastPresetForPreset (indexOf (m, "B"), -1));
    EXPECT_EQ (m.fastPresets[5], "");
    EXPECT_EQ (m.loadedFastPreset, -1);
    EXPECT_FALSE (m.setAssignedFastPresetForPreset (7, 1)) << "an index outside the list";
    EXPECT_EQ (m.fastPresets.joinIntoString (""), "");
}

TEST_F (Presets, RemovingTheLoadedPresetLeavesNoneLoaded)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (m.savePreset ("Keep", false));
    ASSERT_TRUE (m.savePreset ("X", false));
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (indexOf (m, "X"), 3));
    m.loadPreset ("X");
    pumpFor (30);

    ManagerLog log (m);
    ASSERT_TRUE (m.removePreset ("X"));
    EXPECT_EQ (log.take().joinIntoString (","), "preset ,assigned -1 -1,slot -1");
    EXPECT_EQ (m.getLoadedPreset(), "");
    EXPECT_EQ (m.loadedFastPreset, -1);
    EXPECT_EQ (m.fastPresets[3], "");
    EXPECT_EQ (presetNames (m).joinIntoString (","), "Keep");

    Rig second;
    EXPECT_EQ (presetNames (second.processor->manager).joinIntoString (","), "Keep");
    EXPECT_EQ (second.processor->manager.fastPresets[3], "");

    // Removing a name nobody has rewrites the same document and tells nobody.
    const auto before = bytesOf (presetsFile());
    ASSERT_TRUE (m.removePreset ("Nobody"));
    EXPECT_TRUE (bytesOf (presetsFile()) == before);
    EXPECT_EQ (log.take().size(), 0);
}

TEST_F (Presets, ASavedWithSamplesPresetKeepsItsSamples)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (rig.loadSample (0, writeDcWav ("first.wav")));
    ASSERT_TRUE (m.savePreset ("With", true));
    ASSERT_TRUE (m.savePreset ("Without", false));
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (indexOf (m, "With"), 0));
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (indexOf (m, "Without"), 1));

    ASSERT_TRUE (rig.loadSample (0, writeDcWav ("second.wav")));
    // As a long press on their slots saves them.
    ASSERT_TRUE (m.savePreset ("With", false));
    ASSERT_TRUE (m.savePreset ("Without", false));

    const auto onDisk = juce::parseXML (presetsFile());
    auto sampleOf = [&] (const juce::String& name) -> juce::XmlElement* {
        for (auto* p : onDisk->getChildIterator())
            if (p->getStringAttribute ("name") == name)
                return p->getChildByName ("Tracks")->getChildByName ("T0")->getChildByName ("Sample");
        return nullptr;
    };

    ASSERT_NE (sampleOf ("With"), nullptr);
    EXPECT_TRUE (sampleOf ("With")->getAllSubText().endsWith ("second.wav"));
    EXPECT_EQ (sampleOf ("Without"), nullptr);
}

TEST_F (Presets, AwkwardNamesSurviveASecondManager)
{
    const juce::StringArray names { "Tom & Jerry", "<kick>", "say \"hi\"", "it's", "&amp; &lt;",
                                    juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xc3\x9cn\xc3\xaf \xe6\x9d\xb1\xe4\xba\xac"),
                                    "two\nlines", "cr\r\nlf", " padded ", "tab\there" };
    {
        Rig rig;
        for (auto& name : names)
            ASSERT_TRUE (rig.processor->manager.savePreset (name, false));
        ASSERT_TRUE (rig.processor->manager.setAssignedFastPresetForPreset (indexOf (rig.processor->manager, "two\nlines"), 1));
    }

    Rig rig;
    auto& m = rig.processor->manager;
    auto sorted = names;
    sorted.sort (false);
    ASSERT_EQ (presetNames (m), sorted);
    EXPECT_EQ (m.fastPresets[1], "two\nlines");

    for (auto& name : names)
    {
        m.loadPreset (name);
        EXPECT_EQ (m.getLoadedPreset(), name);
    }
}

// Fault: a save that did not reach the disk must not be reported as done, nor change memory.
TEST_F (Presets, AWriteThatFailsChangesNothingAndTellsNobody)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (m.savePreset ("Keep", false));
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (0, 4));

    presetsFile().deleteFile();
    presetsFile().getChildFile ("blocker").create();
    const auto memory = m.presets->toString();

    ManagerLog log (m);
    EXPECT_FALSE (m.savePreset ("New", false));
    EXPECT_FALSE (m.removePreset ("Keep"));
    EXPECT_FALSE (m.saveFastPreset (0));
    EXPECT_FALSE (m.setAssignedFastPresetForPreset (0, 9));
    EXPECT_EQ (log.take().size(), 0);
    EXPECT_EQ (m.presets->toString(), memory);
    EXPECT_EQ (m.fastPresets[4], "Keep");
    EXPECT_EQ (m.fastPresets[0], "");
    EXPECT_EQ (m.getLoadedPreset(), "Keep");

    presetsFile().deleteRecursively();
    EXPECT_TRUE (m.savePreset ("New", false));
    EXPECT_EQ (presetNames (m).joinIntoString (","), "Keep,New");
}

// A "Load Preset" command switches the pattern in the block that carries it, before that block's
// first sample, in an offline render where the message thread never runs.
TEST_F (Presets, LoadPresetCommandSwitchesThePatternInItsOwnBlock)
{
    Rig rig;
    auto& m = rig.processor->manager;
    auto& track = m.getTrack (0);
    ASSERT_TRUE (rig.loadSample (0, writeDcWav ("short.wav", 1, 48000.0, 1000)));
    track.setVolume (100.0, false);
    rig.processor->prepareToPlay (rig.sampleRate, rig.blockSize);

    for (int i = 0; i < 16; ++i)
        track.setStep ((uint8_t) i, { true, 0, 60, 127, 0 });
    ASSERT_TRUE (m.savePreset ("every step", false));
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (indexOf (m, "every step"), 4));

    for (int i = 1; i < 16; ++i)
        track.setStep ((uint8_t) i, {});
    m.deliverPendingNotifications();

    // 1/16 at 120 BPM: a step every 6000 samples. The block from 17920 holds step 3's start
    // (18000); the command comes later in that block and still plays step 3.
    rig.playHead.playing = true;
    const auto before = rig.render (17920);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, controllerFor (m, "Load Preset 5"), 127), 300);
    const auto after = rig.render (48000 - 17920, -1, &midi);

    // (A note's first sample is the silent start of its fade-in.)
    EXPECT_EQ (onsets (before, 0), std::vector<int> { 1 });
    EXPECT_EQ (onsets (after, 0), expectedEvery (18001 - 17920, 6000, 5));
}

// The audio callback switches the pattern; the message thread then loads the preset's samples
// and tells the interface. Value 126, or an empty slot, does nothing.
TEST_F (Presets, LoadPresetCommandIsFollowedOnTheMessageThread)
{
    Rig rig;
    auto& m = rig.processor->manager;
    auto& track = m.getTrack (0);
    const auto kept = writeDcWav ("kept.wav");
    ASSERT_TRUE (rig.loadSample (1, kept));
    track.setStep (0, { true, 3, 72, 110, 10 });
    track.dice.pitchRange = { 70, 80 };
    ASSERT_TRUE (m.savePreset ("five", true));
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (0, 4));
    m.setSequenceLength (32);
    track.reset();
    track.dice.pitchRange = { 10, 20 };
    ASSERT_TRUE (rig.loadSample (1, writeDcWav ("other.wav")));
    const auto changed = snapshot (m);

    ManagerLog log (m);
    sendController (rig, controllerFor (m, "Load Preset 5"), 126);
    sendController (rig, controllerFor (m, "Load Preset 3"), 127);
    pumpFor (50);
    EXPECT_EQ (snapshot (m), changed) << "value 126, or an empty slot, loads nothing";
    EXPECT_EQ (log.take().size(), 0);

    struct DiceLog : VLDice::Listener
    {
        void pitchChanged (uint8_t, const juce::Range<int>& r) override { ranges.push_back (r); }
        std::vector<juce::Range<int>> ranges;
    } diceLog;
    track.dice.listeners.add (&diceLog);

    sendController (rig, controllerFor (m, "Load Preset 5"), 127);
    EXPECT_TRUE (track.steps[0] == (VLTrack::Step { true, 3, 72, 110, 10 })) << "switched by the audio callback";
    EXPECT_EQ (m.sequenceLength, 16);
    EXPECT_EQ (track.dice.pitchRange, juce::Range<int> (70, 80));
    EXPECT_TRUE (diceLog.ranges.empty()) << "no listener runs on the audio thread";

    ASSERT_TRUE (pumpUntil ([&] { return m.getLoadedPreset() == "five" && allSamplesSettled (m); }));
    pumpFor (50);
    EXPECT_EQ (m.loadedFastPreset, 4);
    EXPECT_EQ (m.getTrack (1).sample->getFile(), kept) << "the preset's samples load afterwards";
    EXPECT_EQ (diceLog.ranges, std::vector<juce::Range<int>> { juce::Range<int> (70, 80) });
    const auto calls = log.take();
    EXPECT_TRUE (calls.contains ("length 16")) << calls.joinIntoString (",");
    EXPECT_TRUE (calls.joinIntoString (",").endsWith ("preset five,slot 4")) << calls.joinIntoString (",");
    EXPECT_FALSE (log.offMessageThread);
    track.dice.listeners.remove (&diceLog);
}
