#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLInsetImageButton.h"
#include "VLListRefresher.h"
#include "engine/VLManager.h"
#include "look/VLFastPresetComboLAF.h"
#include "look/VLHeaderButtonLAF.h"
#include "look/VLSavePresetsButtonLAF.h"
#include "look/VLTextButtonLAF.h"

// The slide-in panel that names, saves, loads and removes presets and assigns fast slots.
class VLPresetsPanel : public juce::Component,
                       public juce::ListBoxModel,
                       public VLManager::Listener,
                       public juce::ComboBox::Listener
{
public:
    // The header's close button, its icon inset by 30 % of its height.
    using CloseButton = VLInsetImageButton;

    // One row: the fast-slot box, the preset's name and its remove button. Clicks between them
    // reach the list, which selects the row.
    class PresetsListItem : public juce::Component
    {
    public:
        explicit PresetsListItem (VLPresetsPanel& panel);
        ~PresetsListItem() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        std::unique_ptr<juce::Label> nameLabel;
        std::unique_ptr<juce::ComboBox> fastSlotBox;
        std::unique_ptr<juce::DrawableButton> removeButton;
        bool isSelected = false;
        VLListRefresher::ShownRow shown;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsListItem)
    };

    explicit VLPresetsPanel (VLManager& manager);
    ~VLPresetsPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void deleteKeyPressed (int lastRowSelected) override;

    void assignedFastPresetChanged (int32_t presetIndex, int32_t slot) override;
    void loadedPresetChanged (juce::String name) override;

    void comboBoxChanged (juce::ComboBox* box) override;

    // Saves the pattern under the typed name and closes the panel; an empty name does nothing.
    void savePresetWithEnteredName (bool withSamples);

    // Called with the file's name when a change did not reach the disk; set by the editor.
    std::function<void (juce::String)> onSaveFailed;

    VLManager& manager;
    VLHeaderButtonLAF closeButtonLAF;
    VLFastPresetComboLAF fastPresetComboLAF;
    VLTextButtonLAF textButtonLAF;
    VLSavePresetsButtonLAF saveButtonLAF { true };
    VLSavePresetsButtonLAF saveWithSamplesButtonLAF { false };
    std::unique_ptr<CloseButton> closeButton;
    std::unique_ptr<juce::ListBox> presetsList;
    std::unique_ptr<juce::TextEditor> nameEditor;
    std::unique_ptr<juce::TextButton> saveButton;
    std::unique_ptr<juce::TextButton> saveWithSamplesButton;
    std::unique_ptr<juce::TextButton> saveAsMidiButton;
    std::unique_ptr<juce::Label> titleLabel;

private:
    void removePresetNamed (const juce::String& name);
    // The row of the preset a row component shows now, or -1 when it is gone.
    int currentRowOf (const VLListRefresher::ShownRow& shown);
    // The slot box's index for the preset of that name: 1 + its slot, 0 for none.
    int slotBoxIndexFor (const juce::String& name) const;
    void reportSaveFailed();

    std::unique_ptr<VLListRefresher> refresher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLPresetsPanel)
};
