#include "VLStateTestSupport.h"

using namespace VLTest;
using namespace VLStateTest;

namespace
{
    using Kits = Fresh;

    // What each track's sample reported: "ok", "failed", "cleared" or nothing.
    struct SampleLog : VLSample::Listener
    {
        explicit SampleLog (VLManager& m) : manager (m)
        {
            for (auto& track : manager.tracks)
                track->sample->listeners.add (this);
        }

        ~SampleLog() override
        {
            for (auto& track : manager.tracks)
                track->sample->listeners.remove (this);
        }

        void fileLoadComplete (VLSample* s, bool success, juce::String) override { results[s->trackIndex] = success ? "ok" : "failed"; }
        void fileCleared (VLSample* s) override { results[s->trackIndex] = "cleared"; }

        bool complete() const
        {
            for (auto& r : results)
                if (r.isEmpty())
                    return false;
            return true;
        }

        juce::String summary() const { return juce::StringArray (results, 4).joinIntoString (","); }

        VLManager& manager;
        juce::String results[4];
    };

    // The pattern, mix and context without the samples.
    juce::String patternOf (const VLManager& m)
    {
        juce::XmlElement root ("S");
        m.saveStateToXml (&root, false, false, false);
        return root.toString();
    }

    juce::StringArray kitNames (VLManager& m)
    {
        juce::StringArray names;
        for (int i = 0; i < m.getNumKits(); ++i)
            names.add (m.getKitName (i));
        return names;
    }

    juce::String kitTrack (const juce::String& path, const juce::String& positions = {})
    {
        return "<T><Sample" + positions + ">" + path + "</Sample></T>";
    }
}

TEST_F (Kits, SaveAndLoadCarrySamplesOnlyAndLeaveThePatternAlone)
{
    {
        Rig a;
        auto& m = a.processor->manager;
        const char* names[] = { "a.wav", "b.wav", "c.wav" };
        for (int t = 0; t < 3; ++t)
        {
            ASSERT_TRUE (a.loadSample (t, writeDcWav (names[t])));
            m.getTrack (t).sample->setStartPosition (0.1 * (t + 1), juce::dontSendNotification);
            m.getTrack (t).sample->setEndPosition (0.9 - 0.1 * t, juce::dontSendNotification);
        }

        ManagerLog log (m);
        ASSERT_TRUE (m.saveKit ("Drums"));
        EXPECT_EQ (m.loadedKit, "Drums");
        EXPECT_EQ (log.take().joinIntoString (","), "kit Drums");
    }

    const auto document = juce::parseXML (kitsFile());
    ASSERT_NE (document, nullptr);
    const auto* kit = document->getChildElement (0);
    ASSERT_NE (kit, nullptr);
    EXPECT_EQ (kit->getTagName(), "kit");
    EXPECT_EQ (kit->getStringAttribute ("KitName"), "Drums");
    EXPECT_EQ (kit->getNumChildElements(), 1);
    const auto* t2 = kit->getChildByName ("Tracks")->getChildElement (2);
    EXPECT_EQ (t2->getNumChildElements(), 1);
    EXPECT_TRUE (t2->getChildByName ("Sample")->getAllSubText().endsWith ("c.wav"));
    EXPECT_EQ (t2->getChildByName ("Sample")->getStringAttribute ("start-position"), "0.3");
    EXPECT_EQ (kit->getChildByName ("Tracks")->getChildElement (3)->getChildByName ("Sample")->getAllSubText(), "");

    Rig b;
    auto& m = b.processor->manager;
    fillPattern (b, 32);
    ASSERT_TRUE (b.loadSample (3, writeDcWav ("own3.wav")));
    ASSERT_TRUE (m.savePreset ("P", false));
    const auto pattern = patternOf (m);

    ManagerLog log (m);
    SampleLog samples (m);
    m.loadKit ("Drums");
    EXPECT_EQ (log.take().size(), 0) << "the loaded kit is announced from the message loop";
    ASSERT_TRUE (pumpUntil ([&] { return samples.summary() == "ok,ok,ok,cleared"; })) << samples.summary();
    pumpFor (30);

    EXPECT_EQ (log.take().joinIntoString (","), "kit Drums");
    EXPECT_EQ (m.loadedKit, "Drums");
    EXPECT_EQ (m.getTrack (2).sample->getFile().getFileName(), "c.wav");
    EXPECT_DOUBLE_EQ (m.getTrack (2).sample->startPosition, 0.3);
    EXPECT_DOUBLE_EQ (m.getTrack (2).sample->endPosition, 0.7);
    EXPECT_FALSE (m.getTrack (3).sample->isLoaded());
    EXPECT_EQ (patternOf (m), pattern) << "steps, ranges, dice, mix and the loaded preset stay";
}

TEST_F (Kits, SavingUnderAnExistingNameReplacesItInPlace)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (rig.loadSample (0, writeDcWav ("old.wav")));
    for (auto name : { "One", "Two", "Three" })
        ASSERT_TRUE (m.saveKit (name));

    ASSERT_TRUE (rig.loadSample (0, writeDcWav ("new.wav")));
    ASSERT_TRUE (m.saveKit ("Two"));

    Rig second;
    auto& reread = second.processor->manager;
    EXPECT_EQ (kitNames (reread).joinIntoString (","), "One,Two,Three");
    auto pathOf = [&] (int index) {
        return reread.kits->getChildElement (index)->getChildByName ("Tracks")->getChildElement (0)->getAllSubText();
    };
    EXPECT_TRUE (pathOf (0).endsWith ("old.wav"));
    EXPECT_TRUE (pathOf (1).endsWith ("new.wav"));
    EXPECT_EQ (reread.kits->getChildElement (1)->getNumChildElements(), 1);
}

// Kits written by other means: each loads what it can and fails only where it must.
TEST_F (Kits, KitContentTable)
{
    const auto a = writeDcWav ("a.wav").getFullPathName();
    const auto odd = makeOddSamples();

    struct Case
    {
        const char* name;
        juce::String tracks;
        juce::String outcome; // per track, after every track first held a sample
    };

    const juce::String four = kitTrack (a) + kitTrack (a) + kitTrack (a) + kitTrack (a);
    const Case cases[] = {
        { "three tracks change no track", kitTrack (a) + kitTrack (a) + kitTrack (a), ",,," },
        { "five tracks change no track", four + kitTrack (a), ",,," },
        { "a missing file fails that track only", kitTrack (a) + kitTrack ("/nowhere/gone.wav") + kitTrack (a) + kitTrack (a), "ok,failed,ok,ok" },
        { "an empty path clears that track", kitTrack (a) + kitTrack (a) + kitTrack ("") + "<T/>", "ok,ok,cleared,cleared" },
        { "a folder, a FIFO and a relative path fail", kitTrack (odd.folder) + kitTrack (odd.fifo) + kitTrack ("a.wav") + kitTrack ("~/a.wav"),
          "failed,failed,failed,failed" },
        { "hostile positions are clamped",
          kitTrack (a, " start-position=\"nan\" end-position=\"2.0\"") + kitTrack (a, " start-position=\"2\" end-position=\"-1\"")
              + kitTrack (a, " start-position=\"-inf\"") + kitTrack (a, " end-position=\"1e999\""),
          "ok,ok,ok,ok" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        dataFolder().deleteRecursively();
        dataFolder().createDirectory();
        kitsFile().replaceWithText ("<VelmorashenKorvanti_Kits><kit KitName=\"k\"><Tracks>" + c.tracks
                                    + "</Tracks></kit></VelmorashenKorvanti_Kits>");

        Rig rig;
        auto& m = rig.processor->manager;
        for (int t = 0; t < 4; ++t)
            ASSERT_TRUE (rig.loadSample (t, writeDcWav ("own" + juce::String (t) + ".wav")));

        SampleLog samples (m);
        m.loadKit ("k");
        EXPECT_EQ (m.loadedKit, "k");

        if (c.outcome == ",,,")
            pumpFor (100);
        else
            EXPECT_TRUE (pumpUntil ([&] { return samples.complete(); }));

        EXPECT_EQ (samples.summary(), c.outcome);
        expectInRange (m);
    }
}

TEST_F (Kits, MalformedKitsFileTable)
{
    juce::String valid;
    {
        Rig rig;
        ASSERT_TRUE (rig.processor->manager.saveKit ("One"));
        ASSERT_TRUE (rig.processor->manager.saveKit ("Two"));
        valid = kitsFile().loadFileAsString();
    }

    enum class Outcome { replacedAndKept, usedAsIs, folder };
    const struct
    {
        const char* name;
        juce::String text;
        Outcome outcome;
    } cases[] = {
        { "empty", "", Outcome::replacedAndKept },
        { "truncated at 50", valid.substring (0, 50), Outcome::replacedAndKept },
        { "truncated halfway", valid.substring (0, valid.length() / 2), Outcome::replacedAndKept },
        { "not well-formed", valid.replace ("<Tracks>", "<Tracks"), Outcome::replacedAndKept },
        { "nested far too deep", deeplyNested ("VelmorashenKorvanti_Kits"), Outcome::replacedAndKept },
        { "another root, read all the same", "<Other><kit KitName=\"x\"/></Other>", Outcome::usedAsIs },
        { "an instruction and text inside the root", "<VelmorashenKorvanti_Kits><?x?>t</VelmorashenKorvanti_Kits>", Outcome::replacedAndKept },
        { "the smallest hanging text", "<??><s 0=\"\"><??>>", Outcome::replacedAndKept },
        { "root and kit tags in other case", "<VELMORASHENKORVANTI_KITS><KIT KitName=\"x\"/></VELMORASHENKORVANTI_KITS>", Outcome::usedAsIs },
        { "a folder", {}, Outcome::folder },
    };

    const Watchdog watchdog ("reading a malformed kits.xml");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        dataFolder().deleteRecursively();
        dataFolder().createDirectory();

        if (c.outcome == Outcome::folder)
            kitsFile().getChildFile ("inside").create();
        else
            ASSERT_TRUE (kitsFile().replaceWithText (c.text, false, false, nullptr));

        juce::MemoryBlock original;
        kitsFile().loadFileAsData (original);

        Rig rig;
        auto& m = rig.processor->manager;
        const juce::String told = c.outcome == Outcome::replacedAndKept ? "kits.xml.bad" : "";
        EXPECT_EQ (damagedReports (m), told);
        EXPECT_EQ (damagedReports (m), "") << "a report is handed out once";

        if (c.outcome == Outcome::replacedAndKept)
        {
            EXPECT_EQ (kitsFile().loadFileAsString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VelmorashenKorvanti_Kits/>\r\n");
            juce::MemoryBlock kept;
            dataFolder().getChildFile ("kits.xml.bad").loadFileAsData (kept);
            EXPECT_TRUE (kept == original);
        }
        else if (c.outcome == Outcome::usedAsIs)
        {
            EXPECT_EQ (m.getKitName (0), "x");
            m.loadKit ("x");
            EXPECT_EQ (m.loadedKit, "x");
        }
        else
        {
            ManagerLog log (m);
            EXPECT_FALSE (m.saveKit ("New"));
            EXPECT_EQ (log.take().size(), 0);
            EXPECT_EQ (m.loadedKit, "");
            EXPECT_EQ (m.kits->getNumChildElements(), 0);
            EXPECT_TRUE (kitsFile().getChildFile ("inside").existsAsFile());
        }
    }
}

TEST_F (Kits, RemovingKits)
{
    Rig rig;
    auto& m = rig.processor->manager;
    for (auto name : { "A", "B", "C" })
        ASSERT_TRUE (m.saveKit (name));
    m.loadKit ("B");
    pumpFor (30);

    ManagerLog log (m);
    ASSERT_TRUE (m.removeKit ("C"));
    EXPECT_EQ (m.loadedKit, "B");
    EXPECT_EQ (log.take().size(), 0);

    ASSERT_TRUE (m.removeKit ("B"));
    EXPECT_EQ (m.loadedKit, "");
    EXPECT_EQ (log.take().joinIntoString (","), "kit ");

    juce::MemoryBlock before, after;
    kitsFile().loadFileAsData (before);
    ASSERT_TRUE (m.removeKit ("Nobody"));
    kitsFile().loadFileAsData (after);
    EXPECT_TRUE (before == after);

    Rig second;
    EXPECT_EQ (kitNames (second.processor->manager).joinIntoString (","), "A");

    // A "no row" index names no kit and removes nothing.
    for (const int index : { -1, 1, std::numeric_limits<int>::min() })
    {
        EXPECT_EQ (m.getKitName (index), "") << index;
        ASSERT_TRUE (m.removeKit (m.getKitName (index)));
    }
    EXPECT_EQ (kitNames (m).joinIntoString (","), "A");
    log.take();

    // An empty name is a name like any other.
    ASSERT_TRUE (m.saveKit ({}));
    EXPECT_EQ (kitNames (m).joinIntoString (","), "A,");
    m.loadKit ({});
    pumpFor (30);
    EXPECT_EQ (log.take().joinIntoString (","), "kit ,kit ");
}
