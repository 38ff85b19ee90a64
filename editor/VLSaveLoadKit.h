#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "look/VLSaveLoadKitButtonLAF.h"

// The kit box of the control panel: "Save Kit" and "Load Kit" on one pill with a divider.
// The editor gives both buttons their actions; the box itself reacts to nothing.
class VLSaveLoadKit : public juce::Component
{
public:
    VLSaveLoadKit();
    ~VLSaveLoadKit() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<juce::TextButton> loadKitButton;
    std::unique_ptr<juce::TextButton> saveKitButton;
    VLSaveLoadKitButtonLAF buttonLAF;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSaveLoadKit)
};
