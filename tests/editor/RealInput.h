#pragma once

/** Real input through the X server (the XTest extension): the pointer moves,
    buttons and keys go down and up exactly as a user's would, and JUCE receives
    them in order through its own event loop. Screen coordinates in pixels. */
class RealInput
{
public:
    RealInput();
    ~RealInput();

    bool isAvailable() const noexcept { return display != nullptr; }

    void moveTo (int screenX, int screenY);

    /** X buttons: 1 left, 2 middle, 3 right, 4 wheel up, 5 wheel down, 6 left, 7 right. */
    void button (int number, bool down);

    /** A key by its X keysym (e.g. 0xff53 for Right), with Shift, Control or Alt held. */
    void key (unsigned long keysym, bool shift, bool control, bool alt);

private:
    void flush();

    void* display = nullptr;

    RealInput (const RealInput&) = delete;
    RealInput& operator= (const RealInput&) = delete;
};
