#include "support/VLTestDevices.h"
#include "support/VLTestHelpers.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/VLEditor.h"
#include "engine/VLProcessor.h"
#include "standalone/VLStandaloneHolder.h"

using namespace VLTest;

namespace
{
    // Two device types, as on a machine with ALSA and a JACK server, and three MIDI inputs.
    struct Settings : ::testing::Test
    {
        // Each test starts as on a first run, also when several share one process.
        void SetUp() override { stateFile().getParentDirectory().deleteRecursively(); }

        std::unique_ptr<VLStandaloneHolder> start()
        {
            VLStandaloneHolder::Devices devices;
            devices.audioTypes.push_back (makeTestDeviceType ("Test A", { "Alpha", "Beta" }));
            devices.audioTypes.push_back (makeTestDeviceType ("Test B", { "Gamma" }));

            auto inputs = std::make_unique<TestMidiInputs>();
            inputs->available = midiDevices;
            midi = inputs.get();
            devices.midiInputs = std::move (inputs);

            return std::make_unique<VLStandaloneHolder> (std::move (devices));
        }

        static juce::String openDevice (VLStandaloneHolder& holder)
        {
            const auto* device = holder.deviceManager.getCurrentAudioDevice();
            return device != nullptr ? device->getName() : juce::String ("(none)");
        }

        // As the settings panel's device box chooses.
        static void choose (VLStandaloneHolder& holder, const juce::String& type, const juce::String& name)
        {
            ASSERT_TRUE (holder.chooseOutputDevice (type, name).isEmpty());
        }

        juce::String storedDevice() const
        {
            const auto xml = juce::parseXML (stateFile());
            const auto* settings = xml != nullptr ? xml->getChildByName ("Settings") : nullptr;
            return settings != nullptr ? settings->getStringAttribute ("audio-device") : juce::String ("(none)");
        }

        juce::File setAside() const { return stateFile().getSiblingFile ("state.xml.bad"); }

        juce::File stateFile() const
        {
            return getTestHome().getChildFile (".config/Velmorashen/Korvanti/state.xml");
        }

        juce::Array<juce::MidiDeviceInfo> midiDevices { juce::MidiDeviceInfo ("Keys", "id-keys"), juce::MidiDeviceInfo ("Pads", "id-pads"),
                                                        juce::MidiDeviceInfo ("Knobs", "id-knobs") };
        TestMidiInputs* midi = nullptr;
    };
}

TEST_F (Settings, FileLivesInTheDataFolder)
{
    auto holder = start();
    EXPECT_EQ (holder->stateFile, holder->manager->dataFolder.getChildFile ("state.xml"));
    EXPECT_EQ (holder->stateFile, stateFile());
}

TEST_F (Settings, FirstStartOpensTheDefaultDeviceAndWritesSettingsOnly)
{
    auto holder = start();
    EXPECT_EQ (openDevice (*holder), "Alpha");
    EXPECT_FALSE (holder->manager->collapsed);
    EXPECT_TRUE (midi->enabled.empty());

    // A pattern is never part of the settings.
    holder->manager->getTrack (0).setStep (3, { true, 2, 70, 90, 10 });
    holder->savePluginState();

    EXPECT_EQ (stateFile().loadFileAsString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
               "<VelmorashenKorvanti_StandaloneState>\r\n"
               "  <Settings audio-device=\"Alpha\" collapsed=\"0\">\r\n"
               "    <Midi/>\r\n"
               "    <MIDI-Inputs/>\r\n"
               "  </Settings>\r\n"
               "</VelmorashenKorvanti_StandaloneState>\r\n");
}

TEST_F (Settings, DeviceCollapsedFlagAndInputsComeBackAtTheNextStart)
{
    {
        auto holder = start();
        choose (*holder, "Test B", "Gamma");
        holder->manager->setCollapsed (true);
        // Switched on against the system's order: written in the system's order.
        holder->setMidiInputEnabled ("id-knobs", true);
        holder->setMidiInputEnabled ("id-keys", true);
        holder->savePluginState();
    }

    const auto xml = juce::parseXML (stateFile());
    ASSERT_NE (xml, nullptr);
    const auto* settings = xml->getChildByName ("Settings");
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getStringAttribute ("audio-device"), "Gamma");
    EXPECT_EQ (settings->getStringAttribute ("collapsed"), "1");

    const auto* inputs = settings->getChildByName ("MIDI-Inputs");
    ASSERT_NE (inputs, nullptr);
    ASSERT_EQ (inputs->getNumChildElements(), 2);
    EXPECT_EQ (inputs->getChildElement (0)->getAllSubText(), "id-keys");
    EXPECT_EQ (inputs->getChildElement (1)->getAllSubText(), "id-knobs");

    auto holder = start();
    EXPECT_EQ (openDevice (*holder), "Gamma");
    EXPECT_EQ (holder->deviceManager.getCurrentAudioDeviceType(), "Test B");
    EXPECT_TRUE (holder->manager->collapsed);
    ASSERT_NE (holder->editor, nullptr);
    EXPECT_EQ (holder->editor->getBounds(), juce::Rectangle<int> (0, 0, 820, 615)) << "the editor starts collapsed";
    EXPECT_EQ (midi->enabled, (std::set<juce::String> { "id-keys", "id-knobs" }));
}

TEST_F (Settings, AnUnpluggedInputIsNotWrittenAndAStoredOneThatIsGoneIsIgnored)
{
    {
        auto holder = start();
        holder->setMidiInputEnabled ("id-pads", true);
        holder->setMidiInputEnabled ("id-knobs", true);

        // "Pads" is unplugged before shutdown.
        midi->available.remove (1);
        holder->savePluginState();
    }

    EXPECT_TRUE (stateFile().loadFileAsString().contains ("<I>id-knobs</I>"));
    EXPECT_FALSE (stateFile().loadFileAsString().contains ("id-pads"));

    midiDevices.remove (2); // and "Knobs" is gone at the next start
    auto holder = start();
    EXPECT_TRUE (midi->enabled.empty());
}

// Whatever the file holds, the start gives a working application with defaults where the file
// says nothing usable, and the file is rewritten whole at the next shutdown.
TEST_F (Settings, DamagedOrHostileFilesGiveDefaults)
{
    struct Case
    {
        const char* what;
        juce::String text;
        juce::String device;
        bool collapsed;
        std::set<juce::String> inputs;
        bool setAside = false; // the file does not parse: kept beside, not written over
    };

    // Built in a stream: appending to a string one piece at a time copies it each time.
    const auto deep = juce::String::repeatedString ("<a>", 100000);

    juce::MemoryOutputStream manyInputs;
    manyInputs << "<x><Settings collapsed=\"1\"><MIDI-Inputs>";
    for (int i = 0; i < 20000; ++i)
        manyInputs << "<I>nothing-" << i << "</I>";
    manyInputs << "<I>id-pads</I></MIDI-Inputs></Settings></x>";

    const Case cases[] = {
        { "empty", "", "Alpha", false, {}, true },
        { "not XML", "\x01\x02 garbage \xff", "Alpha", false, {}, true },
        { "cut off", "<VelmorashenKorvanti_StandaloneState><Settings audio-device=\"Gamma\" collapsed=\"1\"", "Alpha", false, {}, true },
        { "no Settings", "<VelmorashenKorvanti_StandaloneState><Other audio-device=\"Gamma\"/></VelmorashenKorvanti_StandaloneState>",
          "Alpha", false, {} },
        { "nested far too deep", deep, "Alpha", false, {}, true },
        { "another root, names in any case", "<Whatever><settings audio-device=\"gamma\" collapsed=\"yes\">"
                                             "<midi-inputs><X>id-pads</X><I>  </I></midi-inputs></settings></Whatever>",
          "Gamma", true, { "id-pads" } },
        { "unknown device", "<r><Settings audio-device=\"Unplugged Card\" collapsed=\"0\"/></r>", "Alpha", false, {} },
        { "a wildcard for a name", "<r><Settings audio-device=\"*a*\"/></r>", "Alpha", false, {} },
        { "pathological pattern", "<r><Settings audio-device=\"" + juce::String::repeatedString ("*?", 4000) + "x\"/></r>",
          "Alpha", false, {} },
        { "thousands of unknown inputs", manyInputs.toString(), "Alpha", true, { "id-pads" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (stateFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (stateFile().replaceWithText (c.text));

        const auto started = juce::Time::getMillisecondCounter();
        auto holder = start();
        EXPECT_LT (juce::Time::getMillisecondCounter() - started, 20000u) << "the start must not stall";

        EXPECT_EQ (openDevice (*holder), c.device);
        EXPECT_EQ (holder->manager->collapsed, c.collapsed);
        EXPECT_EQ (midi->enabled, c.inputs);
        EXPECT_EQ (setAside().existsAsFile(), c.setAside);
        if (c.setAside)
            EXPECT_EQ (setAside().loadFileAsString(), c.text);

        holder->savePluginState();
        EXPECT_NE (juce::parseXML (stateFile()), nullptr);
        holder.reset();
        stateFile().getParentDirectory().deleteRecursively();
    }
}

// No settings file is near 1 MiB: a larger one is set aside unread (a 2 GB one took 35 s and
// its size in memory), and the start goes on with the defaults.
TEST_F (Settings, AFileLargerThanSettingsCanBeIsSetAsideUnread)
{
    const auto peakKiB = [] {
        rusage usage {};
        ::getrusage (RUSAGE_SELF, &usage);
        return (juce::int64) usage.ru_maxrss;
    };

    const juce::String settings ("<r><Settings audio-device=\"Gamma\" collapsed=\"1\"/></r>");
    ASSERT_TRUE (stateFile().getParentDirectory().createDirectory());

    // Right at the limit it is still read.
    ASSERT_TRUE (stateFile().replaceWithText (settings + juce::String::repeatedString (" ", (int) VLStandaloneHolder::maxStateBytes - settings.length())));
    ASSERT_EQ (stateFile().getSize(), VLStandaloneHolder::maxStateBytes);
    EXPECT_EQ (openDevice (*start()), "Gamma");
    EXPECT_FALSE (setAside().exists());

    // 2 GiB, sparse: nothing is written to the disk.
    const juce::int64 huge = (juce::int64) 2 << 30;
    ASSERT_TRUE (stateFile().replaceWithText (settings));
    ASSERT_EQ (::truncate (stateFile().getFullPathName().toRawUTF8(), (off_t) huge), 0);

    const auto peakBefore = peakKiB();
    auto holder = start();

    EXPECT_LT (peakKiB() - peakBefore, 128 * 1024) << "the file is never read into memory";
    EXPECT_EQ (openDevice (*holder), "Alpha");
    EXPECT_FALSE (holder->manager->collapsed);
    EXPECT_FALSE (stateFile().exists());
    EXPECT_EQ (setAside().getSize(), huge) << "set aside whole";

    holder->savePluginState();
    EXPECT_EQ (storedDevice(), "Alpha");
}

// The device named in the file is kept while it is away (a JACK server that is not running) and
// another one plays meanwhile, until the user chooses one.
TEST_F (Settings, AStoredDeviceThatIsAwayIsKeptUntilAnotherIsChosen)
{
    ASSERT_TRUE (stateFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (stateFile().replaceWithText ("<r><Settings audio-device=\"system\"/></r>"));

    {
        auto holder = start();
        EXPECT_EQ (openDevice (*holder), "Alpha");
        holder->savePluginState();
    }
    EXPECT_EQ (storedDevice(), "system");

    {
        auto holder = start();
        choose (*holder, "Test B", "Gamma");
        holder->savePluginState();
    }
    EXPECT_EQ (storedDevice(), "Gamma");
}

TEST_F (Settings, AFifoOrFolderInItsPlaceNeitherBlocksNorBreaksTheStart)
{
    ASSERT_TRUE (stateFile().getParentDirectory().createDirectory());
    ASSERT_EQ (::mkfifo (stateFile().getFullPathName().toRawUTF8(), 0600), 0);

    {
        auto holder = start();
        EXPECT_EQ (openDevice (*holder), "Alpha");
    }

    stateFile().deleteFile();
    ASSERT_TRUE (stateFile().getChildFile ("something of the user's").create());

    auto holder = start();
    EXPECT_EQ (openDevice (*holder), "Alpha");
    holder->savePluginState();
    EXPECT_TRUE (stateFile().getChildFile ("something of the user's").existsAsFile()) << "a folder is never replaced";
}

// The settings are written beside the old file and renamed over it, never into it: a crash or
// a full disk part way leaves the old file whole.
TEST_F (Settings, WritingNeverTouchesTheOldFileInPlace)
{
    auto holder = start();
    holder->savePluginState();
    const auto before = stateFile().loadFileAsString();

    // A second name for the old file's contents shows any write made into them.
    const auto witness = stateFile().getSiblingFile ("witness");
    ASSERT_EQ (::link (stateFile().getFullPathName().toRawUTF8(), witness.getFullPathName().toRawUTF8()), 0);

    holder->manager->setCollapsed (true);
    holder->savePluginState();

    EXPECT_EQ (witness.loadFileAsString(), before);
    EXPECT_TRUE (stateFile().loadFileAsString().contains ("collapsed=\"1\""));
    witness.deleteFile();
    EXPECT_EQ (stateFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "state*"), 1)
        << "no temporary file stays behind";
}
