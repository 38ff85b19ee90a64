#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "VLDelayedCall.h"
#include "VLInsetImageButton.h"
#include "VLListRefresher.h"
#include "engine/VLMidiManager.h"
#include "look/VLComboBoxLAF.h"
#include "look/VLHeaderButtonLAF.h"
#include "look/VLMidiDevicesTabsLAF.h"
#include "look/VLMidiMappingComboLAF.h"
#include "look/VLTextButtonLAF.h"

class VLManager;
class VLStandaloneHolder;

// The slide-in panel of MIDI settings: the channel control changes are taken from and the
// controller of each of the 94 commands; in the standalone application also the audio device.
// Everything it shows lives in the running instance's MIDI manager and is not stored.
class VLSettingsPanel : public juce::Component, public juce::ComboBox::Listener, public VLMidiManager::Listener
{
public:
    // The header's close button, its icon inset by 30 % of its height.
    using CloseButton = VLInsetImageButton;

    // One row of the mapping list: the command's name and its controller box.
    class MidiMappingsListItem : public juce::Component
    {
    public:
        explicit MidiMappingsListItem (VLSettingsPanel& panel);
        ~MidiMappingsListItem() override;

        void paint (juce::Graphics&) override {}
        void resized() override;

        juce::Label commandLabel;
        juce::ComboBox ccBox;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiMappingsListItem)
    };

    class MidiMappingsListModel : public juce::ListBoxModel
    {
    public:
        explicit MidiMappingsListModel (VLSettingsPanel* owner) : panel (owner) {}

        int getNumRows() override { return VLGlobal::numMidiCommands; }
        void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
        juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;

        VLSettingsPanel* panel;
    };

    // The MIDI inputs of the standalone application, each row a device and a dot while it is
    // switched on; a click switches it.
    class MidiInputsListModel : public juce::ListBoxModel
    {
    public:
        MidiInputsListModel (VLSettingsPanel* owner, VLMidiManager* midi) : panel (owner), midiManager (midi) {}

        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
        void listBoxItemClicked (int row, const juce::MouseEvent&) override;

        VLSettingsPanel* panel;
        VLMidiManager* midiManager;
        // The inputs as last listed: the holder's (the system's) or, without a holder, the MIDI
        // manager's last scan.
        juce::Array<juce::MidiDeviceInfo> devices;
    };

    explicit VLSettingsPanel (VLManager& manager);
    ~VLSettingsPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void comboBoxChanged (juce::ComboBox* box) override;

    void midiInputsUpdated() override;
    void midiConnectionsUpdated() override;

    // [message thread] Refills the audio-device list (standalone application only).
    void updateAudioDevices();
    // [message thread] Selects the item of the device that plays, or none, the box then saying
    // "No device open" (a device that stopped is not open), so that a click on any item chooses it.
    void showOpenAudioDevice();

    // Whether this build shows the plug-in MIDI output row (laid out and kept in step).
    bool showsPluginMidiOutput() const;

    VLTextButtonLAF textButtonLAF;
    VLComboBoxLAF comboBoxLAF;
    VLMidiMappingComboLAF midiMappingComboLAF;
    VLHeaderButtonLAF headerButtonLAF;
    VLMidiDevicesTabsLAF midiDevicesTabsLAF;
    MidiMappingsListModel mappingsModel { this };
    VLManager& manager;
    VLMidiManager* midiManager;

    CloseButton closeButton { "close", 0.3f, VLImages::images().close, VLImages::images().closeDown };
    juce::Label titleLabel;
    std::unique_ptr<juce::Label> pluginMidiOutputLabel;
    std::unique_ptr<juce::ComboBox> pluginMidiOutputBox;
    juce::Label channelLabel;
    juce::ComboBox channelBox;
    juce::Label mappingsLabel;
    juce::ListBox mappingsList;
    juce::TextButton resetButton;
    juce::TextButton clearButton;

    // Handed over by the standalone holder; empty in the plug-in.
    VLStandaloneHolder* standaloneHolder = nullptr;
    juce::AudioDeviceManager* deviceManager = nullptr;
    std::unique_ptr<juce::Label> audioDeviceLabel;
    std::unique_ptr<juce::ComboBox> audioDeviceBox;
    juce::StringArray deviceTypeNames;
    std::unique_ptr<MidiInputsListModel> midiInputsModel;
    std::unique_ptr<juce::ListBox> midiInputsList;
    std::unique_ptr<juce::TabbedComponent> midiDeviceTabs;
    // Ids of the audio-device box: the devices of type k are k * stride + 1 + i, so id / stride
    // gives back k. The stride grows past 48 only when a type lists 48 devices or more, so that
    // no device's id reaches into the next type's.
    int deviceIdStride = 48;

private:
    bool isStandalone() const;
    void createPluginMidiOutputRow();
    void createStandaloneRows();
    // Selects the MIDI manager's values in the channel and plug-in output boxes.
    void showMidiManagerValues();
    void audioDeviceChosen();

    VLListRefresher mappingsRefresher { mappingsList };
    VLDelayedCall pluginOutputShown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSettingsPanel)
};
