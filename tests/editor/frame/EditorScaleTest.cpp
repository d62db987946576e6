// Scaling: the editor's size and scroll bars at each panel scale, the stored
// scale at construction, and the view kept on the same part of the panel.
// The SmallScreen cases run under X servers of their own size (see cmake/Tests.cmake).

#include "../EditorTestSupport.h"

namespace
{
    // True only when both bars can be seen. isVerticalScrollBarShown() says whether the viewport
    // is allowed to show the bar, while isVisible() says whether it does so now.
    bool barsShown (OmbrikEditor& editor)
    {
        auto& viewport = EditorTestAccess::viewport (editor);
        return viewport.isVerticalScrollBarShown() && viewport.getVerticalScrollBar().isVisible()
            && viewport.getHorizontalScrollBar().isVisible();
    }

    // Not the opposite of barsShown(): with a single bar visible this is true and barsShown() is
    // false.
    bool anyBarShown (OmbrikEditor& editor)
    {
        auto& viewport = EditorTestAccess::viewport (editor);
        return viewport.getVerticalScrollBar().isVisible() || viewport.getHorizontalScrollBar().isVisible();
    }
}

TEST (EditorScale, EachSizeGivesTheScaledPanelWithoutBars)
{
    EditorHarness harness (100);
    auto& editor = harness.ed();

    // Each size is 1199 x 1312 times the scale, rounded to whole pixels. At 60 percent 719.4 x
    // 787.2 becomes 719 x 787, and at 50 percent the width 599.5 becomes 600.
    const std::tuple<int, int, int> cases[] = {
        { 50, 600, 656 }, { 60, 719, 787 }, { 70, 839, 918 }, { 80, 959, 1050 }, { 90, 1079, 1181 }, { 100, 1199, 1312 },
    };

    for (auto& [percent, width, height] : cases)
    {
        editor.applyUiScale (percent);
        EXPECT_EQ (editor.getWidth(), width) << percent;
        EXPECT_EQ (editor.getHeight(), height) << percent;
        EXPECT_EQ (EditorTestAccess::scaledPanel (editor).getWidth(), width);
        EXPECT_FLOAT_EQ (EditorTestAccess::panelScale (editor), (float) percent / 100.0f);
        EXPECT_EQ (harness.proc().uiScalePercent.load(), percent);
        EXPECT_FALSE (anyBarShown (editor)) << percent;
    }

    // Values outside the range are held at its ends, 50 and 100, and the held value is what gets
    // stored.
    editor.applyUiScale (20);
    EXPECT_EQ (harness.proc().uiScalePercent.load(), 50);
    editor.applyUiScale (300);
    EXPECT_EQ (harness.proc().uiScalePercent.load(), 100);
}

TEST (EditorScale, TheStoredScaleChoosesTheSizeBoxEntry)
{
    // The stored value goes to the nearest ten, halves upwards, then into 50 to 100: 54 gives 50
    // but 55 gives 60. Box IDs count from 1 at 50 percent, so 70 is ID 3.
    const std::tuple<int, int, int> cases[] = { { 30, 1, 50 }, { 54, 1, 50 }, { 55, 2, 60 }, { 95, 6, 100 }, { 250, 6, 100 },
                                                { 70, 3, 70 } };

    for (auto& [stored, boxId, applied] : cases)
    {
        // The stored scale is read at construction, so each case needs an editor of its own.
        EditorHarness harness (stored);
        EXPECT_EQ (EditorTestAccess::sizeBox (harness.ed()).getSelectedId(), boxId) << stored;
        EXPECT_EQ (harness.proc().uiScalePercent.load(), applied) << stored;
        EXPECT_EQ (harness.ed().getWidth(), juce::roundToInt (1199 * (float) applied / 100.0f)) << stored;
    }
}

TEST (EditorScale, ChoosingASizeAppliesIt)
{
    EditorHarness harness (100);
    auto& box = EditorTestAccess::sizeBox (harness.ed());

    // The synchronous notification runs the box's handler before the call returns, so the results
    // can be checked at once.
    box.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (harness.proc().uiScalePercent.load(), 80);
    EXPECT_EQ (harness.ed().getWidth(), 959);
    EXPECT_EQ (box.getText(), "SIZE 80%");
}

//==============================================================================
TEST (SmallScreen1024, TheEditorIsBoundedByTheScreenWithBothBars)
{
    EditorHarness harness (100, true);
    auto& editor = harness.ed();

    editor.applyUiScale (100);
    EXPECT_EQ (editor.getWidth(), 976);
    EXPECT_EQ (editor.getHeight(), 704);
    EXPECT_TRUE (barsShown (editor));

    // Only the height is too large, yet both dimensions get the bar's 14 px.
    editor.applyUiScale (60);
    // 60 percent makes the panel 719 wide, and 719 + 14 = 733. The height of 787 is cut to the
    // same 704 as before.
    EXPECT_EQ (editor.getWidth(), 733);
    EXPECT_EQ (editor.getHeight(), 704);
}

TEST (SmallScreen1024, ScalingKeepsThePanelPartInView)
{
    EditorHarness harness (100, true);
    auto& editor = harness.ed();
    auto& viewport = EditorTestAccess::viewport (editor);

    editor.applyUiScale (100);
    viewport.setViewPosition (100, 400);
    // Makes sure the viewport took the position as asked. A start held back at an edge would make
    // the expected result below wrong.
    ASSERT_EQ (viewport.getViewPosition(), juce::Point<int> (100, 400));

    editor.applyUiScale (90);
    // The position scales with the panel: 100 * 0.9 = 90 and 400 * 0.9 = 360, so the same part
    // stays at the top left.
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (90, 360));
}

// Halving is the largest change of scale on offer, from 100 straight to 50. The panel, 600 x 656
// by then, is still larger than the 464 x 416 editor, so the halved position remains within reach.
TEST (SmallScreen512, HalfScaleKeepsThePanelPartInView)
{
    EditorHarness harness (100, true);
    auto& editor = harness.ed();
    auto& viewport = EditorTestAccess::viewport (editor);

    editor.applyUiScale (100);
    EXPECT_EQ (editor.getWidth(), 464);
    EXPECT_EQ (editor.getHeight(), 416);
    viewport.setViewPosition (200, 400);
    ASSERT_EQ (viewport.getViewPosition(), juce::Point<int> (200, 400));

    editor.applyUiScale (50);
    EXPECT_EQ (viewport.getViewPosition(), juce::Point<int> (100, 200));
}
