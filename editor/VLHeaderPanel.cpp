/*
 * Lays out the header bar and keeps its tempo slider and label showing the current tempo. In a
 * plug-in, a 10 ms timer copies the host tempo from manager.playhead, and the slider takes no
 * clicks. In the standalone application the slider sets the standalone play head's tempo under the
 * processor's callback lock, and the play head reports each tempo back through onTempoChanged.
 * This panel handles the fine, undo and collapse buttons itself; the editor listens to the logo,
 * settings, presets and tempo-label buttons. outline gives the editor the header's shape for its
 * shadow.
 */
#include "VLHeaderPanel.h"

#include "VLKeyFocus.h"
#include "engine/VLManager.h"
#include "look/VLLook.h"
#include "standalone/VLStandalonePlayhead.h"

namespace
{
    using VLLook::share;

    std::unique_ptr<juce::DrawableButton> imageButton (const juce::String& name, const juce::Drawable* normal,
                                                       const juce::Drawable* down)
    {
        auto button = std::make_unique<juce::DrawableButton> (name, juce::DrawableButton::ImageFitted);
        // No picture is given for the mouse-over state.
        button->setImages (normal, nullptr, down);
        return button;
    }

    constexpr double lowestTempo = 20.0, highestTempo = 999.0, skewMidTempo = 200.0;
}

// wheelBurst works on the manager's undo manager and makes each slider gesture one undo step.
VLHeaderPanel::VLHeaderPanel (VLManager& m) : manager (m), wheelBurst (m.undoManager)
{
    const auto& images = VLImages::images();
    const bool standalone = isStandalone();

    logoButton = imageButton ("logo", images.logo.get(), nullptr);
    addAndMakeVisible (*logoButton);

    tempoSlider = std::make_unique<juce::Slider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    // A plug-in's range starts at 0, so a host tempo below 20 still shows; the standalone slider
    // cannot go below 20.
    tempoSlider->setRange (standalone ? lowestTempo : 0.0, highestTempo, 0.0);
    // The skew puts 200 BPM at the middle of the track, giving the slow tempos more room.
    tempoSlider->setSkewFactorFromMidPoint (skewMidTempo);
    // A plug-in only shows the host's tempo.
    tempoSlider->setInterceptsMouseClicks (standalone, false);
    tempoSlider->setLookAndFeel (&tempoSliderLAF);
    addAndMakeVisible (*tempoSlider);

    undoButton = std::make_unique<juce::TextButton>();
    undoButton->setLookAndFeel (&undoButtonLAF);
    undoButton->addListener (this);
    addAndMakeVisible (*undoButton);

    if (standalone)
    {
        fineTempoButton = std::make_unique<juce::TextButton> ("F");
        fineTempoButton->setClickingTogglesState (true);
        fineTempoButton->setLookAndFeel (&headerButtonLAF);
        fineTempoButton->addListener (this);
        addAndMakeVisible (*fineTempoButton);
        // Only the standalone application listens to the slider, because only there does moving it
        // change the tempo.
        tempoSlider->addListener (this);
    }

    settingsButton = imageButton ("settings", images.settings.get(), images.settingsDown.get());
    settingsButton->setLookAndFeel (&headerButtonLAF);
    addAndMakeVisible (*settingsButton);

    collapseButton = std::make_unique<juce::DrawableButton> ("collapse", juce::DrawableButton::ImageFitted);
    collapseButton->setImages (images.collapseInactive.get(), nullptr, images.collapseActive.get(), nullptr,
                               images.collapseActive.get(), nullptr, images.collapseInactive.get());
    collapseButton->setClickingTogglesState (true);
    collapseButton->setToggleState (manager.collapsed, juce::dontSendNotification);
    collapseButton->setLookAndFeel (&headerButtonLAF);
    collapseButton->addListener (this);
    addAndMakeVisible (*collapseButton);

    presetsButton = imageButton ("presets", images.save.get(), images.saveDown.get());
    presetsButton->setLookAndFeel (&headerButtonLAF);
    addAndMakeVisible (*presetsButton);

    tempoLabel = std::make_unique<juce::TextButton>();
    tempoLabel->setLookAndFeel (&tempoLabelLAF);
    addAndMakeVisible (*tempoLabel);

    if (! standalone)
    {
        // The display starts at the host's tempo, and the timer keeps it in step every 10 ms.
        tempoSlider->setValue (manager.playhead->bpm.load(), juce::dontSendNotification);
        updateTempoLabel();
        startTimer (10);
    }
    else if (auto* head = standalonePlayhead())
    {
        head->onTempoChanged = [this] (double bpm) { showTempo (bpm); };
        // Called once right away, so the display matches the play head before its first change.
        head->onTempoChanged (head->getBpm());
    }

    manager.addListener (this);
    VLKeyFocus::keepAway (*this);
}

VLHeaderPanel::~VLHeaderPanel()
{
    // The timer and every listener stop before the members they use are reset.
    stopTimer();
    manager.removeListener (this);

    // The play head outlives the editor: it must never call into a header that is gone.
    if (auto* head = standalonePlayhead())
        head->onTempoChanged = nullptr;

    collapseButton->removeListener (this);
    undoButton->removeListener (this);

    if (fineTempoButton != nullptr)
    {
        fineTempoButton->removeListener (this);
        tempoSlider->removeListener (this);
    }

    logoButton.reset();
    tempoSlider.reset();
    fineTempoButton.reset();
    tempoLabel.reset();
    settingsButton.reset();
    undoButton.reset();
    collapseButton.reset();
    presetsButton.reset();
}

bool VLHeaderPanel::isStandalone() const
{
    // Without a processor the header counts as a plug-in.
    return manager.processor != nullptr
        && manager.processor->wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

VLStandalonePlayhead* VLHeaderPanel::standalonePlayhead() const
{
    return manager.processor != nullptr ? VLStandalonePlayhead::of (*manager.processor) : nullptr;
}

double VLHeaderPanel::currentTempo() const
{
    // Prefers the standalone play head's tempo; otherwise it reads the host's tempo from the
    // shared play head.
    if (auto* head = standalonePlayhead())
        return head->getBpm();

    return manager.playhead->bpm.load();
}

bool VLHeaderPanel::isFine() const
{
    // A plug-in has no fine button, so it is never fine.
    return fineTempoButton != nullptr && fineTempoButton->getToggleState();
}

void VLHeaderPanel::paint (juce::Graphics& g)
{
    const auto W = getWidth(), H = getHeight();
    const auto m = (float) W * 0.5f * 0.01f;
    const auto corner = (float) H * 10.0f * 0.01f;

    juce::Path clip;
    // The clip is the panel's width less a margin of 0.5% of the width on each side, with rounded
    // corners.
    clip.addRoundedRectangle (m, 0.0f, juce::jmax (0.0f, (float) W - 2.0f * m), (float) juce::jmax (0, H), corner);
    g.reduceClipRegion (clip);

    // A one-pixel rim of the first fill stays along the top and left edge.
    g.fillAll (VLColours::samplesPanelBG.withAlpha ((juce::uint8) 0x66));
    g.setColour (VLColours::controlBackground);
    // The fill reaches 2% of the width below the panel's bottom, so its lower corners fall outside
    // the clip and only the top corners look round.
    g.fillRoundedRectangle (m + 1.0f, 1.0f, juce::jmax (0.0f, (float) W - 2.0f * m),
                            (float) juce::jmax (0, H - 1) + (float) W * 2.0f * 0.01f, corner);

    const auto slider = tempoSlider->getBounds();
    const auto inset = (float) H * 10.0f * 0.01f;
    const auto s = juce::jmax (0.0f, (float) slider.getHeight() - 2.0f * inset);
    // The metronome is a square as tall as the slider less two insets, drawn two of its own widths
    // left of the slider.
    VLImages::images().metronome->drawWithin (g, { (float) slider.getX() - 2.0f * s, (float) slider.getY() + inset, s, s },
                                              juce::RectanglePlacement::centred, 1.0f);
}

void VLHeaderPanel::resized()
{
    const auto W = getWidth(), H = getHeight();
    const auto m = (float) W * 0.5f * 0.01f;

    outline.clear();
    // The outline uses the parent's coordinates (getX, getY), because the editor draws the shadow
    // over its whole area.
    outline.addRoundedRectangle ((float) getX() + m, (float) getY(), juce::jmax (0.0f, (float) W - 2.0f * m),
                                 (float) juce::jmax (0, H), (float) H * 10.0f * 0.01f);

    const int padX = share (W, 3.0f), padY = share (H, 10.0f);
    const int iw = juce::jmax (0, W - 2 * padX), ih = juce::jmax (0, H - 2 * padY);

    const int logoHeight = share (H, 90.0f);
    logoButton->setBounds (share (W, 2.0f), share (H, 2.0f) + (H - logoHeight) / 2, share (W, 15.5f), logoHeight);
    logoButton->setEdgeIndent (share (H, 6.0f));

    const int vs = share (H, 15.0f);
    const int sh = juce::jmax (0, ih - 2 * vs), sw = share (W, 14.0f);
    // The slider sits centred in the inner width, vs in from the inner top and bottom.
    tempoSlider->setBounds (padX + (iw - sw) / 2, padY + vs, sw, sh);

    // rem is the room left between the slider's right end and the inner right edge; each control
    // placed after it uses up its width.
    int rem = juce::jmax (0, padX + iw - tempoSlider->getRight());
    tempoLabel->setBounds (tempoSlider->getRight(), tempoSlider->getY(), juce::jmin (share (W, 7.0f), rem), sh);
    rem -= tempoLabel->getWidth();
    int x0 = tempoLabel->getRight();

    const int bi = share (H, 6.0f);
    const int bh = juce::jmax (0, sh - 2 * bi), by = tempoSlider->getY() + bi;

    if (fineTempoButton != nullptr)
    {
        // The fine button is square, bh wide, or as wide as the room left if that is less.
        fineTempoButton->setBounds (x0, by, juce::jmin (bh, rem), bh);
        x0 += fineTempoButton->getWidth();
        rem -= fineTempoButton->getWidth();
    }

    // Collapse, settings and presets from the right end, a small gap apart.
    const int gap = share (W, 1.0f);
    bool first = true;

    // Collapse lands rightmost, then settings, then presets, with a gap only between buttons. With
    // rem 300, bh 40 and gap 10, they land at x0 + 260, x0 + 210 and x0 + 160, leaving rem at 160.
    for (auto* button : { collapseButton.get(), settingsButton.get(), presetsButton.get() })
    {
        if (! first)
            rem -= juce::jmin (gap, rem);

        first = false;
        const int width = juce::jmin (bh, rem);
        button->setBounds (x0 + rem - width, by, width, bh);
        button->setEdgeIndent (share (H, 10.0f));
        rem -= width;
    }

    // Undo in the middle of what is left.
    const int undoWidth = share (W, 6.0f);
    undoButton->setBounds (x0 + (rem - undoWidth - juce::jmin (gap, rem)) / 2, by, undoWidth, bh);
}

void VLHeaderPanel::buttonClicked (juce::Button* button)
{
    // The click has already flipped the toggle. Turning fine off restores the full skewed range;
    // turning it on sets the narrow range through showTempo.
    if (button == fineTempoButton.get())
    {
        if (! isFine())
        {
            tempoSlider->setRange (lowestTempo, highestTempo, 0.0);
            tempoSlider->setSkewFactorFromMidPoint (skewMidTempo);
        }

        showTempo (currentTempo());
    }
    else if (button == undoButton.get())
    {
        manager.undoManager.undo();
    }
    else if (button == collapseButton.get())
    {
        // The click has already flipped the toggle, so its state is the new collapsed state.
        manager.setCollapsed (collapseButton->getToggleState());
    }
}

void VLHeaderPanel::setFineRange (double around)
{
    // Fine steps within 5 BPM either side, on a straight scale.
    tempoSlider->setRange (juce::jmax (lowestTempo, around - 5.0), juce::jmin (highestTempo, around + 5.0), 0.0);
    tempoSlider->setSkewFactor (1.0, false);
}

void VLHeaderPanel::showTempo (double bpm)
{
    if (isFine())
        setFineRange (bpm);

    // No notification, so showing a tempo never feeds back through sliderValueChanged into the
    // play head.
    tempoSlider->setValue (bpm, juce::dontSendNotification);
    tempoSlider->repaint();
    updateTempoLabel();
}

void VLHeaderPanel::collapsedChanged (bool collapsed)
{
    collapseButton->setToggleState (collapsed, juce::dontSendNotification);
}

void VLHeaderPanel::applyStandaloneTempo (VLStandalonePlayhead& head, double bpm)
{
    // Holding the callback lock keeps the change from landing in the middle of an audio block.
    const juce::ScopedLock lock (manager.processor->getCallbackLock());
    head.setTempo (bpm);
}

void VLHeaderPanel::sliderValueChanged (juce::Slider*)
{
    if (auto* head = standalonePlayhead())
    {
        const auto value = tempoSlider->getValue();
        // Off the fine range, values snap to whole BPM: 120.4 sets 120.
        applyStandaloneTempo (*head, isFine() ? value : std::round (value));
        updateTempoLabel();
    }
}

// A burst of wheel notches is one undo step, as a drag is.
void VLHeaderPanel::sliderDragStarted (juce::Slider* slider)
{
    wheelBurst.dragStarted (slider);
}

void VLHeaderPanel::sliderDragEnded (juce::Slider* slider)
{
    wheelBurst.dragEnded (slider);
}

void VLHeaderPanel::timerCallback()
{
    const double bpm = manager.playhead->bpm.load();

    // Smaller wobbles of a host's tempo leave the display alone.
    if (std::abs (bpm - tempoSlider->getValue()) > (double) 0.01f)
    {
        tempoSlider->setValue (bpm, juce::dontSendNotification);
        updateTempoLabel();
    }
}

void VLHeaderPanel::updateTempoLabel()
{
    const double v = tempoSlider->getValue();
    const double rounded = std::round (v);
    // The standalone application shows decimals exactly when fine is on. A plug-in shows them when
    // the tempo is 0.01 or more off a whole number: 120.004 shows "120", 120.5 shows "120.50".
    const bool decimals = isStandalone() ? isFine() : std::abs (v - rounded) >= 0.01;
    const auto text = decimals ? juce::String (v, 2) : juce::String ((juce::int64) rounded);

    // The text is only set when it differs, so an unchanged tempo causes no repaint.
    if (tempoLabel->getButtonText() != text)
        tempoLabel->setButtonText (text);
}

void VLHeaderPanel::setTempo (double bpm)
{
    // Entries are held to 20 to 999, so 1200 becomes 999; an entry equal to the current tempo
    // leaves no undo step.
    bpm = juce::jlimit (lowestTempo, highestTempo, bpm);
    if (bpm == currentTempo())
        return;

    auto* head = standalonePlayhead();

    auto& undo = manager.undoManager;
    undo.startUndoableAction();

    // A plug-in's tempo is the host's: the entry leaves only the undo step.
    if (head != nullptr)
    {
        applyStandaloneTempo (*head, bpm);
        showTempo (bpm);
    }

    undo.endUndoableAction();
}
