// The archive player's screen: what its lines say for a snapshot, how it reads
// times it may be handed, and how a title too long for the tube is fitted.

#include "editor/overlays/ArchiveDisplay.h"
#include "editor/look/PanelFonts.h"
#include "editor/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct Snapshot
{
    bool valid, playing, loop;
    float position, length;
};

void show (ArchiveDisplay& display, const Snapshot& s)
{
    display.shownValid = s.valid;
    display.shownPlaying = s.playing;
    display.shownLoop = s.loop;
    display.shownPosition = s.position;
    display.shownLength = s.length;
}

TEST (ArchiveDisplay, StateLineNamesWhatThePlayerDoes)
{
    struct Case { Snapshot snapshot; const char* line; };
    const Case cases[] = {
        { { false, true, false, 3, 20 },  "DECODE ERROR / ONCE" },   // a failed clip, whatever the player does
        { { false, false, true, 20, 20 }, "DECODE ERROR / LOOP" },
        { { true, true, true, 10, 20 },   "PLAY / LOOP" },
        { { true, true, false, 20, 20 },  "PLAY / ONCE" },
        { { true, false, false, 20, 20 }, "END / ONCE" },            // a ONCE playback run to its end
        { { true, false, false, 24, 20 }, "END / ONCE" },
        { { true, false, false, 5, 20 },  "STOP / ONCE" },           // stopped before the end
        { { true, false, true, 0, 20 },   "STOP / LOOP" },
        { { true, false, false, 0, 0 },   "STOP / ONCE" },           // nothing decoded yet: never END
        { { true, false, false, 3, 0 },   "STOP / ONCE" },
    };

    ArchiveDisplay display;
    for (const auto& c : cases)
    {
        show (display, c.snapshot);
        EXPECT_EQ (display.stateLine(), c.line) << c.line;
    }
}

TEST (ArchiveDisplay, HeaderCountsTheRecordings)
{
    ArchiveDisplay display;
    EXPECT_EQ (display.getComponentID(), "archive_crt");

    struct Case { int clip; const char* header; };
    for (const auto c : { Case { 0, "ARCHIVE MEMORY / 01 OF 03" }, Case { 1, "ARCHIVE MEMORY / 02 OF 03" },
                          Case { 2, "ARCHIVE MEMORY / 03 OF 03" }, Case { 7, "ARCHIVE MEMORY / 03 OF 03" },
                          Case { -4, "ARCHIVE MEMORY / 01 OF 03" } })
    {
        display.shownClip = c.clip;
        EXPECT_EQ (display.headerText(), c.header) << c.clip;
    }
}

TEST (ArchiveDisplay, TimesReadAsMinutesAndSeconds)
{
    struct Case { float seconds; const char* text; };
    const Case cases[] = {
        { 65.7f, "1:05" }, { 59.9f, "0:59" }, { 3600.0f, "60:00" }, { 0.0f, "0:00" }, { -3.0f, "0:00" },
        { 0.999f, "0:00" }, { 600.0f, "10:00" }, { 5999.0f, "99:59" },
        { std::numeric_limits<float>::quiet_NaN(), "0:00" },
        { -std::numeric_limits<float>::infinity(), "0:00" },
        { std::numeric_limits<float>::infinity(), "0:00" },        // not a time at all
        { 1.0e30f, "166666:40" }, { std::numeric_limits<float>::max(), "166666:40" },   // held at 10^7 s
    };

    for (const auto& c : cases)
        EXPECT_EQ (ArchiveDisplay::timeText (c.seconds), c.text) << c.seconds;
}

//==============================================================================
/** The display for the longest title, painted at a width whose title box is the
    given share of the title's natural width. */
struct TitleFit
{
    ArchiveDisplay display;
    juce::Image image;
    float naturalWidth = 0.0f;
    int boxRight = 0;

    explicit TitleFit (float share)
    {
        display.shownClip = 2;   // "DUGA-3 / RUSSIAN WOODPECKER"
        naturalWidth = panelFont (18.0f, true).getStringWidthFloat ("DUGA-3 / RUSSIAN WOODPECKER");
        const int box = juce::roundToInt (naturalWidth * share);
        display.setSize (box + 28, 117);
        boxRight = 14 + box;
        image = WidgetTest::render (display);
    }

    static bool isInk (juce::Colour c) { return c.getGreen() > 150; }

    juce::Rectangle<int> titleInk() const { return WidgetTest::inkBounds (image, { 0, 27, image.getWidth(), 24 }, isInk); }

    /** How tall the ink of the title's last few pixels stands: a letter, or the dots of an ellipsis. */
    int lastInkHeight() const
    {
        const auto ink = titleInk();
        return WidgetTest::inkBounds (image, { ink.getRight() - 4, 27, 4, 24 }, isInk).getHeight();
    }
};

TEST (ArchiveDisplay, ALongTitleIsSqueezedToSeventyPercentBeforeItIsCut)
{
    const TitleFit roomy (1.1f), squeezed (0.8f), tight (0.72f), tooTight (0.6f);
    const int capHeight = roomy.lastInkHeight();
    ASSERT_GT (capHeight, 8);

    // Room to spare: drawn at its natural width.
    EXPECT_NEAR (roomy.titleInk().getWidth(), roomy.naturalWidth, 4.0f);

    // Narrower boxes down to 70 %: the whole title, squeezed to the box, ends in a letter.
    for (const auto* fit : { &squeezed, &tight })
    {
        EXPECT_NEAR (fit->titleInk().getRight(), fit->boxRight, 4);
        EXPECT_GE (fit->lastInkHeight(), capHeight - 1);
    }

    // Below 70 %: shortened, ending in the low dots of an ellipsis, and never past the box.
    EXPECT_LE (tooTight.titleInk().getRight(), tooTight.boxRight);
    EXPECT_LT (tooTight.lastInkHeight(), capHeight / 2);

    saveScreenshot (squeezed.image, "archive_display_title_squeezed");
    saveScreenshot (tooTight.image, "archive_display_title_cut");
}

TEST (ArchiveDisplay, EveryLineOfThePanelSizedTubeCarriesInk)
{
    ArchiveDisplay display;
    display.setSize (226, 117);
    display.shownClip = 1;
    show (display, { true, true, true, 65.7f, 192.0f });
    const auto image = WidgetTest::render (display);
    saveScreenshot (image, "archive_display");

    const auto glow = [] (juce::Colour c) { return c.getGreen() > 120; };
    struct Row { const char* name; juce::Rectangle<int> area; };
    for (const auto& row : { Row { "header", { 14, 7, 198, 15 } }, Row { "title", { 14, 27, 198, 24 } },
                             Row { "file", { 14, 55, 198, 17 } }, Row { "state", { 14, 85, 110, 18 } },
                             Row { "time", { 123, 85, 89, 18 } } })
        EXPECT_FALSE (WidgetTest::inkBounds (image, row.area, glow).isEmpty()) << row.name;

    // The time is right-aligned against the column's end; the tube's corners stay dark.
    EXPECT_GT (WidgetTest::inkBounds (image, { 123, 85, 89, 18 }, glow).getRight(), 200);
    EXPECT_LT (image.getPixelAt (0, 0).getGreen(), 20);
    EXPECT_LT (image.getPixelAt (225, 116).getGreen(), 20);
}
} // namespace
