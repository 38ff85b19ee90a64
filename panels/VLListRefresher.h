#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Brings a list box up to date with its model once the current event has returned. A row's own
// button (remove, a slot box) changes the model during its click; refreshing there would delete
// or reuse the very row component whose click is still running. One pending refresh serves any
// number of requests, and it dies with its owner, so a closed editor is never reached.
class VLListRefresher : private juce::AsyncUpdater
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
    ~VLListRefresher() override;

    // [message thread] Safe anywhere, also inside a row's click.
    void refreshLater();
    // [message thread] At once, unless a refresh is running (the model may report changes while
    // the list asks it for its rows): then later. Drops a pending one.
    void refreshNow();

    bool isPending() const { return isUpdatePending(); }

private:
    void handleAsyncUpdate() override;

    juce::ListBox& list;
    bool refreshing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLListRefresher)
};
