#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "look/VLSaveKitPanelButtonLAF.h"

class VLManager;

// "SAVE AS A KIT": a name field and "SAVE", shown in place over the editor. The editor gives
// "SAVE" its action.
class VLSaveAsKitPanel : public juce::Component
{
public:
    explicit VLSaveAsKitPanel (VLManager& manager);
    ~VLSaveAsKitPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    VLSaveKitPanelButtonLAF buttonLAF;
    std::unique_ptr<juce::TextButton> saveButton;
    std::unique_ptr<juce::TextEditor> nameEditor;
    std::unique_ptr<juce::DrawableButton> closeButton;
    // The panel's body in the editor's coordinates, for its shadow.
    juce::Path outline;
    VLManager& manager;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSaveAsKitPanel)
};
