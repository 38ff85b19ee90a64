/*
 * Builds the bottom bar of slot buttons, plus a Play/Stop toggle in the standalone wrapper. The
 * panel listens to every slot button's mouse events and tells the slots apart by a component ID of
 * "f<slot>". A press starts a one-shot long-press timer, and the release loads the slot's preset
 * unless the timer has already overwritten it. Manager callbacks relabel the slots and move the
 * toggled highlight to the loaded slot. Title and layout are worked out as percentages of the
 * panel's size.
 */
#include "VLBottomPanel.h"

#include <utility>

#include "look/VLColours.h"
#include "look/VLFonts.h"
#include "standalone/VLStandalonePlayhead.h"

namespace
{
    // Gives k percent of x, e.g. percentOf (800, 12) = 96.
    float percentOf (float x, float k) { return x * k * 0.01f; }
}

VLBottomPanel::VLBottomPanel (VLManager& m) : manager (m), loadedFastPreset (m.loadedFastPreset)
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        auto& button = presetButtons[(size_t) slot];
        button = std::make_unique<VLPresetButton> (manager.playhead);
        // "f0" to "f15": slotOf reads the slot back from this ID.
        button->setComponentID ("f" + juce::String (slot));
        // The panel takes the raw press and release, not onClick, so it can time a long press.
        button->addMouseListener (this, false);
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (*button);
    }

    relabel();

    // -1 or any out-of-range value means no slot is loaded, so no slot is highlighted.
    if (loadedFastPreset >= 0 && loadedFastPreset < numSlots)
        presetButtons[(size_t) loadedFastPreset]->setToggleState (true, juce::dontSendNotification);

    // The toggle exists only in the standalone wrapper, and only when there is a processor.
    if (manager.processor != nullptr && manager.processor->wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        createTransportToggle();

    manager.addListener (this);
}

VLBottomPanel::~VLBottomPanel()
{
    // Stopped first, so a pending long press cannot fire while the panel is being torn down.
    stopTimer();
    manager.removeListener (this);

    // The playhead's callback captures this panel, so it is cleared before the panel goes away.
    if (transportToggle != nullptr)
        if (auto* playhead = VLStandalonePlayhead::of (*manager.processor))
            playhead->onPlayStateChanged = nullptr;

    for (auto& button : presetButtons)
        button->removeMouseListener (this);

    // Before its look, a member declared after it.
    transportToggle.reset();
}

void VLBottomPanel::createTransportToggle()
{
    transportToggle = std::make_unique<juce::TextButton> ("Play");
    // The click flips the toggle state before onClick runs, so onClick reads the newly requested
    // state.
    transportToggle->setClickingTogglesState (true);
    transportToggle->addShortcut (juce::KeyPress (juce::KeyPress::spaceKey));
    transportToggle->setLookAndFeel (&transportToggleLAF);

    // Without a playhead the toggle gets no onClick: it only flips its own state, and its label
    // stays "Play".
    if (auto* playhead = VLStandalonePlayhead::of (*manager.processor))
    {
        // Sets the state without notification, so it never re-enters onClick. The click path and
        // the playhead's callback both use it.
        const auto showPlaying = [this] (bool playing)
        {
            transportToggle->setToggleState (playing, juce::dontSendNotification);
            transportToggle->setButtonText (playing ? "Stop" : "Play");
        };

        transportToggle->onClick = [this, playhead, showPlaying]
        {
            const bool play = transportToggle->getToggleState();

            // Without a device nothing would move: the toggle turns back off.
            if (play && playhead->canStart != nullptr && ! playhead->canStart())
            {
                showPlaying (false);
                return;
            }

            // JUCE holds this lock around the audio callback, so the play state cannot change in
            // the middle of a block.
            const juce::ScopedLock lock (manager.processor->getCallbackLock());
            playhead->setPlaying (play);
        };

        // Play-state changes reported by the playhead, from wherever they start, update the
        // toggle.
        playhead->onPlayStateChanged = showPlaying;
    }

    addAndMakeVisible (*transportToggle);
}

//==============================================================================
int VLBottomPanel::slotOf (const juce::MouseEvent& e)
{
    // originalComponent is the slot button itself, even though the panel is the one receiving the
    // event.
    const auto* c = e.originalComponent;

    if (c == nullptr || ! c->getComponentID().startsWith ("f"))
        return -1;

    return c->getComponentID().getTrailingIntValue();
}

void VLBottomPanel::mouseDown (const juce::MouseEvent& e)
{
    const int slot = slotOf (e);

    // Events from any other component, or from an ID outside the slot range, are ignored.
    if (slot < 0 || slot >= numSlots)
        return;

    // A release the bar never saw (a pop-up took the pointer) must not swallow this one's load.
    longPressHandled = false;
    // Always fits, since numSlots is 16.
    pressedSlot = (uint8_t) slot;

    // The press acts on what the slot showed; another instance's change to the file is only
    // shown now, so that the bar is right for the next press.
    pressedPreset = presetButtons[(size_t) slot]->presetName;
    manager.refreshPresets();

    // An empty name is a "+" slot: it saves at once and starts no timer, so holding it never
    // overwrites anything.
    if (pressedPreset.isEmpty())
    {
        // "+" stores a new preset, which the release loads. A save that did not reach the disk
        // leaves the slot as it was, and says so.
        if (manager.saveFastPreset (pressedSlot))
            pressedPreset = manager.getLoadedPreset();
        else if (onSaveFailed != nullptr)
            onSaveFailed ("presets.xml");

        return;
    }

    // For a named slot: a release within 1000 ms stops this timer and loads; otherwise
    // timerCallback overwrites.
    startTimer (longPressMs);
}

void VLBottomPanel::timerCallback()
{
    // A one-shot timer: a single long press saves once.
    stopTimer();

    auto& button = *presetButtons[pressedSlot];

    // Overwrites only the preset the slot showed at the press, wherever the file has it now.
    if (manager.savePreset (pressedPreset, false))
        button.flash();
    else if (onSaveFailed != nullptr)
        onSaveFailed ("presets.xml");

    // Puts the button back to its normal look while the pointer is still down.
    button.setState (juce::Button::buttonNormal);
    // Tells the coming mouseUp to skip the load.
    longPressHandled = true;
}

void VLBottomPanel::mouseUp (const juce::MouseEvent&)
{
    stopTimer();

    // Clearing pressedPreset means a second release with no new press finds nothing to load.
    const auto preset = std::exchange (pressedPreset, {});

    // The exchange also resets the flag, ready for the next press.
    if (std::exchange (longPressHandled, false) || preset.isEmpty())
        return;

    manager.loadPreset (preset);
}

//==============================================================================
void VLBottomPanel::relabel()
{
    // Each button shows "+" for an empty name, and otherwise its 1-based slot number.
    for (int slot = 0; slot < numSlots; ++slot)
        presetButtons[(size_t) slot]->showPreset (slot, manager.fastPresets[slot]);
}

void VLBottomPanel::assignedFastPresetChanged (int32_t, int32_t)
{
    relabel();
}

void VLBottomPanel::loadedFastPresetChanged (int32_t slot)
{
    // The same slot again leaves the highlight alone and skips the track refresh.
    if (slot == loadedFastPreset)
        return;

    if (loadedFastPreset >= 0 && loadedFastPreset < numSlots)
        presetButtons[(size_t) loadedFastPreset]->setToggleState (false, juce::dontSendNotification);

    loadedFastPreset = slot;

    if (slot >= 0 && slot < numSlots)
        presetButtons[(size_t) slot]->setToggleState (true, juce::dontSendNotification);

    // Every track's listeners are told to refresh their UI after a fast preset has loaded.
    for (int i = 0; i < VLManager::numTracks; ++i)
        manager.getTrack (i).listeners.call ([] (VLTrack::Listener& l) { l.refreshUIWhenLoadFastPreset(); });
}

//==============================================================================
void VLBottomPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Example: for w = 1000 and h = 100, the text starts at x = 50, in a 20 px font, inside
    // min(62, 900) = 62 px.
    const int x = (int) percentOf (w, 5.0f);

    g.setColour (VLColours::selectedControl);
    g.setFont (VLFonts::wavehausBold (percentOf (h, 20.0f), 0.1f));
    g.drawFittedText ("PRESETS", x, 0, juce::jmin ((int) percentOf (w, 6.2f), juce::jmax (0, getWidth() - 2 * x)),
                      getHeight(), juce::Justification::centred, 1);
}

void VLBottomPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Example with the toggle, w = 1000, h = 100: L = 120, T = 24, G = 20, H = 52, and remaining =
    // 1000 - 120 - 32 = 848. Without the toggle the right margin is 12 %, which gives 760.
    const float L = percentOf (w, 12.0f), T = percentOf (h, 24.0f), G = percentOf (w, 2.0f);
    const float H = juce::jmax (0.0f, h - 2.0f * T);
    float remaining = juce::jmax (0.0f, w - L - percentOf (w, transportToggle != nullptr ? 3.2f : 12.0f));

    if (transportToggle != nullptr)
    {
        // Continuing the example: t = 88, the toggle sits at (880, 24, 88, 52), and 760 is left
        // for the slots.
        const float t = juce::jmin (percentOf (w, 8.8f), remaining);
        transportToggle->setBounds (juce::Rectangle<float> (L + remaining - t, T, t, H).toNearestInt());
        remaining -= t;
    }

    const float W = juce::jmax (0.0f, remaining - 2.0f * G);
    const float cell = W / (float) numSlots;
    // Continuing: W = 720 and cell = 45, so side = 45. Slot 0 lands at (140, 28), since 27.5
    // rounds to 28. Each square is centred in its cell, with one integer size shared by all slots.
    const float side = std::round (juce::jmin (H, cell));

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const float cellX = L + G + cell * (float) slot;
        presetButtons[(size_t) slot]->setBounds ((int) std::round (cellX + (cell - side) / 2.0f),
                                                 (int) std::round (T + (H - side) / 2.0f), (int) side, (int) side);
    }
}
