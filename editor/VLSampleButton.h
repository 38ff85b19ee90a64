#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

// One track's sample button: shows the sample's name, opens the samples panel when clicked
// (the editor listens), takes dropped audio files, steps to the previous or next file of the
// sample's folder with its two arrows, and clears the sample when held down for a second.
// A press that leaves the button or runs into the long press ends without a click.
class VLSampleButton : public juce::TextButton, public juce::FileDragAndDropTarget, private juce::Timer
{
public:
    VLSampleButton();
    ~VLSampleButton() override;

    // Names of this many characters or more are shown cut to 12 and "..".
    static constexpr int cutLength = 14;
    static constexpr int longPressMs = 1000;

    // Shows the name, cut when too long.
    void setSampleName (const juce::String& name);
    static bool isCut (const juce::String& name) { return name.length() >= cutLength; }

    // The button draws itself entirely; no look draws it.
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void resized() override;
    void buttonStateChanged() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;

    std::function<void (juce::File)> onFileDropped;
    std::function<void()> onLongPress;
    std::function<void()> onPrevious;
    std::function<void()> onNext;
    bool dragOver = false;
    juce::DrawableButton previousButton, nextButton;

private:
    void timerCallback() override;

    // The current press has left the button or run into the long press: its release is no click.
    bool pressAbandoned = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSampleButton)
};
