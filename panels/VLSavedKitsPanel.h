#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VLManager;

// "SAVED KITS": the stored kits; a double-click loads one. Shown in place over the editor.
class VLSavedKitsPanel : public juce::Component
{
public:
    explicit VLSavedKitsPanel (VLManager& manager);
    ~VLSavedKitsPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The rounded body both kit panels cast their shadow from, in the parent's coordinates.
    static juce::Path kitPanelOutline (juce::Rectangle<int> bounds);

    juce::ListBox kitsList;
    std::unique_ptr<juce::DrawableButton> closeButton;
    VLManager& manager;
    juce::Path outline;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSavedKitsPanel)
};
