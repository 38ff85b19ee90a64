#include "VLControlPanel.h"

#include "VLStandIn.h"

VLControlPanel::VLControlPanel (VLManager& m) : manager (m)
{
    for (size_t k = 0; k < sampleButtons.size(); ++k)
    {
        auto& button = sampleButtons[k];
        button.setButtonText (manager.getTrack ((int) k).sample->name);
        button.setComponentID ("s" + juce::String (k + 1));
        addAndMakeVisible (button);

        auto& listeners = manager.getTrack ((int) k).sample->listeners;
        if (! listeners.contains (this))
            listeners.add (this);
    }

    addAndMakeVisible (shiftLeftButton);
    addAndMakeVisible (shiftRightButton);
    addAndMakeVisible (saveLoadKit);
}

VLControlPanel::~VLControlPanel()
{
    for (int k = 0; k < VLManager::numTracks; ++k)
        manager.getTrack (k).sample->listeners.remove (this);
}

void VLControlPanel::paint (juce::Graphics& g)
{
    VLStandIn::paint (g, getLocalBounds().toFloat().reduced (4.0f), "Control panel");
}

void VLControlPanel::resized()
{
    // Where the finished panel puts them at 1024 x 324, in proportion.
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto place = [w, h] (juce::Component& c, float x, float y, float width, float height)
    {
        c.setBounds (juce::Rectangle<float> (x * w / 1024.0f, y * h / 324.0f, width * w / 1024.0f, height * h / 324.0f)
                         .toNearestInt());
    };

    for (size_t k = 0; k < sampleButtons.size(); ++k)
        place (sampleButtons[k], 102.0f, 125.0f + 34.0f * (float) k, 176.0f, 30.0f);

    place (saveLoadKit, 102.0f, 91.0f, 176.0f, 30.0f);
    place (shiftLeftButton, 5.0f, 279.0f, 42.0f, 42.0f);
    place (shiftRightButton, 977.0f, 279.0f, 42.0f, 42.0f);
}

void VLControlPanel::fileLoadComplete (VLSample* sample, bool success, juce::String fileName)
{
    sampleButtons[(size_t) sample->trackIndex % sampleButtons.size()].setButtonText (sample->name);

    if (! success && onSampleLoadError)
        onSampleLoadError (fileName);
}

void VLControlPanel::fileCleared (VLSample* sample)
{
    sampleButtons[(size_t) sample->trackIndex % sampleButtons.size()].setButtonText ({});
}
