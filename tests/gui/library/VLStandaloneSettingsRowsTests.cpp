// The settings panel's standalone rows on a real holder with a real device manager, over
// device types and MIDI inputs of the test's own.
#include "gui/library/VLLibraryTestSupport.h"
#include "support/VLTestDevices.h"

#include "look/VLColours.h"
#include "standalone/VLStandaloneHolder.h"

using namespace VLTest;
using namespace VLTest::Library;

namespace
{
    class VLStandaloneSettingsRows : public ::testing::Test
    {
    protected:
        void start (const std::vector<std::pair<juce::String, juce::StringArray>>& types)
        {
            VLStandaloneHolder::Devices devices;
            deviceTypes.clear();
            for (const auto& [name, outputs] : types)
            {
                devices.audioTypes.push_back (makeTestDeviceType (name, outputs));
                deviceTypes.push_back (static_cast<TestAudioDeviceType*> (devices.audioTypes.back().get()));
            }

            auto inputs = std::make_unique<TestMidiInputs>();
            inputs->available = { juce::MidiDeviceInfo ("Keys", "id-keys"), juce::MidiDeviceInfo ("Pads", "id-pads"),
                                  juce::MidiDeviceInfo ("Knobs", "id-knobs") };
            midi = inputs.get();
            devices.midiInputs = std::move (inputs);

            holder = std::make_unique<VLStandaloneHolder> (std::move (devices));
            auto& e = editor();
            e.setTopLeftPosition (0, 0);
            e.addToDesktop (0);
            e.setVisible (true);
            e.toFront (true);
            pumpUntilOrEnd ([&] { return e.isShowing() && e.getPeer() != nullptr; }, "the editor's window");
            pumpUntil ([&] { return e.getPeer()->isFocused(); }, 2000);
        }

        void TearDown() override { holder.reset(); }

        VLEditor& editor() { return *holder->editor; }
        VLSettingsPanel& panel() { return *editor().settingsPanel; }
        juce::ComboBox& box() { return *panel().audioDeviceBox; }

        void openSettings()
        {
            click (*editor().headerPanel->settingsButton);
            finishAnimations();
            ASSERT_EQ (editor().currentExtraPanel, VLEditor::ExtraPanel::settings);
        }

        juce::String openDevice()
        {
            const auto* device = holder->deviceManager.getCurrentAudioDevice();
            return device != nullptr ? device->getTypeName() + "/" + device->getName() : juce::String ("(none)");
        }

        std::unique_ptr<VLStandaloneHolder> holder;
        // Owned by the holder's device manager.
        std::vector<TestAudioDeviceType*> deviceTypes;
        TestMidiInputs* midi = nullptr;
    };

    juce::StringArray numbered (const juce::String& prefix, int count)
    {
        juce::StringArray names;
        for (int i = 0; i < count; ++i)
            names.add (prefix + juce::String (i).paddedLeft ('0', 2));
        return names;
    }
}

TEST_F (VLStandaloneSettingsRows, layoutAt1024x768)
{
    start ({ { "Test A", { "Alpha" } } });
    openSettings();
    auto& p = panel();
    EXPECT_EQ (p.pluginMidiOutputBox, nullptr);
    EXPECT_EQ (p.audioDeviceLabel->getBounds(), juce::Rectangle<int> (34, 41, 334, 30));
    EXPECT_EQ (p.audioDeviceBox->getBounds(), juce::Rectangle<int> (34, 71, 334, 30));
    EXPECT_EQ (p.channelLabel.getBounds(), juce::Rectangle<int> (34, 107, 334, 30));
    EXPECT_EQ (p.channelBox.getBounds(), juce::Rectangle<int> (34, 137, 334, 30));
    EXPECT_EQ (p.midiDeviceTabs->getBounds(), juce::Rectangle<int> (34, 180, 334, 143));
    EXPECT_EQ (p.midiDeviceTabs->getTabBarDepth(), 30);
    EXPECT_EQ (p.midiDeviceTabs->getTabbedButtonBar().getTabButton (0)->getButtonText(), "MIDI Inputs");
    EXPECT_EQ (p.midiInputsList->getRowHeight(), p.midiInputsList->getHeight() / 4);
    EXPECT_EQ (p.mappingsLabel.getBounds(), juce::Rectangle<int> (34, 329, 334, 34));
    EXPECT_EQ (p.mappingsList.getBounds(), juce::Rectangle<int> (34, 363, 334, 309));
}

// Two types: the second type's first device has the id 49; choosing it makes its type current.
TEST_F (VLStandaloneSettingsRows, theDeviceBoxListsEveryTypeAndOpensTheChosenDevice)
{
    start ({ { "Test A", { "Alpha", "Beta" } }, { "Test B", { "Gamma" } } });
    ASSERT_EQ (openDevice(), "Test A/Alpha");
    openSettings();

    EXPECT_EQ (panel().deviceTypeNames, juce::StringArray ("Test A", "Test B"));
    ASSERT_EQ (box().getNumItems(), 3);
    EXPECT_EQ (box().getItemId (0), 1);
    EXPECT_EQ (box().getItemId (1), 2);
    EXPECT_EQ (box().getItemId (2), 49);
    EXPECT_EQ (box().getText(), "Alpha");

    ASSERT_TRUE (choose (box(), 2));
    EXPECT_EQ (openDevice(), "Test B/Gamma");
    EXPECT_EQ (holder->deviceManager.getCurrentAudioDeviceType(), "Test B");

    // Reopened, the box is filled anew and shows the open device.
    click (panel().closeButton);
    finishAnimations();
    openSettings();
    EXPECT_EQ (box().getText(), "Gamma");
    EXPECT_EQ (box().getSelectedId(), 49);
}

// Fault: ids of 48 per type let a type's 48th device and beyond take the next type's ids.
TEST_F (VLStandaloneSettingsRows, deviceIdsOfAManyDeviceTypeStayWithinItsType)
{
    start ({ { "Many", numbered ("Device ", 55) }, { "Few", { "Gamma", "Delta" } } });
    openSettings();

    ASSERT_EQ (box().getNumItems(), 57);
    juce::Array<int> ids;
    for (int i = 0; i < box().getNumItems(); ++i)
    {
        const int id = box().getItemId (i);
        EXPECT_FALSE (ids.contains (id)) << id;
        ids.add (id);
        EXPECT_EQ (panel().deviceTypeNames[id / panel().deviceIdStride], i < 55 ? "Many" : "Few") << box().getItemText (i);
    }

    // The menu of 57 devices is taller than the screen and scrolls; the choice is made as the
    // menu's callback makes it (the gesture itself is tested above).
    const auto pick = [&] (int i) { box().setSelectedItemIndex (i, juce::sendNotificationSync); };
    pick (56);
    EXPECT_EQ (openDevice(), "Few/Delta");

    for (int i : { 47, 48, 54 })
    {
        pick (i);
        EXPECT_EQ (openDevice(), "Many/Device " + juce::String (i).paddedLeft ('0', 2)) << i;
    }
}

// Fault: with no device open, Play showed "Stop" while nothing moved and the device box showed
// nothing. Play stays off and the box says no device is open, whether there was none at the
// start or the open one went; once one is chosen and opens, Play plays.
TEST_F (VLStandaloneSettingsRows, withNoDeviceOpenPlayStaysOffUntilOneOpens)
{
    struct Case
    {
        const char* what;
        juce::StringArray atStart;
    };

    for (const auto& c : { Case { "none at the start", {} }, Case { "the open one closed", { "Alpha" } } })
    {
        SCOPED_TRACE (c.what);
        start ({ { "Test A", c.atStart } });

        if (c.atStart.isEmpty())
            deviceTypes[0]->plugIn ("Alpha"); // listed from now on, but not open
        else
            holder->deviceManager.closeAudioDevice();

        ASSERT_EQ (openDevice(), "(none)");
        auto& toggle = *editor().bottomPanel->transportToggle;

        click (toggle);
        pumpFor (100);
        EXPECT_FALSE (holder->playhead.isPlaying());
        EXPECT_FALSE (toggle.getToggleState());
        EXPECT_EQ (toggle.getButtonText(), "Play");

        openSettings();
        EXPECT_EQ (box().getSelectedId(), 0);
        EXPECT_EQ (box().getText(), "");
        EXPECT_EQ (box().getTextWhenNothingSelected(), "No device open");
        {
            // Drawn where a device's name shows, not at the box's corner.
            const auto image = box().createComponentSnapshot (box().getLocalBounds(), true, 1.0f);
            const auto& label = *box().getChildComponent (0);
            int leftmost = image.getWidth();
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < leftmost; ++x)
                    if (image.getPixelAt (x, y) == VLColours::greyText)
                        leftmost = x;
            EXPECT_LT (leftmost, label.getRight()) << "the text is drawn";
            EXPECT_GE (leftmost, label.getX());
        }

        ASSERT_TRUE (choose (box(), 0));
        EXPECT_EQ (openDevice(), "Test A/Alpha");
        EXPECT_EQ (box().getText(), "Alpha");
        click (panel().closeButton);
        finishAnimations();

        click (toggle);
        EXPECT_TRUE (holder->playhead.isPlaying());
        EXPECT_EQ (toggle.getButtonText(), "Stop");
        EXPECT_TRUE (pumpUntil ([&] { return holder->processor->playhead.isPlaying.load(); }, 20000)) << "the engine plays";

        holder.reset();
    }
}

// Clicking an input twice switches it on and off through the holder; the dot follows.
TEST_F (VLStandaloneSettingsRows, midiInputRowsSwitchTheirDevice)
{
    start ({ { "Test A", { "Alpha" } } });
    openSettings();
    auto& list = *panel().midiInputsList;
    ASSERT_EQ (list.getModel()->getNumRows(), 3);

    const auto dotShown = [&] (int row) {
        const auto area = list.getRowPosition (row, true);
        const auto image = list.createComponentSnapshot (area);
        const int h = area.getHeight();
        return image.getPixelAt ((int) (0.8f * (float) h), h / 2) == VLColours::gradientRight;
    };

    EXPECT_FALSE (dotShown (1));
    const auto row1 = list.getRowPosition (1, true).getCentre().toFloat();
    click (list, row1);
    EXPECT_TRUE (holder->isMidiInputEnabled ("id-pads"));
    EXPECT_EQ (midi->enabled, std::set<juce::String> { "id-pads" });
    EXPECT_TRUE (dotShown (1));
    EXPECT_FALSE (dotShown (0));

    click (list, row1);
    EXPECT_TRUE (midi->enabled.empty());
    EXPECT_FALSE (dotShown (1));

    // A device plugged in shows once the list is told.
    midi->available.add (juce::MidiDeviceInfo ("Drums", "id-drums"));
    panel().midiInputsUpdated();
    EXPECT_EQ (list.getModel()->getNumRows(), 4);
}
