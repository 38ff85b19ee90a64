#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VLManager;

// The four track rows between the control panel and the fast-preset bar.
class VLSequencerPanel : public juce::Component
{
public:
    explicit VLSequencerPanel (VLManager& manager);
    ~VLSequencerPanel() override;

    void paint (juce::Graphics& g) override;

    VLManager& manager;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSequencerPanel)
};
