#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The kit box of the control panel: "Save Kit" and "Load Kit". The editor gives both buttons
// their actions.
class VLSaveLoadKit : public juce::Component
{
public:
    VLSaveLoadKit();
    ~VLSaveLoadKit() override;

    void resized() override;

    std::unique_ptr<juce::TextButton> loadKitButton;
    std::unique_ptr<juce::TextButton> saveKitButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSaveLoadKit)
};
