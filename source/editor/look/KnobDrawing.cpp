// OmbrikLook: rotary and linear sliders, the knob body, sequencer knobs and printed scales.
#include "OmbrikLook.h"

#include "ControlMarks.h"
#include "KnobTaper.h"
#include "Palette.h"
#include "ParameterTable.h"
#include "editor/controls/EndlessFileKnob.h"
#include "editor/panel/PanelImages.h"

#include <cmath>

using namespace ControlMarks;

namespace
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    /** A point at a rotary angle (0 up, clockwise) and radius from a centre. */
    juce::Point<float> onRadius (float cx, float cy, float angle, float radius)
    {
        // Screen y grows downwards, so the cosine is subtracted: angle 0 gives (cx, cy - radius)
        // and a quarter turn gives (cx + radius, cy).
        return { cx + radius * std::sin (angle), cy - radius * std::cos (angle) };
    }

    // Both ends share one angle, so the line points at the centre, and from and to may be given in
    // either order.
    void radialLine (juce::Graphics& g, float cx, float cy, float angle, float from, float to, float thickness)
    {
        g.drawLine ({ onRadius (cx, cy, angle, from), onRadius (cx, cy, angle, to) }, thickness);
    }

    // Radii of the three stacked discs, in the knob's own drawing units. Knobs with a panel art
    // index are drawn at these sizes directly; other knobs are scaled so that the skirt fits the
    // slider.
    struct KnobSize
    {
        float body, skirt, cap;
    };

    // Picks the radii by component ID, and any ID not listed gets the last line's size. The cap is
    // a fraction of the body, for example 0.71 * 22 = 15.62 by default. The skirt must stay above
    // zero, because drawRotarySlider divides by it.
    KnobSize knobSize (const juce::String& id)
    {
        if (id == "instability")  return { 57.0f, 64.0f, 0.64f * 57.0f };
        if (id == "output")       return { 45.0f, 49.0f, 0.71f * 45.0f };
        if (id == "note")         return { 29.5f, 32.0f, 0.71f * 29.5f };
        if (id == "archive_clip") return { 26.0f, 28.0f, 0.71f * 26.0f };
        if (id == "core_type" || id == "detector_type") return { 22.0f, 25.0f, 0.64f * 22.0f };
        return { 22.0f, 25.0f, 0.71f * 22.0f };
    }

    // These knobs get a bar across the cap instead of a line at the rim, and drawKnobBody leaves
    // their body unrotated.
    bool isPointerKnob (const juce::String& id)
    {
        return id == "core_type" || id == "detector_type";
    }

    // Searches the table from the top and returns -1 for an ID that has no row. Callers must test
    // for that before using the result as an index.
    int parameterRowOf (const juce::String& id)
    {
        for (int row = 0; row < numParameterRows; ++row)
            if (id == parameterTable[row].id)
                return row;

        return -1;
    }

    /** The drawn angle of a knob: the file knob turns on its own display angle,
        every other knob at its proportion along the arc. */
    float knobAngle (juce::Slider& slider, double proportion, float start, float end)
    {
        // The proportion and the arc are ignored for this type, so its angle isn't held between
        // start and end.
        if (auto* fileKnob = dynamic_cast<EndlessFileKnob*> (&slider))
            return (float) fileKnob->getDisplayAngle();

        return start + (end - start) * (float) proportion;
    }

    // Reads the arc from the slider itself, so label positions can be worked out when no paint
    // call has supplied the angles. The mapping must match the one in drawRotarySlider, or labels
    // would drift from their ticks. With an arc from 1.2 pi to 2.8 pi, a proportion of 0.5 gives 2
    // pi, which is straight up.
    float tickAngle (juce::Slider& slider, double value)
    {
        const auto params = slider.getRotaryParameters();
        return params.startAngleRadians
             + (params.endAngleRadians - params.startAngleRadians) * (float) slider.valueToProportionOfLength (value);
    }

    void drawImageStretched (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area)
    {
        // An invalid image draws nothing, which leaves the gradients painted beneath it showing.
        if (image.isValid())
            g.drawImage (image, area, juce::RectanglePlacement::stretchToFit);
    }

    /** Sine, triangle and square icons at the three wave positions of the scale. */
    void drawWaveIcons (juce::Graphics& g, float cx, float cy, float labelRadius, float start, float end)
    {
        g.setColour (Palette::ink);

        for (int icon = 0; icon < 3; ++icon)
        {
            // Dividing the arc by 2 puts icon 0 at the start, icon 1 in the middle and icon 2 at
            // the end.
            const auto point = onRadius (cx, cy, start + (float) icon * (end - start) / 2.0f, labelRadius);
            juce::Path wave;

            // One full cycle from 25 points, q running from 0 to 1 inclusive.
            for (int j = 0; j <= 24; ++j)
            {
                const double q = j / 24.0;
                double s = 0.0;

                // The triangle starts at zero like the sine: q = 0 gives 1 - 4 * 0.25 = 0, q =
                // 0.25 gives 1 and q = 0.75 gives -1. The square falls between j = 11 and j = 12,
                // so its edge leans by one 0.75 pixel step.
                if (icon == 0)
                    s = std::sin (juce::MathConstants<double>::twoPi * q);
                else if (icon == 1)
                    s = 1.0 - 4.0 * std::abs (std::fmod (q + 0.25, 1.0) - 0.5);
                else
                    s = q < 0.5 ? 1.0 : -1.0;

                // The icon is 18 pixels wide and 8 high, centred on the point; s is subtracted so
                // that positive values go up.
                const juce::Point<float> p (point.x - 9.0f + 0.75f * (float) j, point.y - 4.0f * (float) s);

                if (j == 0)
                    wave.startNewSubPath (p);
                else
                    wave.lineTo (p);
            }

            g.strokePath (wave, juce::PathStrokeType (1.4f));
        }
    }
}

//==============================================================================
float OmbrikLook::knobSkirtRadius (const juce::String& id)
{
    // Gives drawRotarySlider the divisor that turns a wanted radius on screen into a scale for
    // drawKnobBody.
    return knobSize (id).skirt;
}

// Works out the radii for the tick ring, labels and knob from the slider's size, relative to its
// own top left corner. The bodyRadius is where the skirt's edge lands after scaling, so the
// visible body is a little smaller. Painting and tickLabelRects both call this, which keeps the
// printed labels and their rectangles together.
OmbrikLook::KnobGeometry OmbrikLook::knobGeometry (double width, double height, bool modDepth)
{
    KnobGeometry k {};
    k.centreX = width / 2.0;
    k.centreY = height / 2.0;

    if (modDepth)
    {
        // Modulation depth knobs use no margin and set their ticks further out: a 50 pixel square
        // gives a knob radius of 17 and ticks from 20.5 to 23.5.
        const double m = juce::jmin (width, height);
        k.bodyRadius = 0.34 * m;
        k.tickInner = 0.41 * m;
        k.tickOuter = 0.47 * m;
        k.labelRadius = 0.48 * m;
        return k;
    }

    // Leaves 3 pixels on each side, and the floor of 1 keeps the radii from reaching zero or going
    // negative in a tiny slider. At 100 by 100, m is 94 and the knob radius 37.6.
    const double m = juce::jmax (juce::jmin (width - 6.0, height - 6.0), 1.0);
    k.bodyRadius = 0.4 * m;
    k.tickInner = 0.415 * m;
    k.tickOuter = 0.43 * m;
    // Label boxes are 12 high, so stopping 6.5 short of the edge keeps one at the top inside the
    // slider. At 100 by 100 the radius is min (47, 43.5) = 43.5, and that box starts at y = 0.5.
    k.labelRadius = juce::jmin (0.5 * m, height / 2.0 - 6.5);
    return k;
}

// Formats a tick value by its row's unit. The row indexes the table unchecked, so it must be a
// valid one.
juce::String OmbrikLook::tickLabel (int row, double value)
{
    // The tolerance catches values that a taper leaves a hair away from zero, and zero is printed
    // without a unit.
    if (std::abs (value) < 1e-9)
        return "0";

    const juce::String unit (parameterTable[row].unit);
    const bool cutoff = row == Row::pressureCutoff;

    // Seconds are cut down to a whole number, while the kilohertz below are rounded: 1600 ms reads
    // "1s" and 1600 Hz reads "2k".
    if (unit == "ms")
        return value < 1000.0 ? juce::String (juce::roundToInt (value)) + "ms"
                              : juce::String ((int) (value / 1000.0)) + "s";

    // The cutoff row prints bare numbers below 1000, so 500 reads "500" there and "500Hz" on other
    // rows.
    if (unit == "Hz")
        return value < 1000.0 ? juce::String (juce::roundToInt (value)) + (cutoff ? "" : "Hz")
                              : juce::String (juce::roundToInt (value / 1000.0)) + "k";

    if (unit == "s" || unit == "x")
        return juce::String (juce::roundToInt (value)) + unit;

    if (unit == "evt/s")
        return juce::String (juce::roundToInt (value)) + "/s";

    const auto text = juce::String (juce::roundToInt (value));
    // Only positive semitone and decibel values gain a sign here; negative ones already carry
    // their minus from the number itself.
    return value > 0.0 && (unit == "st" || unit == "dB") ? "+" + text : text;
}

// Builds the printed scale for a control: fixed lists for the IDs named here, then nine generated
// ticks for other IDs with a table row, and an empty list for the rest. Named IDs are tested
// first, so they never reach the generated scale. Values are in the slider's units and become
// angles later, when the slider maps them.
std::vector<OmbrikLook::ScaleTick> OmbrikLook::scaleTicks (const juce::String& id)
{
    std::vector<ScaleTick> ticks;
    const auto add = [&ticks] (double value, const char* label = "", bool major = false)
    {
        ticks.push_back ({ value, label, major });
    };

    if (id == "wave")
    {
        // These ticks carry no text, since drawWaveIcons draws the icons for this scale.
        for (double v : { 0.0, 0.5, 1.0, 1.5, 2.0 })
            add (v);
    }
    else if (id == "core_type")     { add (0, "ELEC"); add (1, "COR"); }
    else if (id == "detector_type") { add (0, "GM"); add (1, "FRAC"); }
    else if (id == "random_mode")   { add (0, "FREE"); add (1, "S/H"); }
    else if (id == "archive_clip")  {}
    else if (id == "division")
    {
        // The values are the choice indices 0 to 4, not note lengths.
        add (0, "1/1"); add (1, "1/2"); add (2, "1/4"); add (3, "1/8"); add (4, "1/16");
    }
    else if (id == "bpm")
    {
        // Values are placed by the slider's own mapping, so their uneven steps needn't look uneven
        // in the same way on the dial.
        add (30, "30"); add (70); add (120, "120"); add (200); add (300, "300");
    }
    else if (id == "instability")
    {
        // The printed numbers are a tenth of the values: k = 5 puts "5" at 50.
        for (int k = 0; k <= 10; ++k)
            add (10.0 * k, k == 0 ? "0" : k == 5 ? "5" : k == 10 ? "10" : "");
    }
    else if (id == "output")
    {
        // Even steps of knob position are turned into values through the taper, and the middle one
        // is marked major, which paints it amber.
        for (int k = 0; k <= 10; ++k)
            add (taperFrom0to1 (Row::output, k / 10.0), k == 0 ? "0" : k == 5 ? "5" : k == 10 ? "10" : "", k == 5);
    }
    else if (const int row = parameterRowOf (id); row >= 0)
    {
        // These four also print the quarter and three-quarter marks, giving five labels instead of
        // three.
        const bool quarterLabels = id == "pressure_drive" || id == "pressure_feedback"
                                || id == "chamber_size" || id == "chamber_mix";
        const auto& info = parameterTable[row];

        for (int k = 0; k <= 8; ++k)
        {
            // Steps are even in position rather than in value, so the ticks spread evenly when the
            // slider uses the same taper, and each label shows whatever value falls there.
            const double value = taperFrom0to1 (row, k / 8.0);
            const bool labelled = k == 0 || k == 4 || k == 8 || (quarterLabels && (k == 2 || k == 6));
            // A tick is major when it sits at zero on a range that goes below zero. On a straight
            // -24 to 24 range that is k = 4; on a 0 to 1 range the zero at k = 0 stays plain.
            ticks.push_back ({ value, labelled ? tickLabel (row, value) : juce::String(),
                               std::abs (value) < 1e-9 && info.minimum < 0.0 });
        }
    }

    return ticks;
}

// Returns one box per tick that has text, in the order of scaleTicks and with blank ticks skipped.
// drawRotarySlider steps through the boxes in the same way, so a change to the skipping here must
// be made there too.
std::vector<juce::Rectangle<float>> OmbrikLook::tickLabelRects (juce::Slider& slider)
{
    const auto id = slider.getComponentID();
    const auto k = knobGeometry (slider.getWidth(), slider.getHeight(), id.startsWith ("mod_depth_"));
    // Must stay the same size as the font drawRotarySlider sets, because the box widths are
    // measured with it.
    const juce::Font font (10.0f);
    std::vector<juce::Rectangle<float>> rects;

    for (auto& tick : scaleTicks (id))
    {
        if (tick.label.isEmpty())
            continue;

        const float a = tickAngle (slider, tick.value);
        // Rounding up and adding 2 leaves the text some room: a width of 14.3 becomes 17.
        const float tw = std::ceil (font.getStringWidthFloat (tick.label)) + 2.0f;
        rects.emplace_back ((float) (k.centreX + std::sin (a) * k.labelRadius) - tw / 2.0f,
                            (float) (k.centreY - std::cos (a) * k.labelRadius) - 6.0f, tw, 12.0f);
    }

    return rects;
}

//==============================================================================
void OmbrikLook::drawKnobBody (juce::Graphics& g, juce::Point<float> centre, const juce::String& id, float angle)
{
    // Layers are painted from the outside in: shadow, skirt, body, grips, cap and finally the
    // pointer. Each covers the middle of the one before, so their order matters.
    const auto size = knobSize (id);
    const float R = size.body, S = size.skirt, C = size.cap;
    const float cx = centre.x, cy = centre.y;
    const bool metal = ! isPointerKnob (id);

    // The shadow is the skirt's own disc moved down by 1.7, so just a crescent shows below. It is
    // painted before the rotation and stays underneath at any angle.
    g.setColour (juce::Colour (0x80050301));
    g.fillEllipse (cx - S, cy - S + 1.7f, 2.0f * S, 2.0f * S);

    g.setGradientFill (juce::ColourGradient (juce::Colour (metal ? 0xff68695a : 0xffaaa995), cx - S, cy - S,
                                             juce::Colour (0xff161910), cx + S, cy + S, false));
    g.fillEllipse (cx - S, cy - S, 2.0f * S, 2.0f * S);
    g.setColour (juce::Colour (0xff12170f));
    g.drawEllipse (cx - S, cy - S, 2.0f * S, 2.0f * S, 0.8f);

    // Metal knobs turn as a whole; pointer knobs stay put and turn their bar.
    juce::Graphics::ScopedSaveState rotation (g);
    float phi = angle;

    if (metal)
    {
        // From here the whole context turns, gradients and sprites included, while the skirt and
        // shadow already painted stay still. With the turn now in the transform, phi goes to 0;
        // keeping the angle there would apply it twice to the grips and pointer.
        g.addTransform (juce::AffineTransform::rotation (angle, cx, cy));
        phi = 0.0f;
    }

    juce::Path outline;

    if (id == "instability")
    {
        // Traces an edge with 18 lobes, 16 steps to each. The radius swings between 0.934 R and R,
        // so with R = 57 it runs from about 53.2 to 57.
        for (int i = 0; i <= 288; ++i)
        {
            const float a = twoPi * (float) i / 288.0f;
            const auto p = onRadius (cx, cy, a, (0.967f + 0.033f * std::cos (18.0f * (a - phi))) * R);

            if (i == 0)
                outline.startNewSubPath (p);
            else
                outline.lineTo (p);
        }

        outline.closeSubPath();
    }
    else
    {
        outline.addEllipse (cx - R, cy - R, 2.0f * R, 2.0f * R);
    }

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4c493b), cx - R, cy - R,
                                             juce::Colour (0xff050702), cx + R, cy + R, false));
    g.fillPath (outline);
    g.setColour (juce::Colour (0xff080a05));
    g.strokePath (outline, juce::PathStrokeType (0.8f));

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff090c06), cx - 0.7f * R, cy - 0.7f * R,
                                             juce::Colour (0xff25251b), cx + 0.5f * R, cy + 0.6f * R, false));
    g.fillEllipse (cx - 0.9f * R, cy - 0.9f * R, 1.8f * R, 1.8f * R);

    {
        juce::Graphics::ScopedSaveState ring (g);
        // Adding the inner circle to the outline and using the even-odd rule leaves a ring, so the
        // sprite covers the rim from 0.78 R outwards and not the centre.
        juce::Path band (outline);
        band.addEllipse (cx - 0.78f * R, cy - 0.78f * R, 1.56f * R, 1.56f * R);
        band.setUsingNonZeroWinding (false);
        g.reduceClipRegion (band);
        // Images take the context's opacity, so the gradient beneath shows through the sprite
        // slightly.
        g.setOpacity (0.82f);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        drawImageStretched (g, knobSprite (0), { cx - R, cy - R, 2.0f * R, 2.0f * R });
    }

    // Grips are 10 degrees apart on metal knobs and about 12.9 on pointer knobs. On the latter phi
    // is the knob's angle, so the grips turn with the bar.
    const int grips = metal ? 36 : 28;

    for (int i = 0; i < grips; ++i)
    {
        const float a = twoPi * (float) i / (float) grips + phi;
        // The opacity runs from 0.09 to 0.29 and peaks at a = -0.8 radians, towards the upper
        // left.
        g.setColour (juce::Colour (0xffa5a28a).withAlpha ((std::cos (a + 0.8f) + 1.0f) * 0.5f * 0.2f + 0.09f));
        radialLine (g, cx, cy, a, 0.84f * R, 0.96f * R, metal ? 1.0f : 0.6f);
    }

    // The black disc reaches 1.8 past the cap and the lighter one 0.7, which leaves a dark gap 1.1
    // wide around a thin bevel.
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.fillEllipse (cx - C - 1.8f, cy - C - 1.8f, 2.0f * C + 3.6f, 2.0f * C + 3.6f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb5ab8b), cx - C, cy - C,
                                             juce::Colour (0xff352f1d), cx + C, cy + C, false));
    g.fillEllipse (cx - C - 0.7f, cy - C - 0.7f, 2.0f * C + 1.4f, 2.0f * C + 1.4f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (metal ? 0xffe8d7b5 : 0xff292b20), cx - 0.55f * C, cy - 0.7f * C,
                                             juce::Colour (metal ? 0xff978264 : 0xff070d05), cx + 0.55f * C, cy + 0.75f * C, false));
    g.fillEllipse (cx - C, cy - C, 2.0f * C, 2.0f * C);

    if (metal)
    {
        juce::Path cap;
        cap.addEllipse (cx - C, cy - C, 2.0f * C, 2.0f * C);

        {
            juce::Graphics::ScopedSaveState capClip (g);
            g.reduceClipRegion (cap);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            drawImageStretched (g, knobSprite (2), { cx - C, cy - C, 2.0f * C, 2.0f * C });
        }

        juce::Graphics::ScopedSaveState brushing (g);
        g.reduceClipRegion (cap);

        // Fine spokes every 2 degrees imitate turned metal. Every third is black and the others
        // white; every fifth is twice as strong, whichever colour it has.
        for (int i = 0; i < 180; ++i)
        {
            const float a = twoPi * (float) i / 180.0f;
            g.setColour ((i % 3 == 0 ? juce::Colours::black : juce::Colours::white).withAlpha (i % 5 == 0 ? 0.07f : 0.035f));
            radialLine (g, cx, cy, a, 0.03f * C, 0.97f * C, 0.45f);
        }
    }

    juce::Path highlight;
    // The arc covers the upper left of the cap, half a unit inside its edge. On metal knobs it
    // lies in the turned context and moves round with them.
    highlight.addCentredArc (cx, cy, C - 0.5f, C - 0.5f, 0.0f, -2.1f, -0.1f, true);
    g.setColour (juce::Colour (0xfff9eac7).withAlpha (0.42f));
    g.strokePath (highlight, juce::PathStrokeType (0.7f));

    if (metal)
    {
        g.setColour (juce::Colour (0xffeae5d1));
        // Drawn straight up, because phi is 0 and the transform supplies the turn.
        radialLine (g, cx, cy, phi, 0.96f * R, 0.7f * R, 2.0f);
        return;   // the rotation is undone as it goes out of scope
    }

    juce::Path bar;
    // The bar is built around the origin, then turned, then moved to the centre. Moving it first
    // would swing it round the origin instead.
    bar.addRoundedRectangle (-2.7f, -0.76f * R, 5.4f, 1.51f * R, 2.5f);
    bar.applyTransform (juce::AffineTransform::rotation (angle).translated (cx, cy));

    g.setColour (juce::Colours::black.withAlpha (0.7f));
    // The offset is applied after the turn, so the bar's shadow falls to the lower right at any
    // angle.
    g.fillPath (bar, juce::AffineTransform::translation (0.8f, 1.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff0dfb8), cx - R, cy - R,
                                             juce::Colour (0xffad945d), cx + R, cy + R, false));
    g.fillPath (bar);
}

void OmbrikLook::drawSequencerKnob (juce::Graphics& g, juce::Point<float> centre, float r, float angle,
                                    float startAngle, float endAngle, int dots)
{
    const float cx = centre.x, cy = centre.y;

    for (int i = 0; i < dots; ++i)
    {
        // A single dot goes at the start, which avoids dividing by zero. Otherwise the first and
        // last dots sit on the ends of the arc, so 9 dots make 8 equal gaps.
        const float a = dots > 1 ? startAngle + (float) i * (endAngle - startAngle) / (float) (dots - 1) : startAngle;
        const auto p = onRadius (cx, cy, a, r + 9.0f);
        g.setColour (juce::Colour (i % 2 == 0 ? 0xffc8b999 : 0xff8d806a));
        g.fillRect (juce::Rectangle<float> (3.2f, 3.2f).withCentre (p));
    }

    g.setColour (juce::Colour (0xb9000000));
    g.fillEllipse (cx - r - 4.0f, cy - r - 1.0f, 2.0f * r + 9.0f, 2.0f * r + 11.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8c795d), cx - r, cy - r,
                                             juce::Colour (0xff251f19), cx + r, cy + r, false));
    g.fillEllipse (cx - r - 2.0f, cy - r - 2.0f, 2.0f * r + 4.0f, 2.0f * r + 4.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff53524b), cx - r, cy - r - 2.0f,
                                             juce::Colour (0xff090b0a), cx + r, cy + r + 5.0f, false));
    // The body is 3 taller than it is wide, reaching from 1 above the circle to 2 below it, which
    // gives it some depth.
    g.fillEllipse (cx - r, cy - r - 1.0f, 2.0f * r, 2.0f * r + 3.0f);
    g.setColour (juce::Colour (0xff090a09));
    g.drawEllipse (cx - r, cy - r - 1.0f, 2.0f * r, 2.0f * r + 3.0f, 1.3f);

    juce::Graphics::ScopedSaveState rotation (g);
    // The shadow, rim and body stay put; the grips, face, scratches and marker that follow turn
    // with the value.
    g.addTransform (juce::AffineTransform::rotation (angle, cx, cy));

    for (int i = 0; i < 36; ++i)
    {
        g.setColour (juce::Colour (i % 3 == 0 ? 0xff57544a : 0xff33322c));
        radialLine (g, cx, cy, twoPi * (float) i / 36.0f, r - 4.0f, r - 1.0f, 1.4f);
    }

    // The face radius needs r above 5 to be positive. A slider 60 pixels across gives r = 17.4 and
    // c = 12.4.
    const float c = r - 5.0f;
    g.setColour (juce::Colour (0xff777169));
    g.fillEllipse (cx - c - 1.0f, cy - c - 2.0f, 2.0f * c + 2.0f, 2.0f * c + 2.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff474943), cx - c, cy - c,
                                             juce::Colour (0xff121514), cx + c, cy + c, false));
    g.fillEllipse (cx - c, cy - c, 2.0f * c, 2.0f * c);
    g.setColour (juce::Colour (0xff060706));
    g.drawEllipse (cx - c, cy - c, 2.0f * c, 2.0f * c, 1.5f);
    g.setColour (juce::Colour (0x559c9781));
    g.drawEllipse (cx - c + 2.0f, cy - c + 2.0f, 2.0f * c - 4.0f, 2.0f * c - 4.0f, 0.7f);

    // Three scratches placed as fractions of c, so they scale with the face and turn with it.
    g.setColour (juce::Colour (0x66776d58));
    g.drawLine (cx - 0.6f * c, cy + 0.35f * c, cx - 0.4f * c, cy + 0.42f * c, 0.7f);
    g.setColour (juce::Colour (0x4aa49e8c));
    g.drawLine (cx - 0.55f * c, cy - 0.59f * c, cx - 0.22f * c, cy - 0.8f * c, 0.85f);
    g.setColour (juce::Colour (0x397c786b));
    g.drawLine (cx + 0.3f * c, cy + 0.63f * c, cx + 0.47f * c, cy + 0.55f * c, 0.7f);

    g.setColour (juce::Colour (0xffdfd6bc));
    // The marker is drawn pointing up and turned by the transform, with a thin light line just
    // left of its middle.
    g.drawLine (cx, cy + 1.0f, cx, cy - c + 3.0f, 2.7f);
    g.setColour (juce::Colour (0xfffaf0d2));
    g.drawLine (cx - 0.7f, cy - 2.0f, cx - 0.7f, cy - c + 4.0f, 0.6f);
}

//==============================================================================
void OmbrikLook::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                   float pos, float start, float end, juce::Slider& slider)
{
    const auto id = slider.getComponentID();

    // Main-panel knobs and selectors sit in their wells on the plate; they look the
    // same whether enabled or not.
    if (artIndex (slider) >= 0)
    {
        // Drawn at full size around the component's centre, with no ticks or labels. The early
        // return also skips the fading of disabled controls below.
        const auto angle = knobAngle (slider, visualPosition (slider, pos), start, end);
        drawKnobBody (g, slider.getLocalBounds().toFloat().getCentre(), id, angle);
        return;
    }

    const bool disabled = ! slider.isEnabled();

    // The layer must be closed by the matching call at the end, so nothing in between may return
    // early.
    if (disabled)
        g.beginTransparencyLayer (0.45f);

    if (id.startsWith ("seq_"))
    {
        // The radius leaves room for the dots, which lie 9 pixels outside the knob.
        drawSequencerKnob (g, { (float) x + (float) width / 2.0f, (float) y + (float) height / 2.0f },
                           0.29f * (float) juce::jmin (width, height), start + pos * (end - start),
                           start, end, id == "seq_order" ? 4 : 9);
    }
    else
    {
        const auto k = knobGeometry (width, height, id.startsWith ("mod_depth_"));
        const float cx = (float) x + (float) k.centreX, cy = (float) y + (float) k.centreY;
        const auto labelRects = tickLabelRects (slider);
        size_t nextLabel = 0;

        g.setFont (juce::Font (10.0f));

        for (auto& tick : scaleTicks (id))
        {
            // The same mapping as tickAngle, but with the arc passed in by the paint call.
            const float a = start + (end - start) * (float) slider.valueToProportionOfLength (tick.value);
            const bool labelled = tick.label.isNotEmpty();
            g.setColour (tick.major ? Palette::amber : Palette::ink.withAlpha (0.7f));
            radialLine (g, cx, cy, a, (float) k.tickInner, (float) k.tickOuter, labelled ? 1.5f : 1.0f);

            // The index moves on for labelled ticks alone, which keeps it in step with the boxes.
            // Those are relative to the slider, so the drawing offset is added here.
            if (labelled && nextLabel < labelRects.size())
                g.drawText (tick.label, labelRects[nextLabel++].translated ((float) x, (float) y),
                            juce::Justification::centred, false);
        }

        if (id == "wave")
            drawWaveIcons (g, cx, cy, (float) k.labelRadius, start, end);

        juce::Graphics::ScopedSaveState saved (g);
        // Scales first and then moves, so a knob drawn at the origin lands on the centre with its
        // skirt at bodyRadius. For 37.6 and a skirt of 25 the factor is 1.504, and line widths
        // grow with it. The saved state ends with this block, before the transparency layer is
        // closed.
        g.addTransform (juce::AffineTransform::scale ((float) k.bodyRadius / knobSkirtRadius (id)).translated (cx, cy));
        drawKnobBody (g, {}, id, knobAngle (slider, pos, start, end));
    }

    if (disabled)
        g.endTransparencyLayer();
}

// Custom drawing applies to the random_mode switch alone; other linear sliders go to the JUCE
// default unchanged.
void OmbrikLook::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                   float sliderPos, float minSliderPos, float maxSliderPos,
                                   juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (slider.getComponentID() != "random_mode")
    {
        juce::LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const bool sampleAndHold = slider.getValue() >= 0.5;

    if (hasArtIndex (slider))
    {
        // The plate's own lever, moved to the end of its track; halves round to even.
        const auto& raw = rawPanelImage();

        if (raw.isValid())
        {
            // The lever moves 20.5 pixels either side of the middle. In a slider 80 wide, 60.5
            // rounds to 60 and 19.5 to 20, so its left edge is at 50 or 10.
            const double d = sampleAndHold ? 20.5 : -20.5;
            const int left = (int) std::nearbyint (slider.getWidth() / 2.0 + d) - 10;
            const int top = (int) std::nearbyint (slider.getHeight() / 2.0 + 0.5) - 9;
            g.drawImage (raw, left, top, 21, 19, 656, 846, 21, 19);
        }

        // Returns even when the image is invalid, so the drawn switch below isn't used as a
        // substitute here.
        return;
    }

    const float sx = (float) x + 8.0f;
    const float sy = (float) (y + height / 2) - 12.0f;
    const float sw = (float) width - 16.0f;

    g.setColour (juce::Colour (0xff171f18));
    g.fillRoundedRectangle (sx, sy, sw, 24.0f, 3.0f);
    g.setColour (Palette::paper.darker (0.3f));
    g.drawRoundedRectangle (sx, sy, sw, 24.0f, 3.0f, 2.0f);

    // The lever's middle sits 15 from either end of the track, and 11 is half its width. At x = 0
    // and width 80 its left edge is at 12 or 46, inside a track from 8 to 72.
    const float tx = (sampleAndHold ? sx + sw - 15.0f : sx + 15.0f) - 11.0f;
    const float ty = sy + 3.0f;
    g.setGradientFill (juce::ColourGradient (Palette::paper.brighter (0.2f), tx, ty,
                                             Palette::paper.darker (0.3f), tx + 22.0f, ty + 18.0f, false));
    g.fillRoundedRectangle (tx, ty, 22.0f, 18.0f, 3.0f);

    g.setColour (Palette::ink);
    g.setFont (juce::Font (10.0f));
    g.drawText ("FREE          S/H", juce::Rectangle<float> ((float) x, (float) y + (float) height / 2.0f + 18.0f, (float) width, 18.0f),
                juce::Justification::centred, true);
}
