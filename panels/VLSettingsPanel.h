#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

class VLManager;
class VLStandaloneHolder;

// The slide-in panel of MIDI settings (and, in the standalone application, the devices).
class VLSettingsPanel : public juce::Component
{
public:
    // A close button whose icon sits well inside its bounds.
    class CloseButton : public juce::DrawableButton
    {
    public:
        CloseButton();
        juce::Rectangle<float> getImageBounds() const override;
    };

    explicit VLSettingsPanel (VLManager& manager);
    ~VLSettingsPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // [message thread] Refills the audio-device list (standalone application only).
    void updateAudioDevices();

    VLManager& manager;
    CloseButton closeButton;

    // Handed over by the standalone holder; empty in the plug-in.
    VLStandaloneHolder* standaloneHolder = nullptr;
    juce::AudioDeviceManager* deviceManager = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSettingsPanel)
};
