// The look's sliders: knob bodies at their displayed angle, sequencer knobs, printed
// scales with their ticks and labels, and the random-mode switch.
#include "LookTestSupport.h"

#include "ParameterTable.h"
#include "editor/look/Palette.h"
#include "editor/panel/PanelImages.h"

#include <gtest/gtest.h>

using namespace LookTest;

namespace
{
/** The angle (radians, rotary convention) at the middle of the brightest mark on a
    circle: the longest run of pixels brighter than half the brightest one. */
float brightestAngle (const juce::Image& image, float cx, float cy, float radius)
{
    // Holds one sample for each degree. Brightness is multiplied by alpha, so a bright but nearly
    // transparent pixel does not win over a solid mark.
    float level[360], top = 0.0f;

    for (int degree = 0; degree < 360; ++degree)
    {
        const auto p = onRadius (cx, cy, juce::degreesToRadians ((float) degree), radius);
        const auto pixel = image.getPixelAt (p.x, p.y);
        level[degree] = pixel.getBrightness() * pixel.getFloatAlpha();
        top = juce::jmax (top, level[degree]);
    }

    int bestStart = 0, bestLength = 0;

    for (int start = 0; start < 360; ++start)
    {
        // A run starts only where this degree is bright and the one before it is not. Adding 359
        // modulo 360 gives the previous degree, so degree 0 looks back at 359 and a mark that
        // crosses straight up is not cut in two.
        if (level[start] <= top / 2.0f || level[(start + 359) % 360] > top / 2.0f)
            continue;

        int length = 0;

        // The run may go on past 359 and wrap to 0. The limit of 360 ends the count after one full
        // turn.
        while (length < 360 && level[(start + length) % 360] > top / 2.0f)
            ++length;

        // Of two runs with equal length the first one found stays, so a bar that shows the same at
        // both ends may be read at either end.
        if (length > bestLength)
        {
            bestLength = length;
            bestStart = start;
        }
    }

    // A run from 10 to 14 degrees has length 5 and gives 10 + 4 / 2 = 12. One from 358 to 2 gives
    // 358 + 2 = 360, a full turn instead of 0, which angularDistance folds back.
    return juce::degreesToRadians ((float) bestStart + (float) (bestLength - 1) / 2.0f);
}

float angularDistance (float a, float b)
{
    // The knob arc ends at 8.63938, more than a full turn, while brightestAngle measures from 0.
    // The remainder removes whole turns and the minimum takes the shorter way round, so 8.63938
    // and 2.35619 count as the same angle.
    const float d = std::fmod (std::abs (a - b), juce::MathConstants<float>::twoPi);
    return juce::jmin (d, juce::MathConstants<float>::twoPi - d);
}

/** The output knob's range: -60..0 dB over the lower half, 0..+6 dB over the upper. */
juce::NormalisableRange<double> outputRange()
{
    // The first function turns a position into dB, the second is its inverse. Position 0.3 gives
    // 120 * 0.3 - 60 = -24 dB, and 0.7 gives 0.2 * 12 = 2.4 dB; back again, 2.4 gives 0.5 + 0.2 =
    // 0.7. Both halves meet at 0.5 and 0 dB.
    return { -60.0, 6.0,
             [] (double, double, double p) { return p <= 0.5 ? 120.0 * p - 60.0 : (p - 0.5) * 12.0; },
             [] (double, double, double v) { return v <= 0.0 ? (v + 60.0) / 120.0 : 0.5 + v / 12.0; } };
}

// Fixture with one slider drawn by one look. The look is declared first so that it outlives the
// slider, and the destructor also detaches it, because a component keeps only a reference to its
// look.
struct KnobDrawing : ::testing::Test
{
    OmbrikLook look;
    juce::Slider slider;

    KnobDrawing() { slider.setLookAndFeel (&look); }
    ~KnobDrawing() override { slider.setLookAndFeel (nullptr); }

    // Sets the slider up again from scratch for an id, and may be called repeatedly within a test.
    // It leaves the slider rotary, so a test that wants another style must set it afterwards.
    void make (const juce::String& id, int width, int height, double minimum = 0.0, double maximum = 1.0, double value = 0.0)
    {
        slider.setComponentID (id);
        giveKnobArc (slider);
        slider.setRange (minimum, maximum);
        // The range has to be in place first, because a slider clips its value to the current
        // range: 70 set while the range is still 0 to 1 would end up as 1.
        slider.setValue (value, juce::dontSendNotification);
        slider.setSize (width, height);
    }
};
} // namespace

//==============================================================================
TEST_F (KnobDrawing, PanelKnobTurnsToItsVisualPositionOrElseItsValue)
{
    // The pointer of a metal knob (a light line from 0.96 to 0.7 R) and the bar of a
    // pointer knob are the brightest marks at their radius; the bar runs through the
    // centre, so it reads the same half a turn on.
    struct Case { const char* id; int artIndex; double value; double visualPosition; double expected; float radius; };
    // A visualPosition of -1 means that the property is left unset and the value decides, so 70 in
    // the range 0 to 100 is expected at 0.7. The 0.0 case makes sure that a position of zero
    // counts as set and is not mistaken for a missing one.
    const Case cases[] = {
        { "corelevel", 0, 70.0, -1.0, 0.7, 19.0f },
        { "corelevel", 0, 70.0, 0.25, 0.25, 19.0f },
        { "corelevel", 0, 70.0, 0.0, 0.0, 19.0f },
        { "corelevel", 0, 10.0, 1.0, 1.0, 19.0f },
        { "note", 2, 50.0, 0.5, 0.5, 25.0f },
        { "core_type", 42, 1.0, 0.6, 0.6, 14.0f },
        { "detector_type", 43, 0.0, -1.0, 0.0, 14.0f },
    };

    for (auto& c : cases)
    {
        make (c.id, 66, 60, 0.0, 100.0, c.value);
        slider.getProperties().set ("artIndex", c.artIndex);
        // The slider is shared by all cases, so the property must go before each one. Otherwise
        // detector_type, which expects its value 0, would still show the 0.6 left by core_type.
        slider.getProperties().remove ("visualPosition");

        if (c.visualPosition >= 0.0)
            slider.getProperties().set ("visualPosition", c.visualPosition);

        // The arc starts at 225 degrees and spans 270. At 0.7 that makes 225 + 189 = 414 degrees,
        // which is 54 degrees past straight up.
        const float expectedAngle = arcStart + (arcEnd - arcStart) * (float) c.expected;
        const auto image = snapshot (slider);
        const float found = brightestAngle (image, 33.0f, 30.0f, c.radius);
        // The two ids that end in _type are the pointer knobs of the table. Their bar may be found
        // at either end, so the smaller of the two errors counts.
        const bool bar = juce::String (c.id).endsWith ("_type");
        const float error = bar ? juce::jmin (angularDistance (found, expectedAngle),
                                              angularDistance (found, expectedAngle + juce::MathConstants<float>::pi))
                                : angularDistance (found, expectedAngle);
        EXPECT_LT (error, juce::degreesToRadians (6.0f)) << c.id << " at " << c.expected;

        // The opaque centre is what sets these panel knobs apart from the sequencer and scale
        // knobs, whose centre drops to an alpha of about 115 when disabled.
        slider.setEnabled (false);
        EXPECT_EQ (snapshot (slider).getPixelAt (33, 30).getAlpha(), 255) << c.id << ": no fading when disabled";
        slider.setEnabled (true);
    }
}

TEST_F (KnobDrawing, BodySizeFollowsTheId)
{
    struct Case { const char* id; float skirt; };
    const Case cases[] = { { "instability", 64.0f }, { "output", 49.0f }, { "note", 32.0f },
                           { "archive_clip", 28.0f }, { "core_type", 25.0f }, { "lfo_rate", 25.0f } };

    for (auto& c : cases)
    {
        // The number is checked first, then the drawing: on the row through the centre, the pixel
        // 2 inside the skirt must be solid and the one 2 outside nearly clear. For instability
        // these are x 142 and x 146, which still fit in the image of 160.
        EXPECT_FLOAT_EQ (OmbrikLook::knobSkirtRadius (c.id), c.skirt) << c.id;

        const auto image = drawn (160, 160, [&] (juce::Graphics& g) { OmbrikLook::drawKnobBody (g, { 80.0f, 80.0f }, c.id, 0.0f); });
        EXPECT_EQ (image.getPixelAt (80 + (int) c.skirt - 2, 80).getAlpha(), 255) << c.id;
        EXPECT_LT (image.getPixelAt (80 + (int) c.skirt + 2, 80).getAlpha(), 10) << c.id;
    }
}

TEST_F (KnobDrawing, SequencerKnobsShowFourDotsForTheOrderAndNineOtherwise)
{
    for (auto [id, dots] : { std::pair<const char*, int> { "seq_order", 4 }, { "seq_pitch_03", 9 } })
    {
        make (id, 60, 60, 0.0, 1.0, 0.5);
        const auto image = snapshot (slider);
        // The dots lie 9 pixels outside this radius, so for a size of 60 they are expected 17.4 +
        // 9 = 26.4 pixels from the centre.
        const float r = 0.29f * 60.0f;

        for (int i = 0; i < dots; ++i)
        {
            // Dividing by dots - 1 puts the first and last dot on the two ends of the arc. Four
            // dots are 90 degrees apart, nine are 33.75 apart.
            const float a = arcStart + (float) i * (arcEnd - arcStart) / (float) (dots - 1);
            const auto p = onRadius (30.0f, 30.0f, a, r + 9.0f);
            const auto pixel = image.getPixelAt (p.x, p.y);
            EXPECT_GT (pixel.getAlpha(), 200) << id << " dot " << i;
            // Dots with even numbers have the lighter colour, those with odd numbers the darker
            // one. The tolerance of 30 leaves room for the soft edge of such a small dot.
            EXPECT_LE (colourDistance (pixel, juce::Colour (i % 2 == 0 ? 0xffc8b999 : 0xff8d806a)), 30) << id << " dot " << i;
        }

        // Positions 0 and 8 of a nine-dot ring fall on real dots of the four-dot ring. Positions 3
        // and 5 are left out because they lie 11.25 degrees from one, about 5 pixels at this
        // radius, while those tested are at least 22.5 degrees away.
        if (dots == 4)
            for (int i : { 1, 2, 4, 7 })
            {
                const auto p = onRadius (30.0f, 30.0f, arcStart + (float) i * (arcEnd - arcStart) / 8.0f, r + 9.0f);
                EXPECT_LT (image.getPixelAt (p.x, p.y).getAlpha(), 40) << "no dot at a ninth position " << i;
            }
    }

    make ("seq_pitch_03", 60, 60, 0.0, 1.0, 0.5);
    slider.setEnabled (false);
    EXPECT_NEAR (snapshot (slider).getPixelAt (30, 30).getAlpha(), 115, 3) << "disabled sequencer knobs are faded";
}

TEST_F (KnobDrawing, ScaleKnobDrawsTicksLabelsAndItsBodyInside)
{
    make ("output", 100, 100);
    // Replaces the plain 0 to 1 range from make with the two-part dB scale. The value follows
    // after it, since -12 would be clipped in the old range; in the new one it stands at 48 / 120
    // = 0.4.
    slider.setNormalisableRange (outputRange());
    slider.setValue (-12.0, juce::dontSendNotification);

    const auto image = snapshot (slider);
    const auto k = OmbrikLook::knobGeometry (100, 100, false);
    // Samples halfway along a tick, away from its soft ends.
    const float mid = (float) (k.tickInner + k.tickOuter) / 2.0f;

    // 0 dB sits at the middle of the travel, straight up, and is the one major tick.
    const auto top = image.getPixelAt (50, juce::roundToInt (50.0f - mid));
    EXPECT_GT (top.getAlpha(), 120);
    // colourDistance includes alpha, and a thin tick may be only partly opaque. Setting alpha to
    // 255 first leaves the comparison to the colour alone.
    EXPECT_LE (colourDistance (top.withAlpha ((juce::uint8) 255), Palette::amber), 4);

    // Tick 3 of the eleven on this scale is at 0.3 of the travel, or -24 dB, and is a minor one.
    // Its angle is 225 + 81 = 306 degrees.
    const float quarter = arcStart + (arcEnd - arcStart) * 0.3f;
    const auto p = onRadius (50.0f, 50.0f, quarter, mid);
    EXPECT_LE (colourDistance (image.getPixelAt (p.x, p.y).withAlpha ((juce::uint8) 255), Palette::ink), 4) << "minor ticks are ink";

    const auto rects = OmbrikLook::tickLabelRects (slider);
    ASSERT_EQ (rects.size(), 3u);

    for (auto& r : rects)
        EXPECT_GT (inkIn (image, r.getSmallestIntegerContainer()), 0) << "a label in " << r.toString();

    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 255) << "the body fills the middle";
    // At its full size the output knob has a skirt radius of 49 and would cover this pixel. That
    // it is clear shows the body shrunk to fit inside the ring of ticks.
    EXPECT_LT (image.getPixelAt (50 + (int) k.bodyRadius + 2, 50).getAlpha(), 10) << "scaled to the body radius";

    slider.setEnabled (false);
    EXPECT_NEAR (snapshot (slider).getPixelAt (50, 50).getAlpha(), 115, 3) << "disabled scale knobs are faded";
}

TEST_F (KnobDrawing, KnobWithoutATickListGetsOnlyItsBody)
{
    make ("mystery_knob", 100, 100, 0.0, 1.0, 0.3);
    const auto image = snapshot (slider);
    const auto k = OmbrikLook::knobGeometry (100, 100, false);
    int ringInk = 0;

    // Walks the ring where ticks and labels would be, every 3 degrees and every pixel outwards. It
    // starts 3.5 pixels beyond the body to pass over the soft shadow and stops short of 49 to stay
    // within the image.
    for (int degree = 0; degree < 360; degree += 3)
        for (float r = (float) k.bodyRadius + 3.5f; r < 49.0f; r += 1.0f)
        {
            const auto p = onRadius (50.0f, 50.0f, juce::degreesToRadians ((float) degree), r);
            ringInk += image.getPixelAt (p.x, p.y).getAlpha() > 30 ? 1 : 0;
        }

    EXPECT_EQ (ringInk, 0) << "beyond the body and its shadow";
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 255);
}

TEST_F (KnobDrawing, WaveScaleCarriesThreeWaveIcons)
{
    make ("wave", 100, 100, 0.0, 2.0, 0.0);
    const auto image = snapshot (slider);
    const auto k = OmbrikLook::knobGeometry (100, 100, false);

    for (int i = 0; i < 3; ++i)
    {
        // The icons stand at the start, middle and end of the arc, 135 degrees apart, on the
        // radius where other scales print their labels.
        const auto p = onRadius (50.0f, 50.0f, arcStart + (float) i * (arcEnd - arcStart) / 2.0f, (float) k.labelRadius);
        // The box of 19 by 11 pixels is centred on the icon. Counting only alpha above 100 keeps
        // faint edges from passing as an icon.
        EXPECT_GT (inkIn (image, { p.x - 9, p.y - 5, 19, 11 }, 100), 5) << "icon " << i;
    }
}

//==============================================================================
TEST (ScaleTicks, ListsFollowTheId)
{
    // The labels column holds only the printed ones, in order, so it can be shorter than count:
    // bpm has five ticks but three texts. A majorIndex of -1 means that no tick is major.
    struct Case { const char* id; int count; std::vector<juce::String> labels; int majorIndex; };
    const Case cases[] = {
        { "wave", 5, {}, -1 },
        { "core_type", 2, { "ELEC", "COR" }, -1 },
        { "detector_type", 2, { "GM", "FRAC" }, -1 },
        { "random_mode", 2, { "FREE", "S/H" }, -1 },
        { "archive_clip", 0, {}, -1 },
        { "division", 5, { "1/1", "1/2", "1/4", "1/8", "1/16" }, -1 },
        { "bpm", 5, { "30", "120", "300" }, -1 },
        { "instability", 11, { "0", "5", "10" }, -1 },
        { "output", 11, { "0", "5", "10" }, 5 },
        { "pressure_cutoff", 9, { "20", "1k", "20k" }, -1 },
        { "a_attack", 9, { "0", "100ms", "5s" }, -1 },
        { "a_release", 9, { "0", "500ms", "10s" }, -1 },
        { "core_tune", 9, { "-24", "0", "+24" }, 4 },
        { "structure_tune", 9, { "-24", "0", "+24" }, 4 },
        { "pressure_drive", 9, { "0", "25", "50", "75", "100" }, -1 },
        { "chamber_mix", 9, { "0", "25", "50", "75", "100" }, -1 },
        { "chamber_damp", 9, { "0", "50", "100" }, -1 },
        { "detector_density", 9, { "0", "4/s", "40/s" }, -1 },
        { "structure_decay", 9, { "0", "1s", "15s" }, -1 },
        { "evolution_rate", 9, { "0", "1x", "8x" }, -1 },
        { "lfo_rate", 9, { "0", "1Hz", "20Hz" }, -1 },
        { "note", 9, { "24", "60", "84" }, -1 },
        { "mystery_knob", 0, {}, -1 },
        { "Output", 0, {}, -1 },
    };

    for (auto& c : cases)
    {
        const auto ticks = OmbrikLook::scaleTicks (c.id);
        // Stops at a wrong count, because the checks below depend on the list having the expected
        // length.
        ASSERT_EQ ((int) ticks.size(), c.count) << c.id;

        std::vector<juce::String> labels;
        int majors = 0, majorIndex = -1;

        for (size_t i = 0; i < ticks.size(); ++i)
        {
            if (ticks[i].label.isNotEmpty())
                labels.push_back (ticks[i].label);

            // majorIndex keeps the last major tick found, so the separate count is needed to catch
            // a second one.
            if (ticks[i].major)
            {
                ++majors;
                majorIndex = (int) i;
            }
        }

        EXPECT_EQ (labels, c.labels) << c.id;
        EXPECT_EQ (majors, c.majorIndex >= 0 ? 1 : 0) << c.id;
        EXPECT_EQ (majorIndex, c.majorIndex) << c.id;
    }

    // The ticks are evenly spaced in knob travel and not in dB. Tick 7 of 0 to 10 is at 0.7, which
    // is 2.4 dB on the upper half of the scale.
    const auto output = OmbrikLook::scaleTicks ("output");
    EXPECT_DOUBLE_EQ (output[0].value, -60.0);
    EXPECT_DOUBLE_EQ (output[5].value, 0.0);
    EXPECT_NEAR (output[7].value, 2.4, 1e-9);
    EXPECT_DOUBLE_EQ (OmbrikLook::scaleTicks ("bpm")[1].value, 70.0);
    // Spread evenly over 0 to 5000 ms, the third of nine ticks would be 1250 ms. The taper puts it
    // at 2 ms.
    EXPECT_NEAR (OmbrikLook::scaleTicks ("a_attack")[2].value, 2.0, 1e-9) << "ticks follow the knob taper";
}

TEST (ScaleTicks, LabelTextsByUnit)
{
    struct Case { int row; double value; const char* text; };
    // Values next to a change of unit or rounding. Times from 1000 ms are shown in whole seconds
    // with the rest dropped, so 2999 gives 2s, whereas 5736.9 Hz rounds to 6k and 2.6 to 3s. Zero
    // and values as tiny as 4e-10 lose their unit, and the tune and output rows put a plus before
    // positive numbers.
    const Case cases[] = {
        { Row::aAttack, 0.0, "0" },           { Row::aAttack, 4e-10, "0" },        { Row::aAttack, 12.4, "12ms" },
        { Row::aAttack, 999.4, "999ms" },     { Row::aAttack, 1000.0, "1s" },      { Row::aRelease, 2999.0, "2s" },
        { Row::lfoRate, 0.6, "1Hz" },         { Row::pressureCutoff, 20.0, "20" }, { Row::pressureCutoff, 999.0, "999" },
        { Row::pressureCutoff, 1000.0, "1k" }, { Row::pressureCutoff, 5736.9, "6k" },
        { Row::structureDecay, 2.6, "3s" },   { Row::evolutionRate, 4.0, "4x" },  { Row::detectorDensity, 12.2, "12/s" },
        { Row::coreTune, 12.0, "+12" },       { Row::coreTune, -6.0, "-6" },       { Row::output, 3.0, "+3" },
        { Row::output, -30.0, "-30" },        { Row::corelevel, 50.0, "50" },      { Row::note, 60.0, "60" },
    };

    for (auto& c : cases)
        EXPECT_EQ (OmbrikLook::tickLabel (c.row, c.value), c.text) << parameterTable[c.row].id << " " << c.value;
}

TEST (ScaleTicks, GeometryOfModDepthAndPlainKnobs)
{
    const auto plain = OmbrikLook::knobGeometry (66.0, 60.0, false);
    EXPECT_DOUBLE_EQ (plain.centreX, 33.0);
    // With a size of 66 by 60 the smaller side sets the body: 60 less 6 gives 54, and 0.4 of that
    // is 21.6.
    EXPECT_DOUBLE_EQ (plain.bodyRadius, 0.4 * 54.0);
    EXPECT_DOUBLE_EQ (plain.labelRadius, 23.5) << "limited by the height";

    const auto depth = OmbrikLook::knobGeometry (100.0, 94.0, true);
    EXPECT_DOUBLE_EQ (depth.bodyRadius, 0.34 * 94.0);
    EXPECT_DOUBLE_EQ (depth.labelRadius, 0.48 * 94.0);

    // A size of 3 is smaller than the margin, so the base length is held at 1 and the radius comes
    // out as 0.4 instead of negative.
    EXPECT_DOUBLE_EQ (OmbrikLook::knobGeometry (3.0, 3.0, false).bodyRadius, 0.4) << "never below one pixel";
}

//==============================================================================
TEST_F (KnobDrawing, RandomModeWithoutArtIsASlideSwitch)
{
    make ("random_mode", 200, 60, 0.0, 1.0, 0.0);
    // make has just given the slider a rotary style, so this has to come after it.
    slider.setSliderStyle (juce::Slider::LinearHorizontal);

    const auto draw = [this] (double value)
    {
        slider.setValue (value, juce::dontSendNotification);
        // The canvas is 20 pixels taller than the slider, so a legend that reaches below the
        // slider's 60 pixels is not cut off.
        return drawn (200, 80, [&] (juce::Graphics& g)
        {
            // The slider position passed here is 0 for both values. The thumb is still expected to
            // move, so the look has to take its place from the slider's own value.
            look.drawLinearSlider (g, 0, 0, 200, 60, 0.0f, 0.0f, 200.0f, juce::Slider::LinearHorizontal, slider);
        });
    };

    // Track from x 8 to 192 at y 18..42; the thumb 22 x 18 at x 12 (FREE) or 166 (S/H).
    const auto free = draw (0.0), sampleAndHold = draw (1.0);
    // x 23 and 177 are the centres of the two thumb places (12 + 11 and 166 + 11). Each picture
    // must be bright at one and dark at the other.
    EXPECT_GT (free.getPixelAt (23, 30).getBrightness(), 0.7f);
    EXPECT_LT (free.getPixelAt (177, 30).getBrightness(), 0.2f);
    EXPECT_GT (sampleAndHold.getPixelAt (177, 30).getBrightness(), 0.7f);
    EXPECT_LT (sampleAndHold.getPixelAt (23, 30).getBrightness(), 0.2f);
    EXPECT_GT (inkIn (free, { 0, 48, 200, 18 }, 100), 10) << "the FREE / S/H legend";
}

TEST_F (KnobDrawing, RandomModeOnThePanelMovesThePlatesLever)
{
    // The switch sits at its slot minus the caption strip: (654, 825, 66, 60).
    make ("random_mode", 66, 60, 0.0, 1.0, 0.0);
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    // This property makes the look treat the switch as part of the panel. The test before leaves
    // it unset and gets the drawn slide switch.
    slider.getProperties().set ("artIndex", 47);

    const auto draw = [this] (double value)
    {
        slider.setValue (value, juce::dontSendNotification);
        return drawn (66, 60, [&] (juce::Graphics& g)
        {
            look.drawLinearSlider (g, 12, 0, 42, 60, 0.0f, 12.0f, 54.0f, juce::Slider::LinearHorizontal, slider);
        });
    };

    const auto& raw = rawPanelImage();

    if (! raw.isValid())
    {
        // The threshold of 0 counts every pixel that is not fully transparent, so without a plate
        // nothing at all may be painted.
        EXPECT_EQ (inkIn (draw (0.0), 0), 0) << "no plate, no lever";
        GTEST_SKIP() << "ApprovedPanel_png is not embedded in this build";
    }

    // Panel x 656 (FREE) and 698 (S/H) at y 846 are slider x 2 and 44, y 21.
    for (auto [value, left] : { std::pair<double, int> { 0.0, 2 }, { 1.0, 44 } })
    {
        const auto image = draw (value);
        int differing = 0;

        // The reference is read from panel x 656 for both values, also when the lever is expected
        // at x 44. The S/H lever must therefore be the same piece of plate, moved over by 42
        // pixels. A difference of 1 per channel is let through as rounding.
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 21; ++x)
                differing += colourDistance (image.getPixelAt (left + x, 21 + y), raw.getPixelAt (656 + x, 846 + y)) > 1 ? 1 : 0;

        EXPECT_EQ (differing, 0) << "lever at slider x " << left;
        EXPECT_EQ (inkIn (image, { left == 2 ? 44 : 2, 21, 21, 19 }, 0), 0) << "and nowhere else";
    }
}

//==============================================================================
TEST (LookSheet, WriteTheDrawingsForReview)
{
    // Paints a selection of the look's drawings on one sheet and saves it as a picture to be
    // judged by eye. The only thing the test itself checks is that the file could be written.
    OmbrikLook look;
    juce::Image sheet (juce::Image::ARGB, 900, 420, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff6d7563));

    const char* knobIds[] = { "instability", "output", "note", "archive_clip", "core_type", "corelevel" };
    float x = 70.0f;

    for (auto* id : knobIds)
    {
        OmbrikLook::drawKnobBody (g, { x, 70.0f }, id, 0.6f);
        // Each step grows with the skirt of the knob just drawn, so large bodies do not overlap
        // the next: instability ends at x 134, and output, centred at 194, begins at 145.
        x += OmbrikLook::knobSkirtRadius (id) + 60.0f;
    }

    juce::Slider scale;
    scale.setLookAndFeel (&look);
    giveKnobArc (scale);

    for (auto [id, left] : { std::pair<const char*, int> { "pressure_cutoff", 0 }, { "wave", 100 }, { "seq_order", 200 }, { "seq_pitch_01", 300 } })
    {
        scale.setComponentID (id);
        // The cutoff gets its 20 to 20000 range so that its ticks fall where its labels belong;
        // the others make do with 0 to 2. The interval of 0 lets the value move without steps.
        scale.setRange (juce::String (id) == "pressure_cutoff" ? juce::Range<double> (20.0, 20000.0) : juce::Range<double> (0.0, 2.0), 0.0);
        scale.setSize (100, 100);
        g.drawImageAt (snapshot (scale), left, 150);
    }

    scale.setLookAndFeel (nullptr);

    juce::TextButton button;
    const std::pair<const char*, const char*> buttons[] = {
        { "sync", "BPM SYNC" }, { "mute", "MUTE" }, { "damp", "DAMP" }, { "port_in_5", "EXCITE" }, { "port_out_1", "TRIG" },
        { "port_out_2", "EVENT ENV" }, { "preset_save", "SAVE" }, { "patch_view", "PATCH VIEW" }, { "sequencer_open", "SEQ" },
        { "guide_close", "" }, { "guide_lang_en", "EN" }, { "seq_run", "RUN" },
    };
    // The buttons fill columns from the top: five rows at y 150 to 350, then by passes 380 and the
    // next column starts 130 pixels to the right. Twelve buttons take three columns.
    int bx = 420, by = 150;

    for (auto& [id, text] : buttons)
    {
        button.setComponentID (id);
        button.setButtonText (text);
        const bool jack = juce::String (id).startsWith ("port_");
        button.setSize (jack ? 36 : 110, jack ? 48 : 30);
        button.setToggleState (juce::String (id) == "sync", juce::dontSendNotification);
        // setOrigin moves relative to the current origin, so without restoring it after each
        // button the offsets would add up and push later ones off the sheet.
        juce::Graphics::ScopedSaveState saved (g);
        g.setOrigin (bx, by);
        look.drawButtonBackground (g, button, {}, false, false);
        look.drawButtonText (g, button, false, false);
        by += 50;

        if (by > 380) { by = 150; bx += 130; }
    }

    // The remaining parts are drawn straight onto the sheet, most of them with their flag both
    // true and false so that the two states can be compared side by side.
    OmbrikLook::drawStepKeyCap (g, { 20.0f, 280.0f, 50.0f, 70.0f }, 3, true);
    OmbrikLook::drawStepKeyCap (g, { 80.0f, 280.0f, 50.0f, 70.0f }, 4, false);
    OmbrikLook::drawStencilCaption (g, { 140.0f, 290.0f, 90.0f, 26.0f }, "START", 1);
    OmbrikLook::drawStencilCaption (g, { 240.0f, 290.0f, 90.0f, 26.0f }, "RESET", 4);
    OmbrikLook::drawStatusLed (g, 150, true);
    OmbrikLook::drawStatusLed (g, 170, false);
    OmbrikLook::drawSwitchLamp (g, 350.0f, 300.0f, 6.0f, Palette::amber, true);
    OmbrikLook::drawSwitchLamp (g, 380.0f, 300.0f, 6.0f, Palette::amber, false);
    OmbrikLook::drawPanelLamp (g, 350, 340, true, 7.0f);
    OmbrikLook::drawKeyLed (g, { 370.0f, 338.0f, 13.0f, 5.0f }, true);

    EXPECT_TRUE (writeForReview (sheet, "look-sheet.png"));
}
