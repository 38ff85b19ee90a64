#pragma once

#include <functional>

#include <juce_events/juce_events.h>

// A list refresh run once the current event has returned. A row's own button (remove, delete)
// asks for it: refreshing at once could delete that row, and the button, inside its own click.
// Until the refresh runs, the rows keep acting on what they showed. Any number of requests
// before it runs make one refresh; none runs after the owner is gone.
class VLDeferredRefresh : private juce::AsyncUpdater
{
public:
    explicit VLDeferredRefresh (std::function<void()> refreshToRun) : refresh (std::move (refreshToRun)) {}
    ~VLDeferredRefresh() override { cancelPendingUpdate(); }

    // [message thread]
    void request() { triggerAsyncUpdate(); }

private:
    void handleAsyncUpdate() override { refresh(); }

    std::function<void()> refresh;

    JUCE_DECLARE_NON_COPYABLE (VLDeferredRefresh)
};
