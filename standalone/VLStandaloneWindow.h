#pragma once

#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

class VLStandaloneHolder;

// The standalone application's one window: it shows the holder's editor and follows its size
// (1024 x 768, or 820 x 615 collapsed). Given another shape from outside, it keeps the editor
// 4:3, the largest that fits, centred.
class VLStandaloneWindow : public juce::DocumentWindow
{
public:
    VLStandaloneWindow();
    ~VLStandaloneWindow() override;

    // Shows the editor, which the window does not own, under a title bar the editor's look
    // draws, and follows the editor's size whenever it changes.
    void showEditor (juce::Component& editor);

    // Asks the application to quit, as the system's own quit does.
    void closeButtonPressed() override;
    void resized() override;

    // Deleted before the window itself.
    std::unique_ptr<VLStandaloneHolder> holder;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLStandaloneWindow)
};
