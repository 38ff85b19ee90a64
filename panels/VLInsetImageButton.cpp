/*
 * An image button that fits its drawable into its own bounds, shrunk by insetShare times the
 * height on every side and centred. It takes a normal image and a pressed image, with no hover
 * image.
 */
#include "VLInsetImageButton.h"

VLInsetImageButton::VLInsetImageButton (const juce::String& name, float share, const VLImages::Ptr& normal,
                                        const VLImages::Ptr& down)
    : juce::DrawableButton (name, juce::DrawableButton::ImageFitted), insetShare (share)
{
    setImages (normal.get(), nullptr, down.get());
}

juce::Rectangle<float> VLInsetImageButton::getImageBounds() const
{
    const auto inset = (float) getHeight() * insetShare;
    // Example: a 100 x 40 button with a share of 0.25 gets an inset of 10, leaving an 80 x 20
    // image in the centre. jmax keeps a small button from getting a negative size.
    return getLocalBounds().toFloat().withSizeKeepingCentre (juce::jmax (0.0f, (float) getWidth() - 2.0f * inset),
                                                              juce::jmax (0.0f, (float) getHeight() - 2.0f * inset));
}
