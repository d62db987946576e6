#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** JUCE's X11 event loop handles the window system's events only when its
    connection to the X server has new bytes to read. Every call that waits for
    the server's reply outside that handler (where the pointer is, which window
    has the focus, whether an image has reached the screen; the panel's own
    ticks and the framework's painting make such calls) also reads whatever
    events have arrived meanwhile into Xlib's queue. There they wait until some
    unrelated event arrives: a press can be held back until the button is let go,
    and an idle panel may not see it at all.

    Called on the message thread after such calls: when events are waiting in the
    queue, a message of no meaning is sent to the component's own window, so the
    loop wakes up and handles everything queued in order. Costs one check of the
    queue when nothing waits; does nothing off screen or on other platforms. */
namespace QueuedWindowEvents
{
    /** True when events were waiting (and the loop has been woken). */
    bool wakeIfWaiting (juce::Component& onScreen);
}
