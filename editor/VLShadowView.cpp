/*
 * Draws a drop shadow of a path into an image that covers only the shadow's reach, shown by a
 * child image view that ignores clicks. setPath records the outline and takes the view's current
 * bounds as the scale basis. render redraws when the size changes or the view is shown, scaling
 * outline, radius and offset by the ratio of the current size to the basis size. It skips the work
 * when the bounds match the last render.
 */
#include "VLShadowView.h"

VLShadowView::VLShadowView()
{
    setInterceptsMouseClicks (false, false);
    shadow.colour = juce::Colour (0x66000000);
    imageView = std::make_unique<juce::ImageComponent>();
    imageView->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*imageView);
}

VLShadowView::~VLShadowView() = default;

void VLShadowView::setPath (const juce::Path& path)
{
    outline = path;
    basis = getLocalBounds();
    // Clearing renderedFor forces render to draw again, even at an unchanged size.
    renderedFor = {};
    render();
}

void VLShadowView::resized()
{
    render();
}

void VLShadowView::visibilityChanged()
{
    render();
}

void VLShadowView::render()
{
    // A hidden view skips drawing, and visibilityChanged calls render again once the view is
    // shown.
    if (! isVisible() || getLocalBounds() == renderedFor)
        return;

    renderedFor = getLocalBounds();
    shadowImage = {};

    // A path made only of move-to elements encloses nothing, so no image is made for it.
    const bool drawsSomething = [this]
    {
        for (juce::Path::Iterator i (outline); i.next();)
            if (i.elementType != juce::Path::Iterator::startNewSubPath)
                return true;
        return false;
    }();

    if (drawsSomething && ! basis.isEmpty() && ! renderedFor.isEmpty())
    {
        const auto sx = (float) getWidth() / (float) basis.getWidth();
        const auto sy = (float) getHeight() / (float) basis.getHeight();
        juce::Path scaled (outline);
        scaled.applyTransform (juce::AffineTransform::scale (sx, sy));

        // For example, with a basis 400 wide, a view 800 wide and sy of 2, a radius of 10 becomes
        // 20; the radius never drops below 1.
        juce::DropShadow scaledShadow (shadow.colour, juce::jmax (1, juce::roundToInt ((float) shadow.radius * sy)),
                                       { juce::roundToInt ((float) shadow.offset.x * sx),
                                         juce::roundToInt ((float) shadow.offset.y * sy) });

        // The image spans the scaled path's bounds, moved by the offset and grown by the blur
        // radius plus one pixel, then clipped to the view.
        const auto area = (scaled.getBounds().getSmallestIntegerContainer() + scaledShadow.offset)
                              .expanded (scaledShadow.radius + 1)
                              .getIntersection (getLocalBounds());

        if (! area.isEmpty())
        {
            shadowImage = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
            juce::Graphics g (shadowImage);
            // Shifts drawing so that the top-left of area lands at the image's origin.
            g.setOrigin (-area.getPosition());
            scaledShadow.drawForPath (g, scaled);
        }

        imageView->setBounds (area);
    }

    imageView->setImage (shadowImage, juce::RectanglePlacement::stretchToFit);
    // With no image (nothing to draw, or an empty area), the child stays hidden.
    imageView->setVisible (shadowImage.isValid());
    repaint();
}
