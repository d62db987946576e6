/*
 * Opens its own connection to the X server, injects motion, button and key events over it, and
 * asks the server where windows are and which has the focus. The public injecting methods send
 * their requests on the shared display pointer and end in flush(), so the server has handled them
 * on return. The pointer stays null when no display opens, so callers must check isAvailable()
 * first.
 */
#include "RealInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
    Display* asDisplay (void* d) { return static_cast<Display*> (d); }
}

RealInput::RealInput()
{
    display = XOpenDisplay (nullptr);
}

RealInput::~RealInput()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

void RealInput::flush()
{
    XSync (asDisplay (display), False);
}

void RealInput::moveTo (int screenX, int screenY)
{
    XTestFakeMotionEvent (asDisplay (display), -1, screenX, screenY, CurrentTime);
    flush();
}

void RealInput::moveWithin (unsigned long window, int x, int y)
{
    // With None as the source window the move is unconditional, and x and y count from the
    // destination window's origin.
    XWarpPointer (asDisplay (display), None, (Window) window, 0, 0, 0, 0, x, y);
    flush();
}

void RealInput::button (int number, bool down)
{
    XTestFakeButtonEvent (asDisplay (display), (unsigned int) number, down ? True : False, CurrentTime);
    flush();
}

void RealInput::modifiers (bool shift, bool control, bool alt, bool down)
{
    auto* d = asDisplay (display);
    const KeySym held[] = { shift ? (KeySym) XK_Shift_L : 0, control ? (KeySym) XK_Control_L : 0, alt ? (KeySym) XK_Alt_L : 0 };

    for (auto m : held)
        if (m != 0)
            XTestFakeKeyEvent (d, XKeysymToKeycode (d, m), down ? True : False, CurrentTime);
}

void RealInput::key (unsigned long keysym, bool shift, bool control, bool alt)
{
    auto* d = asDisplay (display);
    const auto code = XKeysymToKeycode (d, (KeySym) keysym);

    // Modifiers go down before the key and come up after it, so both its press and its release
    // happen while they are held.
    modifiers (shift, control, alt, true);
    XTestFakeKeyEvent (d, code, True, CurrentTime);
    XTestFakeKeyEvent (d, code, False, CurrentTime);
    modifiers (shift, control, alt, false);
    flush();
}

juce::Rectangle<int> RealInput::windowArea (unsigned long window)
{
    auto* d = asDisplay (display);
    Window root = 0, child = 0;
    int x = 0, y = 0, screenX = 0, screenY = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;

    // XGetGeometry reports x and y relative to the parent, so the window's own (0, 0) is
    // translated to the root for a screen position.
    if (! XGetGeometry (d, (Window) window, &root, &x, &y, &width, &height, &border, &depth)
        || ! XTranslateCoordinates (d, (Window) window, root, 0, 0, &screenX, &screenY, &child))
        return {};

    return { screenX, screenY, (int) width, (int) height };
}

bool RealInput::hasFocus (unsigned long window)
{
    auto* d = asDisplay (display);
    Window focused = 0;
    int revert = 0;
    XGetInputFocus (d, &focused, &revert);

    // The framework hands the focus on to a small window of its own inside.
    for (Window w = focused; w != 0 && w != PointerRoot;)
    {
        if (w == (Window) window)
            return true;

        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (! XQueryTree (d, w, &root, &parent, &children, &count))
            return false;
        if (children != nullptr)
            XFree (children);
        // The climb from the focused window has reached the top without meeting the window asked
        // about.
        if (w == root)
            return false;
        w = parent;
    }

    return false;
}
