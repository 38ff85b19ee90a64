#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLListRefresher.h"
#include "engine/VLManager.h"

// "SAVED KITS": the stored kits, each row with a remove button; a double-click loads one and
// leaves the panel open. Shown in place over the editor.
class VLSavedKitsPanel : public juce::Component, public juce::ListBoxModel, public VLManager::Listener
{
public:
    // One row: "Name:", the kit's name and its remove button. Clicks between them reach the
    // list, which selects the row.
    class KitItem : public juce::Component
    {
    public:
        explicit KitItem (VLSavedKitsPanel& panel);
        ~KitItem() override;

        void paint (juce::Graphics& g) override;
        void resized() override;

        std::unique_ptr<juce::Label> nameLabel;
        std::unique_ptr<juce::DrawableButton> removeButton;
        bool isSelected = false;
        VLListRefresher::ShownRow shown;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KitItem)
    };

    explicit VLSavedKitsPanel (VLManager& manager);
    ~VLSavedKitsPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void loadedKitChanged (juce::String name) override;

    int getNumRows() override;
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void deleteKeyPressed (int lastRowSelected) override;

    // Where the parts of a kit panel's body lie, each a share of its height.
    struct Body
    {
        float corner, areaTop, bandTop, bandHeight, titleHeight, titleTop;
    };
    // Both kit panels' body: the panel, its inner area, the band across its top and the title.
    static void paintBody (juce::Graphics& g, juce::Rectangle<int> size, const Body& body, const juce::String& title);

    // Called with the file's name when a change did not reach the disk; set by the editor.
    std::function<void (juce::String)> onSaveFailed;

    juce::ListBox kitsList;
    std::unique_ptr<juce::DrawableButton> closeButton;
    VLManager& manager;
    juce::Path outline;

private:
    void removeKitNamed (const juce::String& name);

    VLListRefresher refresher { kitsList };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSavedKitsPanel)
};
