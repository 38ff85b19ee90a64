#include "VLListRefresher.h"

VLListRefresher::VLListRefresher (juce::ListBox& l) : list (l)
{
}

VLListRefresher::~VLListRefresher()
{
    cancelPendingUpdate();
}

void VLListRefresher::refreshLater()
{
    triggerAsyncUpdate();
}

void VLListRefresher::refreshNow()
{
    if (refreshing)
    {
        refreshLater();
        return;
    }

    cancelPendingUpdate();
    const juce::ScopedValueSetter<bool> running (refreshing, true);
    list.updateContent();
    list.repaint();
}

void VLListRefresher::handleAsyncUpdate()
{
    refreshNow();
}
