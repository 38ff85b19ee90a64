#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The modal message box that reports a sample that could not be loaded or imported, a
// change of the presets or kits that could not be written, or a damaged presets or kits file
// that was moved aside. It covers its parent at every size; only the centred box is drawn, the
// editor's pop-up mask darkens the rest.
class VLPopupView : public juce::Component
{
public:
    enum Message
    {
        sampleLoadFailed = 0,
        sampleImportFailed = 1,
        saveFailed = 2,
        damagedFileKept = 3
    };

    VLPopupView (juce::Component* parent, Message message, const juce::String& text);
    ~VLPopupView() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentSizeChanged() override;
    // The pop-up holds the editor it covers, not the frame around it in the same window (the
    // application's title bar): its close button still quits, which closes the pop-up first.
    bool canModalEventBeSentToComponent (const juce::Component* target) override;

    juce::Component* parent;
    Message message;
    std::unique_ptr<juce::TextButton> okButton;
    std::unique_ptr<juce::Label> messageLabel;

private:
    // The whole message; the label shows it with its end cut to what the label's size holds.
    juce::String fullText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLPopupView)
};
