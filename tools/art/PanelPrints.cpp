/*
 * Prints the panel's lettering, scales and line drawings into the Graphics the caller supplies.
 * The four print functions set their own colours and keep nothing between calls. Captions and
 * scales hang on the PanelLayout slots, so they follow a slot that moves, while many legends sit
 * at fixed panel pixels. For a knob scale, `knobTicks` gives positions as a share of the travel,
 * and `drawScale` turns them into angles, lines and labels, choosing the label layout from where
 * the labels fall.
 */
#include "PanelParts.h"

#include "editor/look/OmbrikLook.h"
#include "editor/panel/KnobTexts.h"

#include "ArtFonts.h"
#include "ArtShapes.h"
#include "processor/KnobTaper.h"

#include <cmath>
#include <cstring>

using namespace PanelLayout;

namespace PanelParts
{
namespace
{
    const juce::Colour print = ArtShapes::Colours::print;
    const juce::Colour printDim = ArtShapes::Colours::printDim;
    const juce::Colour amber = ArtShapes::Colours::amber;

    // Angles run clockwise from 12 o'clock, so the arc goes from 225 degrees at lower left to 495
    // (that is, 135) at lower right. It spans 270 degrees, and a proportion of 0.5 lands exactly
    // at the top.
    constexpr float arcStart = 1.25f * juce::MathConstants<float>::pi;
    constexpr float arcEnd = 2.75f * juce::MathConstants<float>::pi;

    juce::Point<float> polar (juce::Point<float> c, float angle, float radius)
    {
        // Sine goes with x and minus cosine with y because y grows downwards: angle 0 is straight
        // above `c`, pi / 2 is to its right.
        return { c.x + radius * std::sin (angle), c.y - radius * std::cos (angle) };
    }

    /** The knob caption a row prints: the panel's short name for it. */
    juce::String knobCaption (int row) { return KnobTexts::shortParameterLabel (row); }

    /** A scale label from a row's unit, as the look prints scales. */
    juce::String tickLabel (int row, double value) { return OmbrikLook::tickLabel (row, value); }

    /** Where a value of a knob row sits on its travel (the knob's own skew). */
    double proportionOf (int row, double value)
    {
        const auto& info = parameterTable[row];
        if (row == Row::output)
            return value <= 0.0 ? (value + 60.0) / 120.0 : value / 12.0 + 0.5;

        // The exponent is chosen so that the taper centre lands on 0.5. With a range of 0 to 100
        // and a centre of 25 it is log 0.5 / log 0.25 = 0.5, so 49 sits at 0.7. The centre must
        // lie strictly between minimum and maximum, or the logarithms break down. Clamping pins
        // outside values to the ends and keeps a negative base out of `pow`.
        const auto centre = taperCentre (row);
        const auto span = info.maximum - info.minimum;
        const auto skew = std::log (0.5) / std::log ((centre - info.minimum) / span);
        return std::pow (std::clamp ((value - info.minimum) / span, 0.0, 1.0), skew);
    }

    // One mark on a scale. An empty label leaves a bare tick, except in a scale drawn with wave
    // icons.
    struct Tick
    {
        // Share of the knob's travel from 0 to 1, already skewed, not a parameter value.
        double proportion;
        juce::String label;
        // Draws the tick, and its label if it has one, in amber.
        bool major;
    };

    // Three ids have hand-made scales; other rows fall through to nine ticks spaced evenly by
    // angle.
    std::vector<Tick> knobTicks (int row)
    {
        std::vector<Tick> ticks;
        const auto& info = parameterTable[row];
        const juce::String id (info.id);

        if (id == "note")
        {
            const char* names[] = { "C1", "C2", "C3", "C4", "C5", "C6" };
            // MIDI notes 24 to 84 in octave steps, placed through the knob's skew so they need not
            // be evenly spaced. Index 3 is note 60, printed as C4 and marked major.
            for (int octave = 0; octave < 6; ++octave)
                ticks.push_back ({ proportionOf (row, 24.0 + 12.0 * octave), names[octave], octave == 3 });
            return ticks;
        }

        if (id == "output")
        {
            // Ticks are even in travel, not in decibels. The labels fit the two straight halves in
            // `proportionOf`: -24 gives 36 / 120 = 0.3, 0 gives 0.5 and +6 gives 1.0, so a change
            // there needs new labels here.
            for (int k = 0; k <= 10; ++k)
            {
                const double p = k / 10.0;
                const juce::String label = k == 0 ? "-60" : k == 5 ? "0" : k == 10 ? "+6" : k == 3 ? "-24" : "";
                ticks.push_back ({ p, label, k == 5 });
            }
            return ticks;
        }

        if (id == "instability")
        {
            for (int k = 0; k <= 10; ++k)
                ticks.push_back ({ k / 10.0, k == 0 ? "0" : k == 10 ? "10" : "", k == 5 });
            return ticks;
        }

        for (int k = 0; k <= 8; ++k)
        {
            // Going from position to value keeps the ticks evenly spread and lets the taper supply
            // the end labels.
            const double value = taperFrom0to1 (row, k / 8.0);
            const bool labelled = k == 0 || k == 8;
            // Zero is marked only where the range reaches below it, and only if it falls on one of
            // the nine positions. The tolerance absorbs rounding in the taper.
            const bool major = std::abs (value) < 1e-9 && info.minimum < 0.0;
            ticks.push_back ({ k / 8.0, labelled ? tickLabel (row, value) : juce::String(), major });
        }
        return ticks;
    }

    // Draws one cycle centred on `p`, 12 px wide and 5.6 px high, from 25 points half a pixel
    // apart. Shape 0 is a sine, 1 a triangle, anything else a square.
    void waveIcon (juce::Graphics& ink, juce::Point<float> p, int shape)
    {
        juce::Path wave;
        for (int j = 0; j <= 24; ++j)
        {
            const float q = (float) j / 24.0f;
            float s = 0.0f;
            if (shape == 0) s = std::sin (juce::MathConstants<float>::twoPi * q);
            else if (shape == 1) s = 1.0f - 4.0f * std::abs (std::fmod (q + 0.25f, 1.0f) - 0.5f);
            else s = q < 0.5f ? 1.0f : -1.0f;

            const juce::Point<float> point (p.x - 6.0f + 0.5f * (float) j, p.y - 2.8f * s);
            if (j == 0) wave.startNewSubPath (point); else wave.lineTo (point);
        }
        ink.strokePath (wave, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    /** Ticks around a knob and their labels. A scale labelled only at its two
        ends tucks the labels into the gap under the knob, where neighbouring
        knobs leave them room; other labels stand outside their ticks, and one
        that would climb into the caption strip is set just under it. */
    void drawScale (juce::Graphics& ink, const Box& slot, float wellR, const std::vector<Tick>& ticks,
                    float labelHeight, int waveIcons = -1)
    {
        const auto c = knobCentre (slot);
        // Ticks start 4.2 px outside the well radius, so callers pass the radius of the visible
        // rim.
        const float r0 = wellR + 4.2f;
        const auto font = ArtFonts::condensed (labelHeight, true, 0.88f, 0.0f);
        const float caps = ArtFonts::capitalHeight (font);
        const float captionFloor = (float) slot.y + 11.2f;

        // A single label strictly inside the travel, or wave icons, rules out the layout under the
        // knob for the whole scale.
        bool endsOnly = waveIcons < 0;
        for (auto& t : ticks)
            if (t.label.isNotEmpty() && t.proportion > 0.0 && t.proportion < 1.0)
                endsOnly = false;

        for (size_t i = 0; i < ticks.size(); ++i)
        {
            const auto& t = ticks[i];
            const float a = arcStart + (arcEnd - arcStart) * (float) t.proportion;
            // True within about 26 degrees of the top, which is a proportion of roughly 0.40 to
            // 0.60.
            const bool nearTop = std::cos (a) > 0.9f;
            const bool hasLabel = t.label.isNotEmpty() || waveIcons >= 0;
            float length = t.major || hasLabel ? 4.8f : 3.2f;
            // Shortened so that the tick stays clear of the caption above it.
            if (nearTop && hasLabel && ! endsOnly)
                length = 3.4f;

            const auto p0 = polar (c, a, r0), p1 = polar (c, a, r0 + length);
            ink.setColour (t.major ? amber : print);
            ink.drawLine (p0.x, p0.y, p1.x, p1.y, hasLabel || t.major ? 1.5f : 1.0f);

            if (! hasLabel)
                continue;

            ink.setColour (t.major ? amber : printDim);

            // An icon is 12 px wide, so 13 leaves a small margin, as the extra 2 px do for text.
            const float w = waveIcons >= 0 ? 13.0f : ArtFonts::widthOf (font, t.label) + 2.0f;

            // A label at the top would climb into the caption strip: it stands to
            // the right of its tick instead, just under the caption.
            if (nearTop && ! endsOnly)
            {
                const juce::Point<float> beside (p1.x + 4.0f + w * 0.5f, captionFloor + 1.6f + caps * 0.5f);
                // Icons are numbered by tick index / 2: ticks 0, 2 and 4 give shapes 0, 1 and 2.
                // This branch does not test for an odd index, so the tick at the top must have an
                // even one.
                if (waveIcons >= 0)
                    waveIcon (ink, beside.translated (0.0f, 0.6f), (int) i / 2);
                else
                    ArtFonts::drawFitted (ink, t.label, { beside.x - w * 0.5f, beside.y - caps * 0.5f, w, caps }, font,
                                          juce::Justification::centred, 0.8f);
                continue;
            }

            if (waveIcons >= 0)
            {
                // Odd ticks lie between two shapes and stay without an icon.
                if (i % 2 == 0)
                    waveIcon (ink, polar (c, a, r0 + length + 7.5f), (int) i / 2);
                continue;
            }

            if (endsOnly)
            {
                // Under the knob, between the two ends of its travel.
                const float side = t.proportion < 0.5 ? -1.0f : 1.0f;
                const float inset = wellR * 0.5f;
                // Finds where a circle 2.6 px outside the well passes at half a radius to the
                // side, and sets the label 1.2 px below. For a radius of 26 that is sqrt(28.6² -
                // 13²) + 1.2, about 26.7 px under the centre. The two labels are 23.4 px wide with
                // centres 26 px apart, so they keep 2.6 px between them.
                const float top = c.y + std::sqrt (std::max (0.0f, (wellR + 2.6f) * (wellR + 2.6f) - inset * inset)) + 1.2f;
                const float room = wellR * 0.9f;
                const float cx = c.x + side * inset;
                ArtFonts::drawFitted (ink, t.label, { cx - room * 0.5f, top, room, caps }, font, juce::Justification::centred, 0.7f);
                continue;
            }

            // Text is usually wider than it is tall, so labels at the sides are pushed out by up
            // to 1.4 px more than those above or below.
            const float lr = r0 + length + 2.6f + caps * 0.5f + 1.4f * std::abs (std::sin (a));
            auto lp = polar (c, a, lr);
            if (lp.y - caps * 0.5f < captionFloor)
                lp.y = captionFloor + caps * 0.5f;

            ArtFonts::drawFitted (ink, t.label, { lp.x - w * 0.5f, lp.y - caps * 0.5f, w, caps }, font,
                                  juce::Justification::centred, 0.8f);
        }
    }
}

void printSectionCaptions (juce::Graphics& ink)
{
    for (auto& section : sections())
    {
        // An unnamed section gets neither rule nor number box.
        if (section.caption[0] == 0)
            continue;

        const auto plate = toRect (section.plate);
        const auto font = ArtFonts::condensed (19.0f, true, 0.92f, 0.16f);
        const juce::Rectangle<float> text (plate.getX() + 22.0f, plate.getY() + 9.0f, 240.0f, 15.0f);
        const float width = ArtFonts::widthOf (font, section.caption);

        ink.setColour (print);
        // The measured width replaces the nominal 240, so the caption has its natural room, and
        // the rule can start from the same measure.
        ArtFonts::drawFitted (ink, section.caption, text.withWidth (width + 2.0f), font, juce::Justification::centredLeft);

        // A rule from the name to the section number, which sits in an outlined box.
        const float tagWidth = 26.0f;
        const float tagX = plate.getRight() - 24.0f - tagWidth;
        // The rule starts 10 px after the name and stops 8 px before the box: the 18 in the length
        // is the sum of both gaps.
        ink.fillRect (text.getX() + width + 10.0f, text.getCentreY() - 0.6f, tagX - (text.getX() + width + 18.0f), 1.3f);
        ink.drawRect (juce::Rectangle<float> (tagX, text.getY() - 1.0f, tagWidth, text.getHeight() + 2.0f), 1.1f);
        ArtFonts::drawFitted (ink, section.tag, { tagX, text.getY(), tagWidth, text.getHeight() },
                              ArtFonts::condensed (12.0f, true, 0.9f, 0.05f), juce::Justification::centred);
    }
}

void printSlotCaptions (juce::Graphics& ink)
{
    struct Caption { Box slot; juce::String text; };
    // All captions are gathered before any is drawn, because the width of one depends on its
    // neighbours in both tables.
    std::vector<Caption> captions;

    for (int row = 0; row < numParameterRows; ++row)
        captions.push_back ({ knobSlotTable[row], knobCaption (row) });

    // Matched to `selectorSlotTable` by position, so both must keep the same order. A missing
    // entry would leave a null pointer here, while one too many fails to compile.
    const char* selectorCaptions[numSelectors] = { "TYPE", "TYPE", "WAVE MORPH", "BEAT DIVISION", "TEMPO", "RANDOM MODE", "FILE" };
    for (int i = 0; i < numSelectors; ++i)
        captions.push_back ({ selectorSlotTable[i].box, selectorCaptions[i] });

    // Captions on one row share the space between their slots in proportion to
    // their natural widths, and stay on their section's plate.
    const auto font = [] (const Box& slot) { return ArtFonts::condensed (slot.width > 80 ? 15.0f : 13.5f, true, 0.86f, 0.05f); };

    for (auto& caption : captions)
    {
        const float cx = (float) caption.slot.centreX();
        const float natural = ArtFonts::widthOf (font (caption.slot), caption.text);
        // Starts at the natural width and can only shrink, so the tightest neighbour or plate edge
        // decides.
        float room = natural;

        for (auto& other : captions)
        {
            // Slots whose tops differ by less than 14 px count as one row.
            if (&other == &caption || std::abs (other.slot.y - caption.slot.y) >= 14)
                continue;

            const float gap = std::abs ((float) other.slot.centreX() - cx) - 6.0f;
            const float otherNatural = ArtFonts::widthOf (font (other.slot), other.text);
            // Natural widths of 80 and 40 with centres 56 px apart leave a gap of 50, but the
            // halves need 60. The rooms become 66.7 and 33.3, whose halves add up to 50 again.
            // Both captions work out the same split on their own, so the order of the loop does
            // not matter. Centres in a row must be more than 6 px apart, or the room turns
            // negative.
            if (natural * 0.5f + otherNatural * 0.5f > gap)
                room = std::min (room, 2.0f * gap * natural / (natural + otherNatural));
        }

        for (auto& section : sections())
        {
            const auto& p = section.plate;
            // The caption is centred on its slot, so the nearer plate edge limits both sides: with
            // an edge 30 px away, less the 6 px margin, the room is 48.
            if (cx > (float) p.x && cx < (float) p.right() && caption.slot.y > p.y && caption.slot.y < p.bottom())
                room = std::min (room, 2.0f * std::min (cx - (float) p.x - 6.0f, (float) p.right() - 6.0f - cx));
        }

        ink.setColour (print);
        ArtFonts::drawFitted (ink, caption.text, { cx - room * 0.5f - 0.5f, (float) caption.slot.y + 1.0f, room + 1.0f, 11.0f },
                              font (caption.slot), juce::Justification::centred, 0.62f);
    }
}

void printScales (juce::Graphics& ink)
{
    for (int row = 0; row < numParameterRows; ++row)
    {
        const auto& slot = knobSlotTable[row];
        // The extra pixel matches the dark rim that the preview draws around a well.
        const float wellR = (float) knobWellRadius (parameterTable[row].id) + 1.0f;
        const bool large = slot.width > 80;
        drawScale (ink, slot, wellR + (row == Row::instability ? 1.5f : 0.0f), knobTicks (row), large ? 11.0f : 9.0f);
    }

    // Looks a slot up by id. An unknown id stops in a debug build and otherwise falls back to the
    // first slot, so its scale would print around the wrong knob.
    auto selector = [] (const char* id) -> const Box&
    {
        for (auto& s : selectorSlotTable)
            if (std::strcmp (s.id, id) == 0)
                return s.box;
        jassertfalse;
        return selectorSlotTable[0].box;
    };

    drawScale (ink, selector ("core_type"), 26.0f, { { 0.0, "ELEC", false }, { 1.0, "COR", false } }, 9.0f);
    drawScale (ink, selector ("detector_type"), 26.0f, { { 0.0, "GM", false }, { 1.0, "FRAC", false } }, 9.0f);
    // The final 0 switches the icons on; any value from 0 up would do the same, since the shape
    // comes from the tick index.
    drawScale (ink, selector ("wave"), 26.0f, { { 0.0, "", false }, { 0.25, "", false }, { 0.5, "", false },
                                                { 0.75, "", false }, { 1.0, "", false } }, 9.0f, 0);
    drawScale (ink, selector ("division"), 26.0f, { { 0.0, "1/1", false }, { 0.25, "1/2", false }, { 0.5, "1/4", false },
                                                    { 0.75, "1/8", false }, { 1.0, "1/16", false } }, 9.0f);

    // Skews 30 to 300 so that 120 sits at the top: (120 - 30) / 270 is 1/3, and the exponent turns
    // that into 0.5. By the same curve 70 lands near 0.30 and 200 near 0.75.
    auto bpmProportion = [] (double bpm) { return std::pow ((bpm - 30.0) / 270.0, std::log (0.5) / std::log (90.0 / 270.0)); };
    drawScale (ink, selector ("bpm"), 26.0f, { { 0.0, "30", false }, { bpmProportion (70.0), "", false },
                                               { bpmProportion (120.0), "120", false }, { bpmProportion (200.0), "", false },
                                               { 1.0, "300", false } }, 9.0f);

    {
        // The "120" label keeps this scale out of the under-knob layout, which leaves the space
        // below the knob free for the unit.
        const auto& tempo = selector ("bpm");
        const auto t = knobCentre (tempo);
        ink.setColour (printDim);
        ArtFonts::drawFitted (ink, "BPM", { t.x - 14.0f, t.y + 27.5f, 28.0f, 6.0f }, ArtFonts::condensed (9.0f, true, 0.88f, 0.06f),
                              juce::Justification::centred);
    }

    // The FILE knob turns without end: a ring of detent dots instead of a scale.
    const auto& file = selector ("archive_clip");
    const auto c = knobCentre (file);
    // Dots stand 15 degrees apart, and those at 0, 120 and 240 degrees take the stronger colour.
    for (int i = 0; i < 24; ++i)
    {
        const auto p = polar (c, juce::MathConstants<float>::twoPi * (float) i / 24.0f, 34.5f);
        ink.setColour (i % 8 == 0 ? print : printDim);
        ink.fillEllipse (p.x - 1.1f, p.y - 1.1f, 2.2f, 2.2f);
    }
}

void printLegends (juce::Graphics& ink)
{
    // Shared by all the legends below; it sets the ink colour on each call, so line drawing in
    // between must set its own.
    auto text = [&ink] (const juce::String& s, juce::Rectangle<float> r, float height, juce::Justification j,
                        juce::Colour colour = print, float kerning = 0.08f)
    {
        ink.setColour (colour);
        ArtFonts::drawFitted (ink, s, r, ArtFonts::condensed (height, true, 0.9f, kerning), j, 0.6f);
    };

    // Header.
    const auto presetBox = toRect (controlSlot (PanelControl::presetBox).box);
    text ("PRESET MEMORY", { presetBox.getX(), 37.0f, presetBox.getWidth(), 10.0f }, 13.0f, juce::Justification::centred);
    for (auto control : { PanelControl::presetSave, PanelControl::presetLoad })
    {
        // The text begins 38 px in from the left edge of the control's box and is centred on its
        // height.
        const auto b = toRect (controlSlot (control).box);
        text (controlSlot (control).printedText, { b.getX() + 38.0f, b.getY(), b.getWidth() - 38.0f, b.getHeight() },
              15.0f, juce::Justification::centredLeft);
    }
    const auto patch = toRect (controlSlot (PanelControl::patchView).box);
    text ("PATCH", { patch.getRight() + 5.0f, patch.getY() + 5.0f, 44.0f, 8.0f }, 11.5f, juce::Justification::centredLeft);
    text ("VIEW", { patch.getRight() + 5.0f, patch.getY() + 16.0f, 44.0f, 8.0f }, 11.5f, juce::Justification::centredLeft);

    const auto midi = toRect (controlSlot (PanelControl::midiSettings).box);
    const auto size = toRect (controlSlot (PanelControl::sizeBox).box);
    text ("MIDI SETUP", { midi.getX() - 4.0f, midi.getBottom() + 7.0f, midi.getWidth() + 8.0f, 8.0f }, 11.0f, juce::Justification::centred);
    text ("PANEL SIZE", { size.getX(), size.getBottom() + 7.0f, size.getWidth(), 8.0f }, 11.0f, juce::Justification::centred);
    text ("INFO", { 940.0f, (float) infoDisplay.y + 5.0f, 40.0f, 8.0f }, 11.0f, juce::Justification::centredRight, printDim);

    text (juce::String (juce::CharPointer_UTF8 ("MONOPHONIC DRONE & NOISE SYNTHESIZER  \xc2\xb7  MODEL VL-5  \xc2\xb7  SER. \xe2\x84\x96 0040")),
          { 40.0f, 151.0f, 560.0f, 9.0f }, 10.5f, juce::Justification::centredLeft, printDim, 0.1f);

    // Monitor band.
    text ("DETECTOR EVENTS", { 541.0f, 193.0f, 300.0f, 10.0f }, 13.0f, juce::Justification::centredLeft);
    // These are LED indices, printed one higher: 1, 5, 10, 15 and 20.
    for (int i : { 0, 4, 9, 14, 19 })
        text (juce::String (i + 1), { (float) eventLedX[i] - 10.0f, 254.0f, 20.0f, 8.0f }, 10.5f, juce::Justification::centred, printDim, 0.0f);
    text ("STATUS", { 1016.0f, 187.0f, 120.0f, 10.0f }, 13.0f, juce::Justification::centredLeft);
    // Names go by lamp index, so their order must follow `statusLampY`.
    const char* lamps[] = { "POWER", "READY", "ACTIVITY" };
    for (int i = 0; i < 3; ++i)
        text (lamps[i], { (float) statusLampX + 18.0f, (float) statusLampY[i] - 4.5f, 110.0f, 9.0f }, 12.0f, juce::Justification::centredLeft);

    // Instability ranges, beside their lamps.
    const char* ranges[] = { "STABLE", "RESTLESS", "UNSTABLE", "CRITICAL" };
    for (int i = 0; i < 4; ++i)
        text (ranges[i], { (float) rangeLampX + 20.0f, (float) (rangeLampTop + rangeLampStep * i) - 4.0f, 68.0f, 8.0f }, 11.0f,
              juce::Justification::centredLeft, i == 3 ? amber : print);

    // Output meters.
    for (int m = 0; m < 2; ++m)
        text (m == 0 ? "L" : "R", { (float) meterX[m] - 4.0f, 1273.0f, 15.0f, 9.0f }, 13.0f, juce::Justification::centred);
    // Pairs of segment index, counted from the bottom, and its label. Below 0 three segments cover
    // 8 dB; above it two cover 6 dB. Changing what a segment means calls for new pairs. The 8 px
    // text box starts half a pixel above the 7 px segment, which puts both on one centre line.
    const std::pair<int, const char*> marks[] = { { 11, "+6" }, { 9, "0" }, { 6, "-8" }, { 3, "-16" }, { 0, "-24" } };
    for (auto [segment, label] : marks)
        text (label, { 903.0f, (float) (meterBottomSegmentY - meterSegmentStep * segment) - 0.5f, 24.0f, 8.0f }, 9.5f,
              juce::Justification::centred, segment >= 10 ? amber : printDim, 0.0f);
    text ("dB", { 1152.0f, 1270.0f, 30.0f, 9.0f }, 11.0f, juce::Justification::centredLeft, printDim);

    // Random mode switch.
    const auto lever = toRect (randomLever);
    // The two words are centred 42 px apart, one for each end of the lever's throw.
    text ("FREE", { lever.getX() - 4.0f, lever.getBottom() + 6.0f, 30.0f, 8.0f }, 11.0f, juce::Justification::centred);
    text ("S/H", { lever.getX() + 38.0f, lever.getBottom() + 6.0f, 30.0f, 8.0f }, 11.0f, juce::Justification::centred);

    // Envelope routing, with the shape of an envelope.
    for (int e = 0; e < 2; ++e)
    {
        // The second envelope is the first moved 150 px right. `y0` is the baseline, and the path
        // rises 26 px, falls back to 15, holds, then returns to it.
        const float x0 = 352.0f + 150.0f * (float) e, y0 = 957.0f;
        juce::Path adsr;
        adsr.startNewSubPath (x0, y0);
        adsr.lineTo (x0 + 18.0f, y0 - 26.0f);
        adsr.lineTo (x0 + 34.0f, y0 - 15.0f);
        adsr.lineTo (x0 + 70.0f, y0 - 15.0f);
        adsr.lineTo (x0 + 100.0f, y0);
        ink.setColour (printDim);
        ink.strokePath (adsr, juce::PathStrokeType (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
        ink.drawLine (x0 - 4.0f, y0 + 1.0f, x0 + 108.0f, y0 + 1.0f, 0.8f);
        const char* letters[] = { "A", "D", "S", "R" };
        // Offsets near the middle of each stage, for example 26 for the decay between 18 and 34.
        const float lx[] = { 8.0f, 26.0f, 52.0f, 86.0f };
        for (int k = 0; k < 4; ++k)
            text (letters[k], { x0 + lx[k] - 6.0f, y0 + 5.0f, 12.0f, 7.0f }, 9.5f, juce::Justification::centred, printDim, 0.0f);
        text (e == 0 ? "A: CORE AMP + CV" : "B: AUX CV", { x0 - 4.0f, 901.0f, 130.0f, 9.0f }, 11.5f, juce::Justification::centredLeft);
    }

    text (juce::String (juce::CharPointer_UTF8 ("ARCHIVE \xe2\x86\x92 MASTER / PARALLEL")), { 915.0f, 962.0f, 259.0f, 9.0f }, 11.0f,
          juce::Justification::centred, printDim);
    text ("SYNC TO TEMPO", { 660.0f, 904.0f, 118.0f, 9.0f }, 11.0f, juce::Justification::centredRight, printDim);
}
}
