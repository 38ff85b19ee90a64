#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLDeferredRefresh.h"

// Brings a list box up to date with its model, at once or once the current event has returned
// (a row's own button changes the model during its click; see VLDeferredRefresh).
class VLListRefresher
{
public:
    // What a reused row component shows: its row and the name of the entry there when the list
    // last refreshed it. A row acts on that name, never on whatever has moved to its index since
    // (a removal, a change made by another instance not listed yet).
    struct ShownRow
    {
        int row = -1;
        juce::String name;
    };

    explicit VLListRefresher (juce::ListBox& list);

    // [message thread] Safe anywhere, also inside a row's click.
    void refreshLater();
    // [message thread] At once, unless a refresh is running (the model may report changes while
    // the list asks it for its rows): then later.
    void refreshNow();

private:
    juce::ListBox& list;
    bool refreshing = false;
    VLDeferredRefresh deferred { [this] { refreshNow(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLListRefresher)
};
