#pragma once

#include <array>
#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

class VLManager;

// The sample browser beside the control panel: load, import or clear the sample of one track.
class VLSamplesPanel : public juce::Component
{
public:
    // An image button whose icon sits well inside its bounds.
    class PanelButton : public juce::DrawableButton
    {
    public:
        PanelButton();
        juce::Rectangle<float> getImageBounds() const override;
    };

    explicit VLSamplesPanel (VLManager& manager);
    ~VLSamplesPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Vertical centre of each track's sample button in this panel's coordinates (editor layout).
    std::array<int, 4> sampleButtonCentres {};
    // Called with the file name (without extension) when an import fails; set by the editor.
    std::function<void (juce::String)> onImportError;

    VLManager& manager;
    uint8_t trackIndex = 0;
    std::unique_ptr<juce::TabbedComponent> tabs;
    std::unique_ptr<juce::ListBox> samplesList;
    std::unique_ptr<PanelButton> closeButton;
    std::unique_ptr<PanelButton> backButton;
    // The panel's rounded body in the editor's coordinates, for its shadow.
    juce::Path outline;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSamplesPanel)
};
