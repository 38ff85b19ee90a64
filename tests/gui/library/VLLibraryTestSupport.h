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

    // Track 1's first 16 steps: the first `count` active, the others not.
    inline void setFirstSteps (VLManager& manager, int count)
    {
        for (int i = 0; i < 16; ++i)
            manager.getTrack (0).setStep ((uint8_t) i, { i < count, 0, 60, 100, 0 });
    }

    inline int activeSteps (VLManager& manager)
    {
        int n = 0;
        for (int i = 0; i < 16; ++i)
            n += manager.getTrack (0).steps[(size_t) i].active ? 1 : 0;
        return n;
    }

    // Clicks a row's remove button; tells whether the row's component outlived its own click
    // (a list refreshed inside the click deletes it while its handler runs).
    template <typename Item>
    bool removeWithButton (Item& item)
    {
        juce::Component::SafePointer<Item> safe (&item);
        bool survived = false;
        auto remove = item.removeButton->onClick;
        item.removeButton->onClick = [&, remove] { remove(); survived = safe != nullptr; };
        click (*item.removeButton);
        pumpFor (50);
        if (safe != nullptr)
            safe->removeButton->onClick = remove;
        return survived;
    }

    // The row component the list shows for row, once the list has caught up with its model; a
    // row it does not show ends the test.
    template <typename Item>
    Item* rowItem (juce::ListBox& list, int row)
    {
        pumpFor (20);
        list.scrollToEnsureRowIsOnscreen (row);
        auto* item = dynamic_cast<Item*> (list.getComponentForRowNumber (row));
        if (item == nullptr)
            endTest ("row " + juce::String (row) + " has no component; the list has " + juce::String (list.getModel()->getNumRows())
                     + " rows, " + juce::String (list.getNumRowsOnScreen()) + " on screen, first "
                     + juce::String (list.getRowContainingPosition (1, 1)));
        return item;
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

    // Opens the box's menu with a click and picks the item at index (counting items, not
    // section headings) with the arrow keys and return, as a person may; then lets the box's
    // change notification arrive. (A menu follows the real pointer by itself, outside the
    // component events the bench's gestures wait for; keys are what it answers predictably.)
    inline bool choose (juce::ComboBox& box, int index)
    {
        // The menu starts on the box's item when its look asks for that, else on none.
        juce::Label label;
        const bool startsOnSelected = box.getLookAndFeel().getOptionsForComboBoxPopupMenu (box, label)
                                          .getInitiallySelectedItemId() != 0;
        const int from = startsOnSelected ? box.getSelectedItemIndex() : -1;

        click (box);
        if (! pumpUntil ([] { return openMenu() != nullptr; }))
            return false;

        // The pointer leaves the menu, so that no item it passed over stays highlighted.
        auto* menu = openMenu();
        auto& editor = *box.getTopLevelComponent();
        const auto menuArea = editor.getLocalArea (nullptr, menu->getScreenBounds());
        const juce::Point<float> away (menuArea.getX() > 40 ? 10.0f : (float) editor.getWidth() - 10.0f, 10.0f);
        mouseMove (editor, away);
        pumpFor (500);

        for (int i = from; i < index; ++i)
            pressKey (juce::KeyPress (juce::KeyPress::downKey));
        for (int i = from; i > index; --i)
            pressKey (juce::KeyPress (juce::KeyPress::upKey));
        pressKey (juce::KeyPress (juce::KeyPress::returnKey));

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
