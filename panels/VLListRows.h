#pragma once

#include <functional>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

// What the panels' lists have in common: their look, their rows' name labels and the reuse of
// row components.
namespace VLListRows
{
    // The panel's scroll-bar thumb, over the given background (none: the panel shows through).
    void styleList (juce::ListBox& list, juce::Colour background = juce::Colours::transparentBlack);

    // A row's name: clicks pass through to the list (which selects the row), and a name too
    // long for it ends in an ellipsis rather than being squeezed.
    void setUpNameLabel (juce::Label& label);

    // A row's remove button ("remove", its icon and pressed icon), which leaves the keyboard to
    // the list.
    std::unique_ptr<juce::DrawableButton> makeRemoveButton (std::function<void()> onClick);

    // The component for `row` of a list that has `listed` entries: `existing` when it is an
    // Item, else a new one from make(); none for the empty rows below the last entry, which show
    // nothing. A component not returned is deleted.
    template <typename Item, typename Make>
    Item* rowComponent (int row, int listed, juce::Component* existing, Make&& make)
    {
        auto* item = dynamic_cast<Item*> (existing);

        if (row < 0 || row >= listed || item == nullptr)
        {
            delete existing;
            item = nullptr;
        }

        if (row < 0 || row >= listed)
            return nullptr;

        return item != nullptr ? item : make();
    }
}
