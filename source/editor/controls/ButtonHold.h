#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Whether a momentary button is really held: drawn down while a mouse button is
    down on it. A quick click that was never painted pressed makes JUCE flash the
    button down again for a moment after the release; that flash is not a press,
    and must not fire a momentary action a second time. */
inline bool isHeldByMouse (const juce::Button& button)
{
    return button.isDown() && button.isMouseButtonDown();
}
