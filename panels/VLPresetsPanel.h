#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VLManager;

// The slide-in panel that names, saves, loads and removes presets and assigns fast slots.
class VLPresetsPanel : public juce::Component
{
public:
    // A close button whose icon sits well inside its bounds.
    class CloseButton : public juce::DrawableButton
    {
    public:
        CloseButton();
        juce::Rectangle<float> getImageBounds() const override;
    };

    explicit VLPresetsPanel (VLManager& manager);
    ~VLPresetsPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    VLManager& manager;
    std::unique_ptr<CloseButton> closeButton;
    std::unique_ptr<juce::ListBox> presetsList;
    std::unique_ptr<juce::TextEditor> nameEditor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLPresetsPanel)
};
