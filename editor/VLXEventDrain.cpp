// Built with the framework's X headers (see CMakeLists.txt); no other header of ours comes in
// here, as Xlib's macros clash with common names.
#include "VLXEventDrain.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace
{
    ::Display* frameworkDisplay()
    {
        auto* windows = juce::XWindowSystem::getInstanceWithoutCreating();
        return windows != nullptr ? windows->getDisplay() : nullptr;
    }
}
#endif

VLXEventDrain::VLXEventDrain()
{
   #if JUCE_LINUX || JUCE_BSD
    startTimer (periodMs);
   #endif
}

int VLXEventDrain::eventsWaiting()
{
   #if JUCE_LINUX || JUCE_BSD
    if (auto* display = frameworkDisplay())
    {
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready);
    }
   #endif

    return 0;
}

void VLXEventDrain::timerCallback()
{
   #if JUCE_LINUX || JUCE_BSD
    if (eventsWaiting() == 0)
        return;

    // The handler the event loop calls for a readable socket; it takes everything queued. It
    // may end this object (a click that closes the window): nothing here comes after it.
    if (auto* display = frameworkDisplay())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (juce::X11Symbols::getInstance()->xConnectionNumber (display));
   #endif
}
