/*
 * Paints one sequencer cell from a copy of its step, in the look the row sets through the public
 * mode, inRange and playing fields before repainting it, and formats step values as the text
 * written on the cells. Painting only reads the step.
 */
#include "VLTrackStepView.h"

#include "engine/VLGlobal.h"
#include "look/VLLook.h"

VLTrackStepView::VLTrackStepView (const VLTrack& t, uint8_t i) : track (t), index (i)
{
}

VLTrackStepView::~VLTrackStepView() = default;

juce::String VLTrackStepView::valueText (const VLTrack::Step& s, VLSequencerMode mode)
{
    // Steps mode has no value to write; every other mode formats that aspect's value from the
    // step.
    return mode == VLSequencerMode::steps ? juce::String() : valueText (mode, s.get (mode));
}

juce::String VLTrackStepView::valueText (VLSequencerMode aspect, int value)
{
    switch (aspect)
    {
        // Clamped to 0..maxDensity so a stored count out of range never reads past densityValues.
        case VLSequencerMode::density: return juce::String (VLGlobal::densityValues[juce::jlimit (0, VLGlobal::maxDensity, value)]);
        // Only notes 0..127 get a name, with sharps and middle C in octave 3, so 61 gives "C#3".
        case VLSequencerMode::pitch:   return juce::isPositiveAndBelow (value, 128) ? juce::MidiMessage::getMidiNoteName (value, true, true, 3) : juce::String();
        case VLSequencerMode::pan:     return VLLook::getStringForPan ((juce::int8) value);
        case VLSequencerMode::steps:
        case VLSequencerMode::volume:  break;
    }

    return juce::String (value);
}

void VLTrackStepView::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // Sizes are percentages of the cell: ofW (5.0f) of a 40 px wide cell is 2 px.
    const auto ofW = [W] (float k) { return (float) (k * W) * 0.01f; };
    const auto ofH = [H] (float k) { return (float) (k * H) * 0.01f; };

    // Steps outside the play range are drawn at 40 % opacity.
    const auto f = inRange ? 1.0f : 0.4f;
    const auto dimmed = [f] (juce::Colour c)
    {
        // Scales the colour's own alpha, so a translucent colour stays relatively fainter.
        return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * f)));
    };

    g.fillAll (VLColours::controlBackground);

    const auto m = ofW (5.0f);
    const juce::Rectangle<float> r1 (m, m, juce::jmax (W - 2.0f * m, 0.0f), juce::jmax (H - 2.0f * m, 0.0f));
    const auto step = track.getStep (index);
    const bool active = step.active;

    if (mode == VLSequencerMode::steps)
    {
        g.setColour (playing ? VLColours::timeDotSelected : dimmed (active ? VLColours::gradientLeft : VLColours::dotsOff));
        // The dot is centred in the largest square of r1: in a 40 x 60 cell r1 is 36 x 56 and side
        // is 36, so an active dot is 35.2 px across, an inactive one 26.4 px, and playing adds 0.8
        // px.
        const auto side = juce::jmin (r1.getWidth(), r1.getHeight());
        const auto inset = active ? ofW (1.0f) : ofW (12.0f);
        const auto grow = playing ? ofW (1.0f) : 0.0f;
        const auto diameter = juce::jmax (juce::jmax (side - 2.0f * inset, 0.0f) + 2.0f * grow, 0.0f);
        g.fillEllipse (r1.getX() + (r1.getWidth() - side) / 2.0f + inset - grow,
                       r1.getY() + (r1.getHeight() - side) / 2.0f + inset - grow, diameter, diameter);
        return;
    }

    // Inset by another margin on each side, so the pill spans 2m to W - 2m; a corner of half its
    // width rounds its ends fully.
    const juce::Rectangle<float> r2 (2.0f * m, r1.getY(), juce::jmax (r1.getWidth() - 2.0f * m, 0.0f), r1.getHeight());
    const auto d = active ? ofW (1.0f) : 0.0f;
    const auto corner = r2.getWidth() * 50.0f * 0.01f;

    if (playing)
    {
        // Drawn first and 3 % of the width larger on each side, so the fill on top leaves it
        // showing as a ring.
        const auto e = ofW (3.0f);
        g.setColour (VLColours::timeDotSelected);
        g.fillRoundedRectangle (r2.getX() + d - e, r2.getY() + d - e,
                                juce::jmax (juce::jmax (r2.getWidth() - 2.0f * d, 0.0f) + 2.0f * e, 0.0f),
                                juce::jmax (juce::jmax (r2.getHeight() - 2.0f * d, 0.0f) + 2.0f * e, 0.0f), corner);
    }

    g.setColour (dimmed (active ? VLColours::gradientLeft : VLColours::dotsOff));
    g.fillRoundedRectangle (r2.reduced (d), corner);

    if (active)
    {
        const auto outline = r2.reduced (ofW (2.0f));
        g.setColour (VLColours::sequencerInactiveStep);
        g.drawRoundedRectangle (outline, outline.getWidth() * 50.0f * 0.01f, ofW (4.0f));
    }

    g.setFont (VLFonts::wavehausBold (juce::jmin (ofH (20.0f), ofW (38.0f)), 0.1f));
    const auto inactiveText = mode == VLSequencerMode::pitch ? VLColours::sequencerTextPitch : VLColours::sequencerTextVolume;
    g.setColour (dimmed (active ? VLColours::whiteText : inactiveText));
    const auto textArea = juce::Rectangle<int>::leftTopRightBottom (juce::roundToInt (r2.getX()), juce::roundToInt (r2.getY()),
                                                                     juce::roundToInt (r2.getRight()), juce::roundToInt (r2.getBottom()));
    g.drawFittedText (valueText (step, mode), textArea, juce::Justification::centred, 1);

    auto chevrons = r2;
    // Each chevron area takes up to 40 % of the height, clamped to what is left; the icons fade
    // with the cell through f.
    auto up = chevrons.removeFromTop (juce::jmin (ofH (40.0f), chevrons.getHeight()));
    auto down = chevrons.removeFromBottom (juce::jmin (ofH (40.0f), chevrons.getHeight()));
    const auto& images = VLImages::images();
    images.sequencerStepperInc->drawWithin (g, up.reduced (ofW (22.0f), ofH (16.0f)), juce::RectanglePlacement::centred, f);
    images.sequencerStepperDec->drawWithin (g, down.reduced (ofW (22.0f), ofH (16.0f)), juce::RectanglePlacement::centred, f);
}
