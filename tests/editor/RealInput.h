#pragma once

#include <juce_graphics/juce_graphics.h>

/** Real input through the X server (the XTest extension): the pointer moves,
    buttons and keys go down and up exactly as a user's would, and JUCE receives
    them in order through its own event loop. Every call returns once the server
    has carried it out. A connection of its own: nothing here reads or waits on
    the framework's connection. */
class RealInput
{
public:
    RealInput();
    ~RealInput();

    bool isAvailable() const noexcept { return display != nullptr; }

    /** To a point of the screen, in pixels. */
    void moveTo (int screenX, int screenY);

    /** To a point relative to a window's origin, wherever the window is at that
        moment: the server places the pointer, so a window that has moved since
        anyone last asked cannot be missed. */
    void moveWithin (unsigned long window, int x, int y);

    /** X buttons: 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down, 6 left, 7 right. */
    void button (int number, bool down);

    /** A key by its X keysym (e.g. 0xff53 for Right), with Shift, Control or Alt held. */
    void key (unsigned long keysym, bool shift, bool control, bool alt);

    /** Where the server has a window now (its origin on the screen and its size);
        empty when it is not there. */
    juce::Rectangle<int> windowArea (unsigned long window);

    /** Whether the server gives the keyboard focus to this window (or one inside it). */
    bool hasFocus (unsigned long window);

private:
    void flush();
    void modifiers (bool shift, bool control, bool alt, bool down);

    void* display = nullptr;

    RealInput (const RealInput&) = delete;
    RealInput& operator= (const RealInput&) = delete;
};
