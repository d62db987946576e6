// The framework's X11 declarations are opted into here alone.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "QueuedWindowEvents.h"

bool QueuedWindowEvents::wakeIfWaiting (juce::Component& onScreen)
{
   #if JUCE_LINUX || JUCE_BSD
    auto* peer = onScreen.getPeer();
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (peer == nullptr || windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
        return false;

    auto* display = windowSystem->getDisplay();
    auto* x11 = juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // Only what is already in the queue: this check neither reads nor flushes.
    if (x11->xEventsQueued (display, QueuedAlready) <= 0)
        return false;

    // Interned once (that one call is itself a round trip, which is why the
    // queue was looked at first); the framework ignores client messages of
    // types it does not know.
    static const Atom wakeType = juce::XWindowSystemUtilities::Atoms::getCreating (display, "VORTALUNE_WAKE");

    XEvent wake {};
    wake.xclient.type = ClientMessage;
    wake.xclient.display = display;
    wake.xclient.window = (::Window) peer->getNativeHandle();
    wake.xclient.message_type = wakeType;
    wake.xclient.format = 32;

    // No event mask: the server hands it to the window's creator, this connection.
    x11->xSendEvent (display, wake.xclient.window, False, NoEventMask, &wake);
    x11->xFlush (display);
    return true;
   #else
    juce::ignoreUnused (onScreen);
    return false;
   #endif
}
