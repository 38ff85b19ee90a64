/*
 * Builds and runs the dice section: each sequencer mode gets a mode button, a dice button, a blink
 * overlay and a range stepper, and the dense-steps stepper joins them. The panel listens to the
 * manager for mode and track-selection changes, and to the dice of every track. It copies the
 * shown track's ranges into the steppers without notifying anyone. Edits made in a stepper travel
 * the other way, through reshapeRanges or stepsChanged, into the selected tracks' dice. Those dice
 * then report back through the same listener calls, which redraw the steppers. Blinks run on
 * MultiTimer, and each timer id is the index of its mode.
 */
#include "VLDicePanel.h"

#include "VLSelectedTracks.h"
#include "look/VLLook.h"

namespace
{
    // Indexed by mode number, so the order must follow VLSequencerMode from steps to pan.
    const juce::StringArray modeLabels { "STEPS", "DENSITY", "PITCH", "VOLUME", "PAN" };

    // The blink fade starts at alpha 1 and drops 0.06 every 10 ms. After 16 ticks alpha is 0.04,
    // and on the 17th tick it would go below zero, so the fade stops.
    constexpr int blinkTickMs = 10;
    constexpr float blinkStep = 0.06f;
    constexpr int indicatorMs = 50;

    using VLLook::share;

    // Starts with no name and no images, and fits its image to its bounds; the constructor sets
    // the images later.
    juce::DrawableButton makeDiceButton() { return { {}, juce::DrawableButton::ImageFitted }; }
}

VLDicePanel::VLDicePanel (VLManager& m)
    : manager (m),
      diceButtons { { makeDiceButton(), makeDiceButton(), makeDiceButton(), makeDiceButton(), makeDiceButton() } },
      diceSteppers { { { m, VLSequencerMode::steps },
                       { m, VLSequencerMode::density },
                       { m, VLSequencerMode::pitch },
                       { m, VLSequencerMode::volume },
                       { m, VLSequencerMode::pan } } },
      stepsStepper (m)
{
    // Added before the mode buttons so that it sits beneath them in z-order and shows as a
    // backdrop.
    addAndMakeVisible (modeIndicator);

    const auto& images = VLImages::images();
    // The current mode decides which buttons start toggled and which stepper starts visible.
    const auto current = toIndex (manager.sequencerMode);

    for (int i = 0; i < numSequencerModes; ++i)
    {
        const auto index = (size_t) i;
        const auto aspect = (VLSequencerMode) i;

        auto& modeButton = modeButtons[index];
        modeButton.setLookAndFeel (&modeLAF);
        modeButton.setButtonText (modeLabels[i]);
        modeButton.setClickingTogglesState (true);
        // All five share one radio group, so selecting one mode button turns the others off.
        modeButton.setRadioGroupId (17);
        modeButton.setToggleState (i == current, juce::dontSendNotification);
        modeButton.setTriggeredOnMouseDown (true);
        modeButton.onClick = [this, i]
        {
            // Ignores a click that leaves this button untoggled, so only the button that ends up
            // selected changes the mode.
            if (! modeButtons[(size_t) i].getToggleState())
                return;

            // Writes the mode and then notifies every manager listener. This panel is one of them,
            // so its own sequencerModeChanged updates the other buttons and the steppers.
            manager.sequencerMode = (VLSequencerMode) i;
            manager.callListeners ([i] (VLManager::Listener& l) { l.sequencerModeChanged ((VLSequencerMode) i); });
        };
        addAndMakeVisible (modeButton);

        auto& diceButton = diceButtons[index];
        // A toggled dice button shows the active image, which marks the dice of the current mode.
        diceButton.setImages (images.diceMiniInactive.get(), nullptr, images.diceMiniActive.get(), nullptr,
                              images.diceMiniActive.get(), nullptr, images.diceMiniInactive.get());
        diceButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
        diceButton.setToggleState (i == current, juce::dontSendNotification);
        // Each dice button rolls its own aspect whatever the current mode is.
        diceButton.onClick = [this, aspect] { rollDice (aspect); };
        addAndMakeVisible (diceButton);

        // Each overlay is its own copy of the blink image and stays fully transparent until
        // blinkDice lights it.
        blinkOverlays[index] = images.diceMiniBlink->createCopy();
        addAndMakeVisible (*blinkOverlays[index]);
        blinkOverlays[index]->setAlpha (0.0f);

        auto& stepper = diceSteppers[index];
        stepper.listeners.add (this);
        stepper.setComponentID (juce::String (i));
        addChildComponent (stepper);
        // Only the stepper of the current mode is visible; sequencerModeChanged switches them
        // later.
        stepper.setVisible (i == current);
    }

    stepsStepper.listeners.add (this);
    addChildComponent (stepsStepper);
    // The dense-steps stepper is shown only in density mode.
    stepsStepper.setVisible (manager.sequencerMode == VLSequencerMode::density);

    showDiceOf (manager.getTrack (VLSelectedTracks::shownIndex (manager)).dice);

    // Registers with the dice of every track; isShownTrack then drops notifications about tracks
    // that are not shown.
    for (int t = 0; t < VLManager::numTracks; ++t)
        manager.getTrack (t).dice.listeners.add (this);
    manager.addListener (this);
}

// Stops any running blinks, then unregisters from the manager, the dice and the steppers so that
// no later call reaches a destroyed panel.
VLDicePanel::~VLDicePanel()
{
    // No fade may reach this panel after it has gone (the indicator ends its own slide).
    for (int i = 0; i < numSequencerModes; ++i)
        stopTimer (i);

    manager.removeListener (this);
    for (int t = 0; t < VLManager::numTracks; ++t)
        manager.getTrack (t).dice.listeners.remove (this);
    for (auto& stepper : diceSteppers)
        stepper.listeners.remove (this);
    stepsStepper.listeners.remove (this);
}

//==============================================================================
template <typename Fn>
void VLDicePanel::forSelectedTracks (Fn&& fn)
{
    VLSelectedTracks::forEach (manager, std::forward<Fn> (fn));
}

bool VLDicePanel::isShownTrack (uint8_t track) const
{
    return VLSelectedTracks::isShown (manager, track);
}

// Sets the stepper fields directly and repaints them. The stepper listeners are not called, so
// showing a track never writes values back into the dice.
void VLDicePanel::showDiceOf (const VLDice& dice)
{
    for (int i = 0; i < numSequencerModes; ++i)
    {
        auto& stepper = diceSteppers[(size_t) i];
        const auto& range = dice.rangeFor ((VLSequencerMode) i);
        stepper.min = range.getStart();
        stepper.max = range.getEnd();
        stepper.repaint();
    }

    stepsStepper.value = dice.denseSteps;
    stepsStepper.repaint();
}

void VLDicePanel::showRange (VLSequencerMode aspect, uint8_t track, const juce::Range<int>& range)
{
    // A range change on a track that is not shown leaves the steppers as they are.
    if (! isShownTrack (track))
        return;

    auto& stepper = diceSteppers[(size_t) toIndex (aspect)];
    stepper.min = range.getStart();
    stepper.max = range.getEnd();
    stepper.repaint();
}

//==============================================================================
void VLDicePanel::rollDice (VLSequencerMode aspect)
{
    auto& undo = manager.undoManager;
    // All selected tracks are randomized inside one undoable action, so with "ALL" selected a
    // single undo reverts all four tracks.
    undo.startUndoableAction();

    forSelectedTracks ([aspect] (VLTrack& track)
    {
        switch (aspect)
        {
            case VLSequencerMode::steps:   track.randomizeSteps (false, false); break;
            case VLSequencerMode::density: track.randomizeDensity (false, false); break;
            case VLSequencerMode::pitch:   track.randomizePitch (false, false); break;
            case VLSequencerMode::volume:  track.randomizeVolume (false, false); break;
            case VLSequencerMode::pan:     track.randomizePan (false, false); break;
        }
    });

    undo.endUndoableAction();
    // The blink comes after the roll, and it marks the aspect that was rolled even when that is
    // not the current mode.
    blinkDice ((uint8_t) toIndex (aspect));
}

void VLDicePanel::blinkDice (uint8_t mode)
{
    // An out-of-range mode is ignored, and so is a mode whose blink is still running, since the
    // timer id doubles as the mode index.
    if (mode >= numSequencerModes || isTimerRunning (mode))
        return;

    blinkOverlays[mode]->setAlpha (1.0f);
    startTimer (mode, blinkTickMs);
}

void VLDicePanel::timerCallback (int timerId)
{
    // timerId is the mode index set by blinkDice, and it picks the overlay to fade.
    auto& overlay = *blinkOverlays[(size_t) timerId];
    const auto alpha = overlay.getAlpha() - blinkStep;

    if (alpha >= 0.0f)
    {
        overlay.setAlpha (alpha);
    }
    else
    {
        overlay.setAlpha (0.0f);
        stopTimer (timerId);
    }
}

//==============================================================================
void VLDicePanel::sequencerModeChanged (VLSequencerMode mode)
{
    // Sets the toggles quietly, with no notification, so that no onClick fires again.
    const auto current = toIndex (mode);

    for (int i = 0; i < numSequencerModes; ++i)
    {
        modeButtons[(size_t) i].setToggleState (i == current, juce::dontSendNotification);
        diceButtons[(size_t) i].setToggleState (i == current, juce::dontSendNotification);
        diceSteppers[(size_t) i].setVisible (i == current);
    }

    stepsStepper.setVisible (mode == VLSequencerMode::density);

    // Slides the indicator to the new mode button's bounds over 50 ms at full opacity.
    juce::Desktop::getInstance().getAnimator().animateComponent (&modeIndicator, indicatorBounds (current), 1.0f,
                                                                 indicatorMs, true, 0.0, 0.0);
}

void VLDicePanel::selectedTrackChanged (uint8_t track)
{
    // "ALL" shows track 0, as every later notification about track 0 does.
    showDiceOf (manager.getTrack (juce::jmax (0, (int) track - 1)).dice);
}

void VLDicePanel::stepsChanged (uint8_t track, const juce::Range<int>& range)
{
    // Each range notification goes to the stepper of its own aspect, but only when it comes from
    // the shown track.
    showRange (VLSequencerMode::steps, track, range);
}

void VLDicePanel::densityChanged (uint8_t track, const juce::Range<int>& range)
{
    showRange (VLSequencerMode::density, track, range);
}

void VLDicePanel::pitchChanged (uint8_t track, const juce::Range<int>& range)
{
    showRange (VLSequencerMode::pitch, track, range);
}

void VLDicePanel::volumeChanged (uint8_t track, const juce::Range<int>& range)
{
    showRange (VLSequencerMode::volume, track, range);
}

void VLDicePanel::panChanged (uint8_t track, const juce::Range<int>& range)
{
    showRange (VLSequencerMode::pan, track, range);
}

void VLDicePanel::denseStepsChanged (uint8_t track, uint8_t value)
{
    if (! isShownTrack (track))
        return;

    stepsStepper.value = value;
    stepsStepper.repaint();
}

//==============================================================================
template <typename Reshape>
void VLDicePanel::reshapeRanges (VLSequencerMode mode, Reshape&& reshape)
{
    // Ignores a mode index that falls outside the five steppers.
    if (toIndex (mode) < 0 || toIndex (mode) >= numSequencerModes)
        return;

    forSelectedTracks ([mode, &reshape] (VLTrack& track)
    {
        auto& dice = track.dice;
        // The range is a reference into the dice and is edited in place. A reshape that leaves the
        // range as it was sends no notification.
        auto& range = dice.rangeFor (mode);
        const auto reshaped = reshape (range);

        if (reshaped != range)
        {
            range = reshaped;
            // The notification reaches this panel's own range handlers, which mirror the stored
            // range into the stepper when the track is shown.
            dice.callRangeChanged (mode, range);
        }
    });
}

void VLDicePanel::maxChanged (VLSequencerMode mode, int value)
{
    // A maximum below the minimum pulls the minimum down with it.
    reshapeRanges (mode, [value] (juce::Range<int> r)
    {
        // For example, range 3–8 with a new maximum of 2 becomes 2–2.
        return juce::Range<int> (juce::jmin (r.getStart(), value), value);
    });
}

void VLDicePanel::minChanged (VLSequencerMode mode, int value)
{
    // A minimum above the maximum pushes the maximum up with it.
    reshapeRanges (mode, [value] (juce::Range<int> r)
    {
        // For example, range 3–8 with a new minimum of 10 becomes 10–10.
        return juce::Range<int> (value, juce::jmax (r.getEnd(), value));
    });
}

void VLDicePanel::stepsChanged (unsigned char value)
{
    forSelectedTracks ([this, value] (VLTrack& track)
    {
        auto& dice = track.dice;

        // A value larger than the sequence length, or equal to the stored one, leaves that track
        // unchanged. Other selected tracks may still take it.
        if (value != dice.denseSteps && value <= manager.sequenceLength)
        {
            dice.denseSteps = value;
            dice.listeners.call ([&dice, value] (VLDice::Listener& l) { l.denseStepsChanged (dice.index, value); });
        }
    });
}

//==============================================================================
juce::Rectangle<int> VLDicePanel::indicatorBounds (int mode) const
{
    // Shrinks the mode button by 1.5% of the panel height on each side; a panel 200 px high gives
    // an inset of 3 px.
    const int k = (int) ((float) getHeight() * 1.5f * 0.01f);
    return modeButtons[(size_t) mode].getBounds().reduced (k);
}

void VLDicePanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int m = share (W, 2);
    const int IW = juce::jmax (W - 2 * m, 0);

    auto area = getLocalBounds();
    // Each band takes at most the height still left, so a short panel squeezes the lower bands to
    // zero rather than making them negative. The space under bandB goes to bandC.
    const auto take = [&area] (int height) { return area.removeFromTop (juce::jmin (height, area.getHeight())); };
    take (share (H, 8));
    const auto bandA = take (share (H, 20));
    take (share (H, 8));
    const auto bandB = take (share (H, 24));
    const auto bandC = area;

    const int d = share (H, 2);
    const int innerTop = bandB.getY() + d;
    const int BI = juce::jmax (bandB.getHeight() - 2 * d, 0);
    // Steppers are inset vertically by f inside bandC and horizontally by e inside the margins.
    // The mode buttons borrow the stepper height S, not bandB's height.
    const int f = share (bandC.getHeight(), 25);
    const int S = juce::jmax (bandC.getHeight() - 2 * f, 0);
    const int e = share (IW, 16);
    const juce::Rectangle<int> stepperBounds (m + e, bandC.getY() + f, juce::jmax (IW - 2 * e, 0), S);

    // Columns of a fifth of the inner width each, their edges rounded one by one.
    const auto columnWidth = (float) IW * 20.0f * 0.01f;
    auto left = (float) m;
    const auto right = (float) (m + IW);

    for (size_t i = 0; i < (size_t) numSequencerModes; ++i)
    {
        // Each next edge is capped at the right margin. Edges are rounded one at a time, so the
        // widths add up exactly to IW; IW 503 gives column widths 101, 100, 101, 100, 101.
        const auto next = left + juce::jmin (columnWidth, right - left);
        const int x0 = juce::roundToInt (left), x1 = juce::roundToInt (next);
        left = next;

        auto& dice = diceButtons[i];
        dice.setBounds (x0, bandA.getY(), x1 - x0, bandA.getHeight());
        dice.setEdgeIndent (d);
        modeButtons[i].setBounds (x0, innerTop, x1 - x0, S);

        // Square overlay, centred on the dice button and inset by d inside a square of side BI.
        const int side = juce::jmax (BI - 2 * d, 0);
        const juce::Rectangle<int> overlay (dice.getX() + (dice.getWidth() - BI) / 2 + d,
                                            dice.getY() + (dice.getHeight() - BI) / 2 + d, side, side);
        blinkOverlays[i]->setTransformToFit (overlay.toFloat(), juce::RectanglePlacement::centred);

        // All five steppers get the same bounds, and only the visible one shows.
        diceSteppers[i].setBounds (stepperBounds);
    }

    const auto shift = share (W, 15);
    auto& density = diceSteppers[(size_t) toIndex (VLSequencerMode::density)];
    // The dense-steps stepper takes the density stepper's bounds moved left, and is read before
    // the density stepper itself moves right. Swapping these two lines would place it from the
    // moved bounds.
    stepsStepper.setBounds (density.getBounds().translated (-shift, 0).withWidth (juce::jmax (share (W, 28), 0)));
    density.setTopLeftPosition (density.getX() + shift, density.getY());

    // A new size places the indicator at once, ending a slide on its way.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&modeIndicator, true);
    // Uses the mode stored in the manager, because the toggles and the indicator follow it.
    modeIndicator.setBounds (indicatorBounds (toIndex (manager.sequencerMode)));
}

void VLDicePanel::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();
    // The strip starts from the first mode button's x but takes a width of W minus two margins of
    // 2% of W. The second strip runs behind the dense-steps stepper's row.
    const auto r = (float) (2 * W) * 0.01f;
    const auto corner = (float) (10 * H) * 0.01f;
    const auto stripWidth = juce::jmax ((float) W - 2.0f * r, 0.0f);

    g.setColour (VLColours::controlBackground);
    const auto& first = modeButtons[0];
    g.fillRoundedRectangle ((float) first.getX(), (float) first.getY(), stripWidth, (float) first.getHeight(), corner);
    g.fillRoundedRectangle (r, (float) stepsStepper.getY(), stripWidth, (float) stepsStepper.getHeight(), corner);

    // Each mini-dice background is drawn 0.4% of H larger than its button on every side.
    const auto grow = (float) H * 0.4f * 0.01f;
    for (const auto& dice : diceButtons)
        VLImages::images().diceMiniBG->drawWithin (g, dice.getBounds().toFloat().expanded (grow),
                                                   juce::RectanglePlacement::centred, 1.0f);
}
