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

void RealInput::button (int number, bool down)
{
    XTestFakeButtonEvent (asDisplay (display), (unsigned int) number, down ? True : False, CurrentTime);
    flush();
}

void RealInput::key (unsigned long keysym, bool shift, bool control, bool alt)
{
    auto* d = asDisplay (display);
    const auto code = [d] (KeySym s) { return XKeysymToKeycode (d, s); };

    const KeySym modifiers[] = { shift ? (KeySym) XK_Shift_L : 0, control ? (KeySym) XK_Control_L : 0, alt ? (KeySym) XK_Alt_L : 0 };
    for (auto m : modifiers)
        if (m != 0)
            XTestFakeKeyEvent (d, code (m), True, CurrentTime);

    XTestFakeKeyEvent (d, code ((KeySym) keysym), True, CurrentTime);
    XTestFakeKeyEvent (d, code ((KeySym) keysym), False, CurrentTime);

    for (auto m : modifiers)
        if (m != 0)
            XTestFakeKeyEvent (d, code (m), False, CurrentTime);

    flush();
}
