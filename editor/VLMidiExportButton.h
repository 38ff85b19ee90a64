#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VLManager;

// A place held for exporting the pattern as MIDI: always disabled, drawn half transparent,
// without text or action.
class VLMidiExportButton : public juce::TextButton
{
public:
    explicit VLMidiExportButton (VLManager& manager);
    ~VLMidiExportButton() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLMidiExportButton)
};
