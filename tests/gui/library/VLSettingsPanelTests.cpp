// The settings panel, driven by real clicks and keys, checked against the MIDI manager and
// control changes sent through processBlock.
#include "gui/library/VLLibraryTestSupport.h"

using namespace VLTest;
using namespace VLTest::Library;
using Item = VLSettingsPanel::MidiMappingsListItem;

namespace
{
    // Every test here starts with the settings panel open, because SetUp clicks the header's
    // settings button before the test body runs.
    class VLSettingsPanelTest : public EditorFixture
    {
    protected:
        VLSettingsPanel& panel() { return *editor().settingsPanel; }
        VLMidiManager& midi() { return manager().midiManager; }

        // The base SetUp has to run first so the editor exists before its button is clicked;
        // finishing the animations leaves the panel at its final bounds for the layout checks.
        void SetUp() override
        {
            EditorFixture::SetUp();
            click (*editor().headerPanel->settingsButton);
            finishAnimations();
        }

        // Rows are indexed by command, so row (93) is the command at index 93; the null check is a
        // jassert, which JUCE only evaluates in debug builds.
        Item& row (int command)
        {
            auto* item = rowItem<Item> (panel().mappingsList, command);
            jassert (item != nullptr);
            return *item;
        }

        // Sends one control change on a channel through processBlock.
        void send (int channel, int controller, int value)
        {
            // The event sits at sample offset 0, so it is handled in the single 512-sample block
            // rendered below; JUCE numbers the channel from 1 to 16.
            juce::MidiBuffer buffer;
            buffer.addEvent (juce::MidiMessage::controllerEvent (channel, controller, value), 0);
            harness().rig().render (512, -1, &buffer);
        }
    };
}

TEST_F (VLSettingsPanelTest, layoutAt1024x768)
{
    auto& p = panel();
    EXPECT_EQ (p.getBounds(), juce::Rectangle<int> (615, 76, 402, 685));
    EXPECT_EQ (p.closeButton.getBounds(), juce::Rectangle<int> (362, 20, 28, 28));
    EXPECT_EQ (p.channelLabel.getBounds(), juce::Rectangle<int> (34, 41, 334, 30));
    EXPECT_EQ (p.channelBox.getBounds(), juce::Rectangle<int> (34, 71, 334, 30));
    EXPECT_EQ (p.mappingsLabel.getBounds(), juce::Rectangle<int> (34, 107, 334, 34));
    EXPECT_EQ (p.resetButton.getBounds(), juce::Rectangle<int> (232, 107, 64, 28));
    EXPECT_EQ (p.clearButton.getBounds(), juce::Rectangle<int> (304, 107, 64, 28));
    EXPECT_EQ (p.mappingsList.getBounds(), juce::Rectangle<int> (34, 141, 334, 531));
    EXPECT_EQ (p.mappingsList.getRowHeight(), 34);
    EXPECT_EQ (p.pluginMidiOutputBox, nullptr);
    EXPECT_EQ (p.audioDeviceBox, nullptr);

    // Default controllers are 14 plus the command index, so command 93 shows CC107.
    EXPECT_EQ (row (0).commandLabel.getText(), VLGlobal::midiCommands[0].name);
    EXPECT_EQ (row (0).ccBox.getText(), "CC14");
    EXPECT_EQ (row (93).commandLabel.getText(), "Load Preset 16");
    EXPECT_EQ (row (93).ccBox.getText(), "CC107");
}

// Controller 20 belongs to command 6; choosing it for command 0 takes it from there.
TEST_F (VLSettingsPanelTest, choosingATakenControllerTakesItFromTheOtherCommand)
{
    // Item index n in a controller box stands for CC n - 1, because index 0 is "-"; choosing 21
    // therefore picks CC20, which command 6 holds by default (14 + 6).
    ASSERT_EQ (midi().getCCForCommand (6), 20);
    ASSERT_TRUE (choose (row (0).ccBox, 21));

    EXPECT_EQ (midi().getCCForCommand (0), 20);
    EXPECT_EQ (midi().getCCForCommand (6), VLMidiManager::none);
    EXPECT_EQ (row (0).ccBox.getText(), "CC20");
    EXPECT_EQ (row (6).ccBox.getText(), "-");
    EXPECT_EQ (row (7).ccBox.getText(), "CC21");

    // "-" takes a command's controller away and leaves the others theirs.
    ASSERT_TRUE (choose (row (1).ccBox, 0));
    EXPECT_EQ (midi().getCCForCommand (1), VLMidiManager::none);
    EXPECT_EQ (midi().getCommandIndexForCC (15), VLMidiManager::none);
    EXPECT_EQ (midi().getCCForCommand (2), 16);
    EXPECT_EQ (row (1).ccBox.getText(), "-");
}

TEST_F (VLSettingsPanelTest, clearEmptiesEveryRowAndResetRestoresTheDefaults)
{
    click (panel().clearButton);
    for (int command = 0; command < VLGlobal::numMidiCommands; ++command)
        ASSERT_EQ (midi().getCCForCommand (command), VLMidiManager::none) << command;
    for (int command : { 0, 13, 40, 93 })
        EXPECT_EQ (row (command).ccBox.getText(), "-") << command;
    // Every one of the 128 controller numbers is checked, not just the ones shown in the rows.
    for (int cc = 0; cc < 128; ++cc)
        ASSERT_EQ (midi().getCommandIndexForCC (cc), VLMidiManager::none) << cc;

    click (panel().resetButton);
    for (int command = 0; command < VLGlobal::numMidiCommands; ++command)
        ASSERT_EQ (midi().getCCForCommand (command), 14 + command) << command;
    for (int command : { 0, 13, 40, 93 })
        EXPECT_EQ (row (command).ccBox.getText(), "CC" + juce::String (14 + command)) << command;
}

// "OMNI" takes control changes of every channel, "1" to "16" only that channel's.
TEST_F (VLSettingsPanelTest, theChannelBoxFiltersControlChanges)
{
    // The volume controller is looked up by command name, so this test does not rely on the
    // default mapping.
    const int volume = midi().getCCForCommand (commandNamed ("[1] Volume"));
    auto& track = manager().getTrack (0);
    const auto volumeAfter = [&] (int channel, int value) {
        send (channel, volume, value);
        return track.volume;
    };

    EXPECT_EQ (panel().channelBox.getText(), "OMNI");
    // A value of 0 on channel 5 still reaches the track under OMNI, giving volume 0; 127 gives
    // 100, as the later checks show.
    EXPECT_NEAR (volumeAfter (5, 0), 0.0, 1.0e-9);

    // Item index 1 selects channel 1: the value 127 on channel 2 leaves the volume at 0, while the
    // same value on channel 1 raises it to 100.
    ASSERT_TRUE (choose (panel().channelBox, 1));
    EXPECT_EQ (midi().getInputChannel(), 1);
    EXPECT_NEAR (volumeAfter (2, 127), 0.0, 1.0e-9);
    EXPECT_NEAR (volumeAfter (1, 127), 100.0, 1.0e-9);

    ASSERT_TRUE (choose (panel().channelBox, 16));
    EXPECT_EQ (panel().channelBox.getText(), "16");
    // Channel 1 is now ignored, so the volume stays at 100 until channel 16 sends 0.
    EXPECT_NEAR (volumeAfter (1, 0), 100.0, 1.0e-9);
    EXPECT_NEAR (volumeAfter (16, 0), 0.0, 1.0e-9);

    // Item index 0 is OMNI, stored as input channel 0, so channel 9 is accepted again.
    ASSERT_TRUE (choose (panel().channelBox, 0));
    EXPECT_EQ (midi().getInputChannel(), 0);
    EXPECT_NEAR (volumeAfter (9, 127), 100.0, 1.0e-9);
}

// Under the VST3 wrapper the plug-in MIDI output row is there, shows the MIDI manager's output
// a moment after the panel is made, cannot be operated and stores nothing.
TEST (VLSettingsPanelPluginOutput, isShownDisabledAndStoresNothing)
{
    // The wrapper type is set before the Rig builds its processor and reset straight after, so
    // processors made later do not see VST3.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    Rig rig;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    auto& manager = rig.processor->manager;

    // The panel is built on its own, without an editor, at the size the editor gives it.
    VLSettingsPanel panel (manager);
    panel.setSize (402, 685);
    ASSERT_NE (panel.pluginMidiOutputBox, nullptr);
    auto& box = *panel.pluginMidiOutputBox;
    EXPECT_EQ (panel.pluginMidiOutputLabel->getText(), "Plugin MIDI Output");
    EXPECT_FALSE (box.isEnabled());
    EXPECT_NEAR (box.getAlpha(), 0.5f, 0.01f);
    EXPECT_EQ (box.getNumItems(), 5);
    EXPECT_EQ (box.getItemText (4), "All");

    // Laid out between the channel and the mappings, a gap of 1 % of the height apart.
    EXPECT_EQ (panel.pluginMidiOutputLabel->getBounds(), juce::Rectangle<int> (34, 107, 334, 30));
    // The box ends at 137 + 30 = 167; a gap of 6 (1 % of 685, truncated) puts the mappings label
    // at 173.
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (34, 137, 334, 30));
    EXPECT_EQ (panel.mappingsLabel.getY(), 173);

    // The box has no selection at first and is filled later, so the test pumps messages until its
    // index matches the manager's output.
    EXPECT_EQ (box.getSelectedItemIndex(), -1);
    EXPECT_TRUE (pumpUntil ([&] { return box.getSelectedItemIndex() == manager.midiManager.getPluginMidiOutput(); }));

    // A synchronous selection change on the disabled box leaves the manager's output at 0.
    box.setSelectedItemIndex (3, juce::sendNotificationSync);
    EXPECT_EQ (manager.midiManager.getPluginMidiOutput(), 0);
}
