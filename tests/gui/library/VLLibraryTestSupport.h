#pragma once

// Helpers of the library panels' tests and screens: presets and kits made through the engine,
// and a row of a panel's list found as the list shows it.
#include "gui/support/VLGuiBench.h"

namespace VLTest::Library
{
    // Saves the current pattern as each of names (without samples).
    inline void savePresets (VLManager& manager, const juce::StringArray& names)
    {
        for (const auto& name : names)
            EXPECT_TRUE (manager.savePreset (name, false)) << name;
    }

    // The presets' names in the order the manager lists them.
    inline juce::StringArray presetNames (VLManager& manager)
    {
        juce::StringArray names;
        for (int i = 0, n = manager.getNumPresets(); i < n; ++i)
            names.add (manager.getPresetName (i));
        return names;
    }

    inline juce::StringArray kitNames (VLManager& manager)
    {
        juce::StringArray names;
        for (int i = 0, n = manager.getNumKits(); i < n; ++i)
            names.add (manager.getKitName (i));
        return names;
    }

    // The row component the list shows for row, once the list has caught up with its model.
    template <typename Item>
    Item* rowItem (juce::ListBox& list, int row)
    {
        pumpFor (20);
        list.scrollToEnsureRowIsOnscreen (row);
        return dynamic_cast<Item*> (list.getComponentForRowNumber (row));
    }

    // The names the list's rows show, top to bottom, for the rows it has components for.
    template <typename Item>
    juce::StringArray shownNames (juce::ListBox& list)
    {
        pumpFor (20);
        juce::StringArray names;
        for (int row = 0; row < list.getModel()->getNumRows(); ++row)
            if (auto* item = dynamic_cast<Item*> (list.getComponentForRowNumber (row)))
                names.add (item->nameLabel->getText());
        return names;
    }
}

namespace VLTest::Library
{
    // The menu a combo box opened (a window of its own), or nullptr.
    inline juce::Component* openMenu()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* c = desktop.getComponent (i); c->getName() == "menu" && c->isShowing())
                return c;
        return nullptr;
    }

    // Opens the box's menu with a click and clicks the item at index (section headings count);
    // then lets the box's change notification arrive.
    inline bool choose (juce::ComboBox& box, int index)
    {
        click (box);
        if (! pumpUntil ([] { return openMenu() != nullptr; }))
            return false;

        auto* menu = openMenu();
        if (index < 0 || index >= menu->getNumChildComponents())
            return false;

        click (*menu->getChildComponent (index));
        const bool closed = pumpUntil ([] { return openMenu() == nullptr; });
        pumpFor (50);
        return closed;
    }

    // The index of the command of that name in the command table.
    inline int commandNamed (const juce::String& name)
    {
        for (size_t i = 0; i < VLGlobal::midiCommands.size(); ++i)
            if (VLGlobal::midiCommands[i].name == name)
                return (int) i;
        ADD_FAILURE() << "no command " << name;
        return 0;
    }

    // Makes every later write of the document fail, as a read-only data folder does (tests run
    // as root, whom permissions do not stop): a folder stands where the file must go.
    inline void blockWrites (const juce::File& document)
    {
        document.deleteRecursively();
        document.getChildFile ("blocker").create();
    }

    inline VLPopupView* openPopup (VLEditor& editor)
    {
        for (auto* child : editor.getChildren())
            if (auto* popup = dynamic_cast<VLPopupView*> (child))
                return popup;
        return nullptr;
    }

    inline juce::String openPopupText (VLEditor& editor)
    {
        auto* popup = openPopup (editor);
        return popup != nullptr ? popup->messageLabel->getText() : juce::String();
    }

    // Clicks the open pop-up's "Ok" and waits until it has gone.
    inline bool dismissPopup (VLEditor& editor)
    {
        auto* popup = openPopup (editor);
        if (popup == nullptr)
            return false;
        click (*popup->okButton);
        return pumpUntil ([&] { return openPopup (editor) == nullptr; });
    }
}
