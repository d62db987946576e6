// Panning by keys and right-drag, the wheel over bars and panel, PLAY (HOLD)
// let go on every mouse-up, overlay placement and what the destructor hands back.
// Driven through the window's peer, as a user's mouse and keyboard would.

#include "../EditorTestSupport.h"

namespace
{
    /** An on-screen editor whose frame is smaller than the panel, so it scrolls. */
    struct ScrollingPanel
    {
        explicit ScrollingPanel (int width = 600, int height = 600)
        {
            harness.resizeAndSettle (width, height);
        }

        juce::Viewport& viewport() { return EditorTestAccess::viewport (harness.ed()); }
        juce::Point<int> view() { return viewport().getViewPosition(); }

        EditorHarness harness { 100, true };
    };

    float parameterValue (OmbrikProcessor& processor, const char* id)
    {
        return processor.parameters.getRawParameterValue (id)->load();
    }
}

TEST (EditorInput, ArrowKeysPanByAStepWhateverTheModifiers)
{
    ScrollingPanel panel;
    auto& canvas = panel.harness.canvas();

    // A click on bare plate gives the canvas the keyboard.
    panel.viewport().setViewPosition (200, 200);
    const juce::Point<float> bare (640.0f, 630.0f);
    ASSERT_EQ (canvas.getComponentAt (bare.roundToInt()), &canvas);
    panel.harness.click (panel.harness.peerPointOfPanel (bare));
    ASSERT_TRUE (pumpUntil ([&] { return canvas.hasKeyboardFocus (false); }, 2000));

    constexpr unsigned long left = 0xff51, up = 0xff52, right = 0xff53, down = 0xff54;
    const std::tuple<unsigned long, bool, bool, bool, juce::Point<int>> presses[] = {
        { right, false, false, false, { 296, 200 } },
        { down, true, false, false, { 296, 296 } },
        { left, false, true, false, { 200, 296 } },
        { up, false, false, true, { 200, 200 } },
        { up, false, false, false, { 200, 104 } },
        { up, false, false, false, { 200, 8 } },
        { up, false, false, false, { 200, 0 } },   // held at the edge
    };

    for (auto& [keysym, shift, control, alt, expected] : presses)
    {
        panel.harness.key (keysym, shift, control, alt);
        EXPECT_TRUE (pumpUntil ([&] { return panel.view() == expected; }, 2000)) << panel.view().toString();
    }

    // Other keys are not the panel's.
    EXPECT_FALSE (canvas.keyPressed (juce::KeyPress ('a')));
    EXPECT_FALSE (panel.harness.ed().keyPressed (juce::KeyPress (juce::KeyPress::homeKey)));
    EXPECT_TRUE (panel.harness.ed().keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (panel.view(), juce::Point<int> (200, 96));

    // Before construction has finished (or once destruction has begun) keys do nothing.
    EditorTestAccess::constructed (panel.harness.ed()) = false;
    EXPECT_FALSE (canvas.keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_FALSE (panel.harness.ed().keyPressed (juce::KeyPress (juce::KeyPress::rightKey)));
    EXPECT_EQ (panel.view(), juce::Point<int> (200, 96));
    EditorTestAccess::constructed (panel.harness.ed()) = true;
}

TEST (EditorInput, RightDragMovesThePanelWithTheMouse)
{
    ScrollingPanel panel;
    auto& h = panel.harness;
    panel.viewport().setViewPosition (300, 300);

    // An empty spot of the plate (between sections).
    const auto start = h.peerPointOfPanel ({ 640.0f, 630.0f });
    h.press (start, true);
    h.drag (start + juce::Point<float> (50.0f, 20.0f), true);
    EXPECT_TRUE (pumpUntil ([&] { return panel.view() == juce::Point<int> (250, 280); }, 2000)) << panel.view().toString();
    h.drag (start + juce::Point<float> (400.0f, -30.0f), true);
    EXPECT_TRUE (pumpUntil ([&] { return panel.view() == juce::Point<int> (0, 330); }, 2000)) << panel.view().toString();
    h.release (start + juce::Point<float> (400.0f, -30.0f), true);

    // Once let go, drags no longer pan.
    h.press (start);
    h.drag (start + juce::Point<float> (80.0f, 0.0f));
    h.release (start + juce::Point<float> (80.0f, 0.0f));
    EXPECT_EQ (panel.view(), juce::Point<int> (0, 330));

    // The right press gave the canvas the keyboard, so arrows pan next.
    EXPECT_TRUE (h.canvas().hasKeyboardFocus (false));
}

TEST (EditorInput, AnyMouseUpReleasesPlayHold)
{
    EditorHarness h (100, true);
    auto& processor = h.proc();
    h.ed().stopTimer();   // its tick would let go of a hold without a held button by itself

    processor.playHold.store (true);
    const auto spot = h.peerPointOfPanel ({ 640.0f, 630.0f });
    h.press (spot);
    EXPECT_TRUE (processor.playHold.load());
    h.release (spot);
    EXPECT_FALSE (processor.playHold.load());

    // Also a release over a knob (a control with a value tag), and a right click.
    processor.playHold.store (true);
    auto& knob = h.find ("core_tune");
    h.click (h.peerPoint (knob, knob.getLocalBounds().toFloat().getCentre()));
    EXPECT_FALSE (processor.playHold.load());

    processor.playHold.store (true);
    h.press (spot, true);
    h.release (spot, true);
    EXPECT_FALSE (processor.playHold.load());
}

TEST (EditorInput, TheWheelScrollsThroughTheBarsOnly)
{
    ScrollingPanel panel;
    auto& h = panel.harness;
    panel.viewport().setViewPosition (300, 300);

    // Over the panel: nothing moves.
    h.wheel (h.peerPointOfPanel ({ 640.0f, 630.0f }), false);
    EXPECT_EQ (panel.view(), juce::Point<int> (300, 300));

    // A vertical wheel over the horizontal bar scrolls sideways.
    auto& horizontal = panel.viewport().getHorizontalScrollBar();
    ASSERT_TRUE (horizontal.isVisible());
    h.wheel (h.peerPoint (horizontal, horizontal.getLocalBounds().toFloat().getCentre()), false);
    EXPECT_GT (panel.view().x, 300);
    EXPECT_EQ (panel.view().y, 300);

    // Over the vertical bar it scrolls vertically.
    const auto x = panel.view().x;
    auto& vertical = panel.viewport().getVerticalScrollBar();
    h.wheel (h.peerPoint (vertical, vertical.getLocalBounds().toFloat().getCentre()), false);
    EXPECT_GT (panel.view().y, 300);
    EXPECT_EQ (panel.view().x, x);
}

TEST (EditorInput, OverlaysArePlacedInsideTheVisiblePart)
{
    struct Case
    {
        int editorWidth, editorHeight;
        juce::Point<int> view;
        juce::Rectangle<int> bounds;
        float scale;
    };

    const Case cases[] = {
        { 1199, 814, { 0, 0 }, { 8, 170, 1170, 615 }, 1169.0f / 1170.0f },   // visible 1185 x 800
        { 1199, 614, { 0, 0 }, { 8, 170, 1170, 615 }, 422.0f / 615.0f },     // visible 1185 x 600
        { 1199, 814, { 0, 400 }, { 8, 408, 1170, 615 }, 1169.0f / 1170.0f },
    };

    for (auto& c : cases)
    {
        ScrollingPanel panel (c.editorWidth, c.editorHeight);
        panel.viewport().setViewPosition (c.view);

        auto& overlay = panel.harness.find ("patch_overlay");
        panel.harness.ed().placeOverlay (overlay);

        EXPECT_EQ (overlay.getBounds(), c.bounds);
        const auto t = overlay.getTransform();
        EXPECT_NEAR (t.mat00, c.scale, 1.0e-5);
        EXPECT_NEAR (t.mat11, c.scale, 1.0e-5);
        // Scaled about its own top-left corner.
        EXPECT_EQ (overlay.getBoundsInParent().getPosition(), c.bounds.getPosition());
    }
}

class HeldArchiveButton : public ::testing::TestWithParam<const char*> {};

TEST_P (HeldArchiveButton, IsLetGoWhenTheEditorGoes)
{
    const juce::String id (GetParam());
    EditorHarness h (100, true);
    auto& processor = h.proc();
    setParameter (processor, "archive_play", 1.0f);
    h.tick();

    // Hold the button, and PLAY (HOLD)'s flag, as the editor goes away.
    auto& button = h.find (id);
    ASSERT_TRUE (button.isEnabled());
    processor.playHold.store (true);
    h.press (h.peerPoint (button, button.getLocalBounds().toFloat().getCentre()));
    ASSERT_GT (parameterValue (processor, id.toRawUTF8()), 0.5f);

    h.closeEditor();

    EXPECT_FALSE (processor.playHold.load());
    EXPECT_EQ (parameterValue (processor, id.toRawUTF8()), 0.0f);
    h.releaseButton();
}

INSTANTIATE_TEST_SUITE_P (EditorInput, HeldArchiveButton, ::testing::Values ("archive_retrigger", "archive_stop"));
