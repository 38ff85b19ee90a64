#include "VLPopupView.h"

#include "look/VLColours.h"
#include "look/VLFonts.h"

namespace
{
    // Whether text fits the area as the label's look lays it out: wrapped at the area's width,
    // a line per font height. The label centres its lines, so one that is too tall loses its
    // first lines (the heading) above the top as well as its last ones.
    bool fitsLabel (const juce::String& text, const juce::Font& font, juce::Rectangle<int> area)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addJustifiedText (font, text, 0.0f, 0.0f, (float) area.getWidth(), juce::Justification::centred);
        return glyphs.getBoundingBox (0, -1, false).getHeight() <= (float) area.getHeight();
    }

    // The message whole when it fits, else with what follows its heading (the file name) cut,
    // between whole characters, to the longest start that fits with "..." after it.
    juce::String fittedMessage (const juce::String& message, const juce::Font& font, juce::Rectangle<int> area)
    {
        const juce::String afterHeading ("\r\n\r\n");
        const auto cut = message.indexOf (afterHeading);

        if (area.isEmpty() || cut < 0 || fitsLabel (message, font, area))
            return message;

        const auto heading = message.substring (0, cut + afterHeading.length());
        const auto name = message.substring (heading.length());
        const auto shortened = [&] (int length) { return heading + name.substring (0, length).trimEnd() + "..."; };

        // The longest start of the name that fits: a longer start never takes fewer lines.
        int fitting = 0;
        for (int low = 1, high = name.length() - 1; low <= high;)
        {
            const auto middle = (low + high) / 2;

            if (fitsLabel (shortened (middle), font, area))
            {
                fitting = middle;
                low = middle + 1;
            }
            else
            {
                high = middle - 1;
            }
        }

        return shortened (fitting);
    }
}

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
    fullText = messageLabel->getText();

    okButton = std::make_unique<juce::TextButton> ("Ok");
    okButton->addShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
    okButton->onClick = [this] { exitModalState (0); };
    addAndMakeVisible (*okButton);

    if (parent != nullptr)
        setBounds (0, 0, parent->getWidth(), parent->getHeight());
}

VLPopupView::~VLPopupView() = default;

bool VLPopupView::canModalEventBeSentToComponent (const juce::Component* target)
{
    return parent != nullptr && target != nullptr && target != parent && ! parent->isParentOf (target)
        && target->getTopLevelComponent() == parent->getTopLevelComponent();
}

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
    const auto font = VLFonts::wavehausBold ((float) lh * 0.16f, 0.1f);
    messageLabel->setFont (font);
    // A long file name must never push the heading out of view: the name gives way.
    messageLabel->setText (fittedMessage (fullText, font, messageLabel->getBorderSize().subtractedFrom (messageLabel->getLocalBounds())),
                           juce::dontSendNotification);

    const int bw = (int) ((float) w * 0.1f), bb = (int) ((float) h * 0.05f);
    okButton->setBounds (x + (lw - bw) / 2, y + lh + (bh - lh - bb) / 2, bw, bb);
}
