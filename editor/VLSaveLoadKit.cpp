/*
 * Lays two buttons side by side over one rounded pill that fills 70% by 65% of the box. paint
 * draws a two-pixel divider in the editor's background colour between the buttons.
 */
#include "VLSaveLoadKit.h"

#include "look/VLColours.h"

VLSaveLoadKit::VLSaveLoadKit()
{
    saveKitButton = std::make_unique<juce::TextButton>();
    loadKitButton = std::make_unique<juce::TextButton>();
    saveKitButton->setButtonText ("Save Kit");
    loadKitButton->setButtonText ("Load Kit");

    for (auto* button : { saveKitButton.get(), loadKitButton.get() })
    {
        button->setLookAndFeel (&buttonLAF);
        addAndMakeVisible (*button);
    }
}

VLSaveLoadKit::~VLSaveLoadKit()
{
    // The buttons go before the look they are drawn with.
    saveKitButton.reset();
    loadKitButton.reset();
}

void VLSaveLoadKit::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    g.setColour (VLColours::controlBackground);
    g.fillRoundedRectangle (juce::Rectangle<float> (w * 70.0f / 100.0f, h * 65.0f / 100.0f)
                                .withCentre ({ w * 0.5f, h * 0.5f }),
                            h * 30.0f / 100.0f);

    g.setColour (VLColours::editorBackground);
    // At 70% of the height, the divider is taller than the 65% pill, so it cuts cleanly through
    // it.
    g.fillRect (juce::Rectangle<float> (2.0f, h * 70.0f / 100.0f).withCentre ({ w * 0.5f, h * 0.5f }));
}

void VLSaveLoadKit::resized()
{
    const int w = getWidth(), h = getHeight();
    const int c = (int) ((float) w * 70.0f / 100.0f), d = (int) ((float) h * 65.0f / 100.0f);

    // Each button takes half of the pill, and load starts where save ends. Example: w 200, h 40
    // gives a 140 by 26 pill, with save at x 30 and load at x 100, each 70 wide.
    saveKitButton->setBounds ((w - c) / 2, (h - d) / 2, juce::jmax (0, c / 2), d);
    loadKitButton->setBounds (saveKitButton->getRight(), saveKitButton->getY(), saveKitButton->getWidth(), d);
}
