#pragma once

#include <functional>
#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "look/VLTextButtonLAF.h"

class VLManager;

// The tempo entry that slides down from behind the header: a text field and "Set". It asks the
// editor to close it by clicking its invisible close button.
class VLTempoPanel : public juce::Component
{
public:
    explicit VLTempoPanel (VLManager& manager);
    ~VLTempoPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Called with the typed tempo; set by the editor. Text that holds no finite number calls nothing.
    std::function<void (double)> onTempoEntered;

    // The finite number the text starts with after any spaces ("130bpm" holds 130), or nothing.
    static std::optional<double> typedTempo (const juce::String& text);

    VLManager& manager;
    std::unique_ptr<juce::TextEditor> tempoEditor;
    std::unique_ptr<juce::TextButton> setButton;
    std::unique_ptr<juce::DrawableButton> closeButton;
    VLTextButtonLAF textButtonLAF;

private:
    void setClicked();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLTempoPanel)
};
