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

void VLStandaloneWindow::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
