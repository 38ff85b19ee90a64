#include "VLPopupView.h"

#include "look/VLColours.h"
#include "look/VLFonts.h"

VLPopupView::VLPopupView (juce::Component* coveredComponent, Message kind, const juce::String& text)
    : parent (coveredComponent), message (kind)
{
    setComponentID ("popup");

    messageLabel = std::make_unique<juce::Label>();
    messageLabel->setJustificationType (juce::Justification::centred);
    messageLabel->setColour (juce::Label::textColourId, VLColours::whiteText);
    const auto heading = kind == sampleLoadFailed ? juce::String ("Unable to load sample file:")
                       : kind == saveFailed     ? juce::String ("Nothing was saved:")
                       : kind == damagedFileKept ? juce::String ("Damaged file kept as:")
                                                : juce::String ("Unable to import sample:");
    messageLabel->setText (heading + "\r\n\r\n" + text, juce::dontSendNotification);
    addAndMakeVisible (*messageLabel);

    okButton = std::make_unique<juce::TextButton> ("Ok");
    okButton->addShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
    okButton->onClick = [this] { exitModalState (0); };
    addAndMakeVisible (*okButton);

    if (parent != nullptr)
        setBounds (0, 0, parent->getWidth(), parent->getHeight());
}

VLPopupView::~VLPopupView() = default;

void VLPopupView::parentSizeChanged()
{
    // A host resize or a smaller standalone window must not leave the box and "Ok" outside.
    if (auto* covered = getParentComponent())
        setBounds (covered->getLocalBounds());
}

void VLPopupView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto boxWidth = w * 0.4f, boxHeight = h * 0.25f;

    g.setColour (VLColours::controlBackground);
    g.fillRoundedRectangle ((w - boxWidth) * 0.5f, (h - boxHeight) * 0.5f, boxWidth, boxHeight, boxHeight * 0.04f);
}

void VLPopupView::resized()
{
    const auto w = getWidth(), h = getHeight();
    const int bh = (int) ((float) h * 0.25f), lw = (int) ((float) w * 0.3f);
    const int x = (w - lw) / 2, y = (h - bh) / 2;
    const int lh = juce::jmin ((int) ((float) h * 0.15f), bh);

    messageLabel->setBounds (x, y, lw, lh);
    messageLabel->setFont (VLFonts::wavehausBold ((float) lh * 0.16f, 0.1f));

    const int bw = (int) ((float) w * 0.1f), bb = (int) ((float) h * 0.05f);
    okButton->setBounds (x + (lw - bw) / 2, y + lh + (bh - lh - bb) / 2, bw, bb);
}
