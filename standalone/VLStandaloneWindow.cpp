#include "VLStandaloneWindow.h"

#include "VLStandaloneHolder.h"

VLStandaloneWindow::VLStandaloneWindow()
    : juce::DocumentWindow ("Korvanti", juce::Colour (0xff282f3e),
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, true)
{
}

VLStandaloneWindow::~VLStandaloneWindow()
{
    // The editor belongs to the holder; the window only shows it.
    clearContentComponent();
    holder.reset();
}

void VLStandaloneWindow::showEditor (juce::Component& editor)
{
    // The title bar is drawn by the look the editor makes the default.
    setUsingNativeTitleBar (false);
    setContentNonOwned (&editor, true);
}

void VLStandaloneWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void VLStandaloneWindow::resized()
{
    juce::DocumentWindow::resized();

    auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (getContentComponent());
    if (editor == nullptr || editor->getConstrainer() == nullptr)
        return;

    // A window manager may give the window any shape (snapping it, tiling), but the editor's
    // layout holds only at 4:3: it takes the largest size its constrainer allows within the
    // window, centred on the window's background, and the window then follows it back to 4:3
    // where the window manager lets it. A size within a pixel of 4:3 is how the editor's own
    // resizing rounds, and stays as it is.
    const auto area = editor->getBounds();
    if (area.isEmpty() || std::abs (area.getWidth() * 3 - area.getHeight() * 4) < 4)
        return;

    // Stretching the bottom edge alone fits the width to the height, the right edge alone the
    // height to the width: the side that is too long gives way.
    const bool tooWide = area.getWidth() * 3 > area.getHeight() * 4;
    auto fitted = area;
    editor->getConstrainer()->checkBounds (fitted, area, {}, false, false, tooWide, ! tooWide);
    editor->setBounds (area.withSizeKeepingCentre (fitted.getWidth(), fitted.getHeight()));
}
