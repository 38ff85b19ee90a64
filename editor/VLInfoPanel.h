#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The about panel that slides down from behind the header: version, credits and the maker's
// web address. A click anywhere but on the address closes it.
class VLInfoPanel : public juce::Component
{
public:
    // Covers the whole panel and draws nothing: its click asks the editor to close the panel.
    class TransparentButton : public juce::Button
    {
    public:
        TransparentButton();
        ~TransparentButton() override;
        void paintButton (juce::Graphics&, bool, bool) override;
    };

    VLInfoPanel();
    ~VLInfoPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::unique_ptr<TransparentButton> transparentButton;
    std::unique_ptr<juce::HyperlinkButton> linkButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLInfoPanel)
};
