/*
 * Builds a text button with two arrow buttons laid over its left end and right part, whose clicks
 * run onPrevious and onNext when they are set. A press starts a one-second timer through
 * buttonStateChanged. If the timer fires, onLongPress runs and the button leaves the down state,
 * so the release is no click. Dragging off the button does the same through pressAbandoned.
 * Dropped files go to onFileDropped, and dragOver tints the pill while files hover.
 */
#include "VLSampleButton.h"

#include "look/VLLook.h"

VLSampleButton::VLSampleButton()
    : previousButton ({}, juce::DrawableButton::ImageFitted),
      nextButton ({}, juce::DrawableButton::ImageFitted)
{
    const auto& images = VLImages::images();

    previousButton.setImages (images.leftInactive.get(), nullptr, images.leftActive.get());
    nextButton.setImages (images.rightInactive.get(), nullptr, images.rightActive.get());

    for (auto* arrow : { &previousButton, &nextButton })
    {
        arrow->setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
        addAndMakeVisible (*arrow);
    }

    // The callbacks are read at click time, so they may be assigned after construction or left
    // empty.
    previousButton.onClick = [this] { if (onPrevious) onPrevious(); };
    nextButton.onClick = [this] { if (onNext) onNext(); };
}

VLSampleButton::~VLSampleButton() = default;

void VLSampleButton::setSampleName (const juce::String& name)
{
    // Example: a 20-character name shows its first 12 characters and "..", while a 13-character
    // name shows in full.
    setButtonText (isCut (name) ? name.substring (0, 12) + ".." : name);
}

//==============================================================================
void VLSampleButton::paintButton (juce::Graphics& g, bool, bool down)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    // While pressed or under a file drag, the pill turns the selected colour at half alpha.
    g.setColour ((down || dragOver) ? VLColours::selectedControl.withAlpha ((juce::uint8) 0x80)
                                    : VLColours::controlBackground);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, h * 0.5f);

    // The plus sign at the right end.
    const auto a = juce::jmin (w, h), e = h * 0.39f;
    // The plus sits in the rightmost square of side min(w, h), inset by 39% of the height, and
    // jmax keeps it from getting a negative size.
    const juce::Rectangle<float> plus (w - a + e, e, juce::jmax (0.0f, a - 2.0f * e), juce::jmax (0.0f, h - 2.0f * e));
    // A half-thickness of at least 0.5 keeps each bar of the plus at least one pixel wide.
    const auto s = juce::jmax (0.5f, h * 0.03f);
    g.setColour (VLColours::gradientRight);
    g.fillRect (plus.getCentreX() - s, plus.getY(), 2.0f * s, plus.getHeight());
    g.fillRect (plus.getX(), plus.getCentreY() - s, plus.getWidth(), 2.0f * s);

    // The text runs from just past the left arrow to two heights before the right end, clear of
    // the plus.
    const auto left = (int) (w * 0.03f + h);
    const auto right = (int) w - (int) (2.0f * h);
    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold (h * 0.43f, 0.1f));
    g.drawFittedText (getButtonText(), left, 0, juce::jmax (0, right - left), getHeight(),
                      juce::Justification::centredLeft, 1, 0.8f);
}

void VLSampleButton::resized()
{
    const int w = getWidth(), h = getHeight();
    // b is the width left of the plus's square. The left arrow takes up to one height of it, and
    // the right arrow starts at 73% of the width. Example: w 200, h 30 gives the left arrow at 0
    // and the right at 146, each 30 wide.
    const int b = juce::jmax (0, w - h);
    const int a = juce::jmin (h, b);

    previousButton.setBounds (0, 0, a, h);
    nextButton.setBounds ((int) ((float) w * 73.0f / 100.0f), 0, juce::jmin (h, b - a), h);

    for (auto* arrow : { &previousButton, &nextButton })
    {
        arrow->setEdgeIndent ((int) ((float) h * 33.0f / 100.0f));
        arrow->resized();
        arrow->repaint();
    }
}

//==============================================================================
void VLSampleButton::mouseDown (const juce::MouseEvent& e)
{
    // Each press starts clean, so an earlier abandoned press cannot carry over.
    pressAbandoned = false;
    juce::TextButton::mouseDown (e);
}

void VLSampleButton::mouseDrag (const juce::MouseEvent& e)
{
    // Once the pointer has left the button (onto its arrows too), coming back does not make
    // the press a click again.
    if (! pressAbandoned && ! isMouseOver())
        pressAbandoned = true;

    // Skipping the base drag handler keeps it from putting the button back into the down state
    // when the pointer returns.
    if (pressAbandoned)
        setState (isMouseOver() ? buttonOver : buttonNormal);
    else
        juce::TextButton::mouseDrag (e);
}

void VLSampleButton::buttonStateChanged()
{
    // Leaving the down state in any way stops the timer, so only an unbroken hold of longPressMs
    // fires it.
    if (getState() == buttonDown)
        startTimer (longPressMs);
    else
        stopTimer();
}

void VLSampleButton::timerCallback()
{
    // The flag is set first, so a drag later in this same press keeps the button out of the down
    // state.
    pressAbandoned = true;

    if (onLongPress)
        onLongPress();

    // Out of the down state, so the release that follows is no click.
    setState (buttonOver);
}

//==============================================================================
bool VLSampleButton::isInterestedInFileDrag (const juce::StringArray&)
{
    // Every file drag is accepted; no check of type is made here.
    return true;
}

void VLSampleButton::filesDropped (const juce::StringArray& files, int, int)
{
    // Only the first file is used, and an empty or relative path is passed on as a default File.
    const auto path = files.isEmpty() ? juce::String() : files[0];

    if (onFileDropped)
        onFileDropped (juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File());

    // The tint is cleared after the drop as well as on exit.
    dragOver = false;
    repaint();
}

void VLSampleButton::fileDragEnter (const juce::StringArray&, int, int)
{
    dragOver = true;
    repaint();
}

void VLSampleButton::fileDragExit (const juce::StringArray&)
{
    dragOver = false;
    repaint();
}
