/*
 * Draws the grip icon and, on a press, starts a drag that carries the grip's component ID and a
 * half-transparent picture of its row. The picture is built from the row's cells, its track's
 * steps and the sequence length. So row must be set before the first press: mouseDown checks it,
 * but createDragImage does not.
 */
#include "VLDragButton.h"

#include "VLTrackView.h"
#include "look/VLLook.h"

VLDragButton::VLDragButton() = default;

VLDragButton::~VLDragButton() = default;

juce::Image VLDragButton::createDragImage() const
{
    const int width = row->getWidth(), height = row->getHeight();
    // The image is one and a half times the row's width and at least 1 x 1 pixel, so a row not yet
    // sized still gives a valid image; a row 200 wide gives 300.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, (int) ((float) width * 1.5f)), juce::jmax (1, height), true);

    {
        // The Graphics lives only inside this block, so its drawing is finished before
        // multiplyAllAlphas changes the pixels.
        juce::Graphics g (image);

        // Stops at the shorter of the sequence length and maxSteps, so the cells index never runs
        // past the track's steps.
        for (int j = 0; j < row->manager.sequenceLength && j < VLTrack::maxSteps; ++j)
        {
            const auto& cell = *row->cells[(size_t) j];
            auto colour = row->track->getStep ((uint8_t) j).active ? VLColours::gradientRight : VLColours::sequencerInactiveStep;

            if (! cell.inRange)
                colour = colour.darker (0.9f);

            const auto bounds = cell.getBounds().toFloat();
            g.setColour (colour);
            // Each dot is a circle as wide as its cell, centred vertically: a cell 10 wide and 20
            // high gets its circle 5 below the cell's top.
            g.fillEllipse (bounds.getX(), bounds.getY() + (bounds.getHeight() - bounds.getWidth()) / 2.0f,
                           bounds.getWidth(), bounds.getWidth());
        }

        g.setColour (VLColours::whiteText);
        g.setFont (VLFonts::wavehausBold ((float) height * 0.55f, 0.1f));
        g.drawFittedText (juce::String (row->track->index + 1), 0, 0, width, height, juce::Justification::centred, 1);
    }

    image.multiplyAllAlphas (0.5f);
    return image;
}

void VLDragButton::mouseDown (const juce::MouseEvent& e)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);

    if (container == nullptr || row == nullptr)
        return;

    // The picture first covers the row exactly, then follows the pointer.
    const auto offset = row->getScreenPosition() - e.getScreenPosition();
    // The offset puts the picture's top-left on the row's top-left. The false keeps the drag
    // inside this window's drag container.
    container->startDragging (getComponentID(), this, juce::ScaledImage (createDragImage()), false, &offset, nullptr);
}

void VLDragButton::paint (juce::Graphics& g)
{
    // Leaves 30% of the width as a margin on each side: a grip 20 wide draws its icon 6 in from
    // every edge.
    const auto inset = 30.0f * (float) getWidth() * 0.01f;
    VLImages::images().drag->drawWithin (g, getLocalBounds().toFloat().reduced (inset),
                                         juce::RectanglePlacement::onlyReduceInSize, 1.0f);
}
