/*
 * Sends synthetic pointer, key and window requests to the X server over one connection of its own,
 * opened on first use and kept for the process. Every call does nothing when that connection could
 * not be made or the server lacks XTEST. Requests are only queued; sync sends them and waits until
 * the server has handled them.
 */
#include "VLXInput.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace VLXInput
{
    namespace
    {
        // A connection of our own: JUCE's is read by its message loop.
        Display* display()
        {
            // The lambda runs once, and a display without XTEST is closed and stored as null.
            static Display* connection = [] () -> Display*
            {
                auto* d = XOpenDisplay (nullptr);
                int event = 0, error = 0, major = 0, minor = 0;

                if (d != nullptr && ! XTestQueryExtension (d, &event, &error, &major, &minor))
                {
                    XCloseDisplay (d);
                    return nullptr;
                }

                return d;
            }();

            return connection;
        }
    }

    bool available()
    {
        return display() != nullptr;
    }

    void moveTo (int x, int y)
    {
        // Screen -1 means the screen the pointer is on.
        if (auto* d = display())
            XTestFakeMotionEvent (d, -1, x, y, CurrentTime);
    }

    void button (int number, bool press)
    {
        if (auto* d = display())
            XTestFakeButtonEvent (d, (unsigned int) number, press ? True : False, CurrentTime);
    }

    void key (Key which, bool press)
    {
        if (auto* d = display())
        {
            // Any key other than shift or control gives left alt.
            const KeySym sym = which == Key::shift ? XK_Shift_L : which == Key::control ? XK_Control_L : XK_Alt_L;
            XTestFakeKeyEvent (d, XKeysymToKeycode (d, sym), press ? True : False, CurrentTime);
        }
    }

    bool keysym (unsigned long sym, bool press)
    {
        auto* d = display();
        // A keycode of 0 means no key gives the keysym, or there is no display.
        const auto code = d != nullptr ? XKeysymToKeycode (d, (KeySym) sym) : 0;

        if (code == 0)
            return false;

        // The keysym is compared with the key's unshifted one; for XK_A that is XK_a, so shift is
        // pressed.
        const bool shifted = XkbKeycodeToKeysym (d, code, 0, 0) != (KeySym) sym;

        // Shift goes down before the key goes down and up after it goes up.
        if (shifted && press)
            key (Key::shift, true);

        XTestFakeKeyEvent (d, (unsigned int) code, press ? True : False, CurrentTime);

        if (shifted && ! press)
            key (Key::shift, false);

        return true;
    }

    void resizeWindow (unsigned long window, int width, int height)
    {
        if (auto* d = display())
            XResizeWindow (d, (Window) window, (unsigned int) width, (unsigned int) height);
    }

    void raiseWindow (unsigned long window)
    {
        if (auto* d = display())
            XRaiseWindow (d, (Window) window);
    }

    void sync()
    {
        // False keeps any events already queued from the server.
        if (auto* d = display())
            XSync (d, False);
    }
}
