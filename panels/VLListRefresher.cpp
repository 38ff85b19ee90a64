/*
 * Brings a list box up to date with its model. A flag turns a refresh asked for during a running
 * one into a deferred request.
 */
#include "VLListRefresher.h"

VLListRefresher::VLListRefresher (juce::ListBox& l) : list (l)
{
}

void VLListRefresher::refreshLater()
{
    deferred.request();
}

void VLListRefresher::refreshNow()
{
    if (refreshing)
    {
        refreshLater();
        return;
    }

    // The flag is restored when the function returns. A model change reported from inside
    // updateContent re-enters refreshNow and is deferred instead.
    const juce::ScopedValueSetter<bool> running (refreshing, true);
    list.updateContent();
    list.repaint();
}
