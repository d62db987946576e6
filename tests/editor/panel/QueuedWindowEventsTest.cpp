// Window events that a round trip to the X server has read off the connection
// (into Xlib's queue, where the framework's loop does not look) still reach the
// panel: handed back by the panel's own tick, or on request.

#include "../EditorTestSupport.h"

namespace
{
    struct QueuedEventFixture : public ::testing::Test
    {
        QueuedEventFixture()
        {
            harness.moveTo (start);
        }

        /** Moves the pointer a little further and, before the loop has run, asks the
            server where the pointer is on the framework's own connection: the reply
            comes after the motion event, which is read into the queue on the way. */
        juce::Point<float> moveAndReadItOffTheConnection()
        {
            const auto next = start + juce::Point<float> (7.0f, 3.0f);
            harness.realInput().moveWithin (harness.windowHandle(), (int) next.x, (int) next.y);
            juce::ignoreUnused (juce::Desktop::getMousePosition());
            return next;
        }

        /** The loop alone, as a host runs it: nothing here hands events back. */
        template <typename Condition>
        static bool runLoopUntil (Condition condition)
        {
            const auto end = juce::Time::getMillisecondCounter() + 5000;
            while (! condition() && juce::Time::getMillisecondCounter() < end)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
            return condition();
        }

        EditorHarness harness { 100, true };
        const juce::Point<float> start = harness.peerPointOfPanel ({ 640.0f, 630.0f });   // bare plate
    };
}

TEST_F (QueuedEventFixture, TheTickHandsBackAMoveLeftInTheQueue)
{
    const auto next = moveAndReadItOffTheConnection();
    EXPECT_TRUE (runLoopUntil ([&] { return harness.panelSawPointerAt (next); }));
}

TEST_F (QueuedEventFixture, AWakeFindsTheWaitingMove)
{
    harness.ed().stopTimer();
    const auto next = moveAndReadItOffTheConnection();

    // Nothing has run since: the move is waiting. (The framework's painting may
    // read it off again before the loop wakes; the tick, and the tests' pumping,
    // look again every time.)
    EXPECT_TRUE (QueuedWindowEvents::wakeIfWaiting (harness.ed()));
    EXPECT_TRUE (pumpUntil ([&] { return harness.panelSawPointerAt (next); }));
}

TEST (QueuedWindowEvents, AComponentOffScreenHasNothingToWake)
{
    juce::Component alone;
    EXPECT_FALSE (QueuedWindowEvents::wakeIfWaiting (alone));
}
