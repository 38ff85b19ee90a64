#include "VLStateTestSupport.h"

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/file.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

using namespace VLTest;
using namespace VLStateTest;

// Two instances (two plug-ins in one project, or a plug-in and the standalone application)
// share "presets.xml" and "kits.xml": no change of one may undo a change of the other.
namespace
{
    using SharedLibrary = Fresh;

    juce::String presetNames (VLManager& m)
    {
        juce::StringArray names;
        for (int i = 0; i < m.getNumPresets(); ++i)
            names.add (m.getPresetName (i));
        return names.joinIntoString (",");
    }

    juce::String kitNames (VLManager& m)
    {
        juce::StringArray names;
        for (int i = 0; i < m.getNumKits(); ++i)
            names.add (m.getKitName (i));
        return names.joinIntoString (",");
    }

    // What the file holds, read by the framework alone.
    juce::String namesOnDisk (const juce::File& file, const char* attribute)
    {
        juce::StringArray names;
        if (const auto document = juce::parseXML (file))
            for (auto* child : document->getChildIterator())
                names.add (child->getStringAttribute (attribute));
        return names.joinIntoString (",");
    }

    juce::String slotOnDisk (int slot)
    {
        const auto document = juce::parseXML (presetsFile());
        return document != nullptr ? document->getStringAttribute ("f-" + juce::String (slot)) : "(none)";
    }
}

TEST_F (SharedLibrary, PresetsAndSlotsOfTwoInstancesAllSurvive)
{
    Rig a, b;
    auto& ma = a.processor->manager;
    auto& mb = b.processor->manager;

    ASSERT_TRUE (ma.savePreset ("From A", false));
    ASSERT_TRUE (mb.savePreset ("From B", false));
    EXPECT_EQ (namesOnDisk (presetsFile(), "name"), "From A,From B");
    EXPECT_EQ (presetNames (ma), "From A,From B") << "A lists what B saved";

    // A slot A assigns stays when B saves into an empty slot, and B's new preset reaches A.
    ASSERT_TRUE (ma.setAssignedFastPresetForPreset (0, 4));
    ASSERT_TRUE (mb.saveFastPreset (7));
    EXPECT_EQ (slotOnDisk (4), "From A");
    EXPECT_EQ (slotOnDisk (7), "Preset 1");
    EXPECT_EQ (mb.fastPresets[4], "From A");

    ManagerLog log (ma);
    EXPECT_EQ (presetNames (ma), "From A,From B,Preset 1");
    EXPECT_EQ (ma.fastPresets[7], "Preset 1");
    EXPECT_EQ (log.take().joinIntoString (","), "assigned -1 -1") << "A's bar learns of B's slot";
    EXPECT_EQ (presetNames (ma), "From A,From B,Preset 1");
    EXPECT_EQ (log.take().size(), 0) << "an unchanged file is not read again";

    // B removes A's preset: A's next change does not bring it back, and A's row index for
    // "From B" follows the name, not the position it had.
    ASSERT_TRUE (mb.removePreset ("From A"));
    ASSERT_TRUE (ma.setAssignedFastPresetForPreset (1, 2));
    EXPECT_EQ (namesOnDisk (presetsFile(), "name"), "From B,Preset 1");
    EXPECT_EQ (slotOnDisk (4), "");
    EXPECT_EQ (slotOnDisk (2), "From B");
    EXPECT_EQ (ma.fastPresets[2], "From B");

    // Loading finds a preset another instance saved after this one last listed.
    b.processor->manager.getTrack (0).setStep (5, { true, 2, 64, 99, 3 });
    ASSERT_TRUE (mb.savePreset ("Only B", false));
    ma.loadPreset ("Only B");
    EXPECT_EQ (ma.getLoadedPreset(), "Only B");
    EXPECT_TRUE (ma.getTrack (0).steps[5] == (VLTrack::Step { true, 2, 64, 99, 3 }));

    // The file keeps the form every instance writes.
    EXPECT_TRUE (presetsFile().loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"));
    EXPECT_EQ (dataFolder().getNumberOfChildFiles (juce::File::findFiles), 2) << "no lock or temporary file stays behind";
}

TEST_F (SharedLibrary, KitsOfTwoInstancesAllSurvive)
{
    Rig a, b;
    auto& ma = a.processor->manager;
    auto& mb = b.processor->manager;

    ASSERT_TRUE (ma.saveKit ("Kit A"));
    ASSERT_TRUE (mb.saveKit ("Kit B"));
    EXPECT_EQ (namesOnDisk (kitsFile(), "KitName"), "Kit A,Kit B");

    ManagerLog log (ma);
    EXPECT_EQ (kitNames (ma), "Kit A,Kit B");
    EXPECT_EQ (log.take().joinIntoString (","), "kit Kit A") << "A's kit list learns of B's kit";

    ASSERT_TRUE (mb.removeKit ("Kit A"));
    ASSERT_TRUE (ma.saveKit ("Kit C"));
    EXPECT_EQ (namesOnDisk (kitsFile(), "KitName"), "Kit B,Kit C");

    ASSERT_TRUE (b.loadSample (1, writeDcWav ("b1.wav")));
    ASSERT_TRUE (mb.saveKit ("Kit D"));
    ma.loadKit ("Kit D");
    EXPECT_EQ (ma.loadedKit, "Kit D");
    EXPECT_TRUE (pumpUntil ([&] { return ma.getTrack (1).sample->isLoaded(); }));
    EXPECT_EQ (ma.getTrack (1).sample->getFile().getFileName(), "b1.wav");
}

// The document in memory stays when its file has gone; the next change writes it whole.
TEST_F (SharedLibrary, AFileGoneOrDamagedAtARereadLeavesTheDocumentInMemory)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (m.savePreset ("Kept", false));
    ASSERT_TRUE (m.setAssignedFastPresetForPreset (0, 2));
    ASSERT_TRUE (m.saveKit ("Kit"));

    ASSERT_TRUE (presetsFile().deleteFile());
    ASSERT_TRUE (kitsFile().deleteFile());
    m.loadPresetsFromStorage();
    m.loadKitsFromStorage();
    EXPECT_EQ (presetNames (m), "Kept");
    EXPECT_EQ (m.fastPresets[2], "Kept");
    EXPECT_EQ (kitNames (m), "Kit");

    ASSERT_TRUE (m.savePreset ("New", false));
    ASSERT_TRUE (m.saveKit ("Kit 2"));
    EXPECT_EQ (namesOnDisk (presetsFile(), "name"), "Kept,New");
    EXPECT_EQ (slotOnDisk (2), "Kept");
    EXPECT_EQ (namesOnDisk (kitsFile(), "KitName"), "Kit,Kit 2");

    // Damaged under a running instance: kept aside, and what the instance holds written back;
    // the listeners hear of it at once, whichever re-read found it (a listing, a resume).
    ManagerLog log (m);
    ASSERT_TRUE (presetsFile().replaceWithText ("<VelmorashenKorvanti_Presets><Preset"));
    EXPECT_EQ (presetNames (m), "Kept,New");
    EXPECT_EQ (dataFolder().getChildFile ("presets.xml.bad").loadFileAsString(), "<VelmorashenKorvanti_Presets><Preset");
    EXPECT_EQ (namesOnDisk (presetsFile(), "name"), "Kept,New");
    EXPECT_EQ (log.take().joinIntoString (","), "damaged");
    EXPECT_EQ (damagedReports (m), "presets.xml.bad");

    ASSERT_TRUE (kitsFile().replaceWithText ("<VelmorashenKorvanti_Kits"));
    m.loadKitsFromStorage();
    EXPECT_EQ (kitNames (m), "Kit,Kit 2");
    EXPECT_EQ (log.take().joinIntoString (","), "damaged");
    EXPECT_EQ (damagedReports (m), "kits.xml.bad");

    EXPECT_FALSE (log.offMessageThread);
    EXPECT_EQ (presetNames (m), "Kept,New");
    EXPECT_EQ (log.take().size(), 0) << "told once";
}

#if ! JUCE_WINDOWS
// Another process changing the library holds its lock on the data folder: a change here waits
// for it and then builds on what that process wrote.
TEST_F (SharedLibrary, AChangeWaitsForAnotherProcessAndKeepsItsWork)
{
    Rig rig;
    auto& m = rig.processor->manager;
    ASSERT_TRUE (m.savePreset ("Base", false));

    // What the other process will write: the library with one preset more.
    juce::XmlElement theirs (*m.presets);
    theirs.createNewChildElement ("Preset")->setAttribute ("name", "From the other process");
    const std::string text = theirs.toString().toStdString();
    const std::string path = presetsFile().getFullPathName().toStdString();
    const std::string temporary = path + ".other";
    const std::string folder = dataFolder().getFullPathName().toStdString();

    int ready[2];
    ASSERT_EQ (::pipe (ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);

    if (child == 0)
    {
        // Only calls that are safe after fork in a threaded program.
        const int fd = ::open (folder.c_str(), O_RDONLY);
        if (fd < 0 || ::flock (fd, LOCK_EX) != 0)
            ::_exit (2);
        const char go = 1;
        if (::write (ready[1], &go, 1) != 1)
            ::_exit (3);
        ::usleep (400 * 1000);
        const int out = ::open (temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::write (out, text.data(), text.size()) != (ssize_t) text.size() || ::close (out) != 0
            || ::rename (temporary.c_str(), path.c_str()) != 0)
            ::_exit (4);
        ::_exit (0);
    }

    char go = 0;
    ASSERT_EQ (::read (ready[0], &go, 1), 1);
    ::close (ready[0]);
    ::close (ready[1]);

    ASSERT_TRUE (m.savePreset ("From this process", false));

    int status = -1;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << status;
    EXPECT_EQ (namesOnDisk (presetsFile(), "name"), "Base,From the other process,From this process");
}
#endif
