#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLModeIndicator.h"
#include "engine/VLManager.h"

// The 16/32 switch of the whole pattern's length: a click anywhere toggles it (one undoable
// action), and a gradient pill slides to the chosen half when the manager reports the change.
class VLSequenceLengthSwitch : public juce::Component, public VLManager::Listener
{
public:
    using ModeIndicator = VLModeIndicator;

    explicit VLSequenceLengthSwitch (VLManager& manager);
    ~VLSequenceLengthSwitch() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void sequenceLengthChanged (uint8_t length) override;

    // Where the indicator rests for a length: the left or the right half, inset.
    juce::Rectangle<int> indicatorBounds (int length) const;

    static constexpr int slideMs = 50;

    VLManager& manager;
    std::unique_ptr<ModeIndicator> indicator;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSequenceLengthSwitch)
};
