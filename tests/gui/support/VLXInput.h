#pragma once

// Real pointer and modifier-key input through the X server's XTEST extension, so the program
// receives exactly what a person's mouse would send, and window resizes from another client, as
// a window manager makes them. Kept apart from JUCE's headers, whose names clash with Xlib's
// macros.
namespace VLXInput
{
    enum class Key { shift, control, alt };

    // True when the display is reachable and offers XTEST.
    bool available();
    // Moves the pointer to physical screen coordinates.
    void moveTo (int x, int y);
    // Presses or releases mouse button 1 (left), 2 (middle) or 3 (right), or the wheel's 4 and 5.
    void button (int number, bool press);
    // Presses or releases a modifier key.
    void key (Key which, bool press);
    // Presses or releases the key of an X keysym, with shift around it when the keysym needs it.
    // False when no key of the keyboard gives the keysym.
    bool keysym (unsigned long sym, bool press);
    // Resizes a top-level window from outside the program, as a window manager does.
    void resizeWindow (unsigned long window, int width, int height);
    // Puts a top-level window above the others, as a window manager does when the program asks
    // for it (the test display has none, so a window the program brings to front stays where it was).
    void raiseWindow (unsigned long window);
    // Returns once the server has handled everything sent so far.
    void sync();
}
