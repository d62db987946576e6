// The canvas's live elements, checked by pixels of the rendered panel at panel
// coordinates: needle, event LEDs, status and range lamps, output meters, the
// info line and the status sentence.

#include "../EditorTestSupport.h"

#include "editor/panel/PanelRepaintState.h"

namespace
{
    // The largest difference in any one channel, with alpha left out: (10, 20, 30) against (12,
    // 50, 25) gives 30.
    int channelDistance (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()));
    }

    struct CanvasFixture : public ::testing::Test
    {
        // Each test gets its own editor and processor, so values stored by one test do not carry
        // over to the next.
        EditorHarness harness { 100 };

        juce::Image render()
        {
            // The panel state is brought up to date before the picture is taken; otherwise the
            // image could show the values from before the test's change.
            EditorTestAccess::refreshPanelState (harness.ed());
            return harness.panelImage();
        }

        void setVu (float level)
        {
            // Sets the level held by the editor rather than the processor's RMS, so the needle can
            // be checked at a chosen level without first ticking it there.
            EditorTestAccess::vuLevel (harness.ed()) = level;
        }

        void setEvents (float meter)
        {
            EditorTestAccess::eventMeter (harness.ed()) = meter;
        }
    };

    const juce::Colour needleColour { 0xff45331c };
}

TEST_F (CanvasFixture, TheNeedleSwingsFortyDegreesEachWay)
{
    const std::tuple<float, float> cases[] = { { 0.0f, -40.0f }, { 50.0f, 0.0f }, { 100.0f, 40.0f } };

    for (auto& [level, degrees] : cases)
    {
        setVu (level);
        const auto image = render();
        const float a = juce::degreesToRadians (degrees);

        // Along the visible part of the needle, 230 and 255 px from the pivot.
        for (float r : { 230.0f, 255.0f })
        {
            // The angle is measured from straight up, positive to the right, and y grows
            // downwards, hence the minus. At level 0 and r = 230 the point is (113, 274); at level
            // 50 it is (261, 220).
            const int x = juce::roundToInt (261.0f + r * std::sin (a));
            const int y = juce::roundToInt (450.0f - r * std::cos (a));
            EXPECT_LT (channelDistance (image.getPixelAt (x, y), needleColour), 60) << level << " at r " << r;
        }

        // The pivot lies below the face: nothing of the needle is drawn outside it.
        EXPECT_NE (image.getPixelAt (261, 300), needleColour);
    }

    // The drawn needle is compared with a loose colour tolerance, so the angle itself is also
    // checked here, in radians.
    EXPECT_NEAR (PanelStatus::needleAngle (50.0f), 0.0f, 1.0e-6f);
    EXPECT_NEAR (PanelStatus::needleAngle (0.0f), juce::degreesToRadians (-40.0f), 1.0e-5f);
}

TEST_F (CanvasFixture, EventLedsLightAboveTheirThreshold)
{
    // The cases fit LED i lighting above i + 0.35: at 5.5 the LED with index 5 is past 5.35 and
    // lit, while index 6 would need more than 6.35, which makes six lit.
    const std::tuple<float, int> cases[] = { { 0.35f, 0 }, { 0.36f, 1 }, { 5.5f, 6 }, { 20.0f, 20 } };

    for (auto& [meter, lit] : cases)
    {
        setEvents (meter);
        const auto image = render();

        for (int i = 0; i < 20; ++i)
        {
            const auto centre = image.getPixelAt (PanelLayout::eventLedX[i], 230);
            EXPECT_EQ (centre.getRed() > 200, i < lit) << "meter " << meter << " LED " << i;
        }
    }
}

TEST_F (CanvasFixture, OutputMetersLightBySegmentsWithTwoWarningSegments)
{
    const std::tuple<float, int> cases[] = { { 0.0f, 0 }, { 1.0f, 9 }, { 1.365f, 10 }, { 1.5f, 11 }, { 2.0f, 12 } };

    for (auto& [peak, lit] : cases)
    {
        // Checks the count on its own first, so a failure tells a wrong count from a wrong
        // drawing.
        EXPECT_EQ (PanelStatus::litMeterSegments (peak), lit) << peak;

        harness.proc().outputPeakLeft.store (peak);
        // The right channel stays silent, so its column must remain unlit whatever the left one
        // shows; this catches channels that are swapped or tied together.
        harness.proc().outputPeakRight.store (0.0f);
        EditorTestAccess::refreshPanelState (harness.ed());
        harness.tick();
        const auto image = render();

        for (int i = 0; i < 12; ++i)
        {
            // Segments are stacked upwards 10 px apart and sampled 3 px inside their corner:
            // segment 0 at y 1262, segment 11 at y 1152.
            const int y = 1259 - 10 * i + 3;
            const auto left = image.getPixelAt (891 + 3, y);
            // Indices 10 and 11 are the two warning segments, so a peak of 1.365 lights the first
            // of them only if the count passes ten.
            const auto expected = i >= lit ? juce::Colour (0xff25251a) : i < 10 ? juce::Colour (0xffc4bc42) : juce::Colour (0xffffb54b);
            EXPECT_LT (channelDistance (left, expected), 3) << "peak " << peak << " segment " << i;
            EXPECT_LT (channelDistance (image.getPixelAt (932 + 3, y), juce::Colour (0xff25251a)), 3);
        }
    }
}

TEST_F (CanvasFixture, StatusAndRangeLampsFollowTheProcessor)
{
    auto lampBrightness = [] (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getBrightness(); };

    // Power is always lit; ready goes dark after the first engine reset; activity
    // stays dark in silence.
    auto image = render();
    // The power lamp serves as the measure of a lit lamp and the silent activity lamp as that of a
    // dark one, so later checks need no fixed brightness.
    const float power = lampBrightness (image, 1036, 216);
    const float readyBefore = lampBrightness (image, 1036, 241);
    const float activitySilent = lampBrightness (image, 1036, 266);
    EXPECT_NEAR (readyBefore, power, 0.02f);
    EXPECT_LT (activitySilent, power - 0.1f);

    harness.proc().engineResetCount.store (1);
    image = render();
    EXPECT_NEAR (lampBrightness (image, 1036, 241), activitySilent, 0.02f);

    harness.proc().outputRms.store (0.01f);
    image = render();
    EXPECT_NEAR (lampBrightness (image, 1036, 266), power, 0.02f);

    // The values test the edges: 24.9 still belongs to the first lamp and exactly 25 to the
    // second.
    const std::tuple<double, int> ranges[] = { { 24.9, 0 }, { 25.0, 1 }, { 60.0, 2 }, { 100.0, 3 } };
    for (auto& [value, lamp] : ranges)
    {
        // The synchronous notification runs the slider's listeners before the call returns, so the
        // next render already sees the new value.
        harness.find<juce::Slider> ("instability").setValue (value, juce::sendNotificationSync);
        image = render();
        const float lit = lampBrightness (image, 236, 1132 + 28 * lamp);
        for (int i = 0; i < 4; ++i)
        {
            if (i == lamp)
                continue;
            EXPECT_GT (lit, lampBrightness (image, 236, 1132 + 28 * i) + 0.1f) << value << " lamp " << i;
        }
    }
}

TEST (PanelInfoLine, ReadsModeLevelAndEvents)
{
    EXPECT_EQ (PanelStatus::infoLine (false, 0.0f, 0), "MIDI ARMED  |  RMS -120.0  |  EVENTS 0");
    // The level is 20 * log10 of the RMS, so 0.1 reads -20.0 and 1.0 reads 0.0. Silence has no
    // finite logarithm and reads the floor of -120.0.
    EXPECT_EQ (PanelStatus::infoLine (true, 0.1f, 1234), "DRONE  |  RMS -20.0  |  EVENTS 1234");
    EXPECT_EQ (PanelStatus::infoLine (false, 1.0f, 7), "MIDI ARMED  |  RMS 0.0  |  EVENTS 7");

    EditorHarness harness (100);
    EXPECT_EQ (harness.ed().infoLine(), "MIDI ARMED  |  RMS -120.0  |  EVENTS 0");
    harness.find<juce::Button> ("mode").setToggleState (true, juce::sendNotificationSync);
    // Only the start of the line is compared, which leaves the level and the event count free to
    // change.
    EXPECT_TRUE (harness.ed().infoLine().startsWith ("DRONE  |  "));
}

TEST_F (CanvasFixture, TheStatusSentenceShowsInItsStrip)
{
    auto inkInStrip = [] (const juce::Image& image)
    {
        int ink = 0;
        // The strip's background has a brightness of about 0.23 (59 of 255), well below the 0.55
        // limit, so only light text pixels are counted.
        for (int y = 151; y < 167; ++y)
            for (int x = 617; x < 1169; ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.55f)
                    ++ink;
        return ink;
    };

    EditorTestAccess::statusText (harness.ed()) = "";
    // An empty sentence must give no ink at all, which shows that the pixels counted afterwards
    // come from the text.
    const int empty = inkInStrip (render());
    EXPECT_EQ (empty, 0);

    EditorTestAccess::statusText (harness.ed()) = "Preset save failed.";
    const auto image = render();
    EXPECT_GT (inkInStrip (image), 40);
    // The strip itself is the dark display colour around the text.
    EXPECT_EQ (image.getPixelAt (1160, 152), juce::Colour (0xff183b31));
}
