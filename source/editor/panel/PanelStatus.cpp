/*
 * Turns levels and counters into what the panel shows (angles, LED bits, segment counts, text) and
 * into the areas to repaint when that changes. The functions keep no state. The area functions
 * must cover all that the matching drawing code touches, or a partial repaint leaves remains
 * behind.
 */
#include "PanelRepaintState.h"

#include "editor/layout/PanelLayout.h"

#include <cmath>

namespace PanelStatus
{
// Level 50 gives 0 and level 75 gives 20 degrees, about 0.349 radians. The level is not clamped
// here.
float needleAngle (float vuLevel)
{
    return (vuLevel * 0.8f - 40.0f) * 0.017453292f;
}

juce::Point<float> needleTip (float angle)
{
    // Panel y grows downwards, so the cosine is subtracted: angle 0 puts the tip straight above
    // the pivot.
    return { PanelLayout::vuPivotX + PanelLayout::vuNeedleLength * std::sin (angle),
             PanelLayout::vuPivotY - PanelLayout::vuNeedleLength * std::cos (angle) };
}

uint32_t litEventLeds (float eventMeter)
{
    uint32_t lit = 0;
    // A meter value of 2.5 passes 0.35, 1.35 and 2.35, so LEDs 0 to 2 are lit.
    for (int i = 0; i < 20; ++i)
        if (eventMeter > (float) i + 0.35f)
            lit |= 1u << i;
    return lit;
}

int litMeterSegments (float level)
{
    // Zero, negative and NaN levels all fail the comparison and count as -120 dB, below the lowest
    // threshold of -24 dB.
    const float db = level > 0.0f ? 20.0f * std::log10 (level) : -120.0f;
    int lit = 0;
    for (int i = 0; i < PanelLayout::meterSegments; ++i)
        if (db >= 2.7f * (float) i - 24.0f)
            lit = i + 1;
    return lit;
}

int rangeLampIndex (double instability)
{
    // Converting NaN or infinity to int is undefined, so they are caught first.
    if (! std::isfinite (instability))
        return 0;
    // 60 gives 2; 100 gives 4, which is clamped to 3.
    return juce::jlimit (0, 3, (int) std::trunc (instability / 25.0));
}

juce::String infoLine (bool drone, float outputRms, int64_t detectorEvents)
{
    // The floor of 1.0e-6 makes silence read -120.0 instead of minus infinity.
    const double db = 20.0 * std::log10 (juce::jmax ((double) outputRms, 1.0e-6));
    return juce::String (drone ? "DRONE" : "MIDI ARMED") + "  |  RMS " + juce::String (db, 1)
         + "  |  EVENTS " + juce::String (detectorEvents);
}

juce::Rectangle<int> needleArea (float angle)
{
    const juce::Point<float> pivot (PanelLayout::vuPivotX, PanelLayout::vuPivotY);
    const auto face = PanelLayout::vuFace;
    const juce::Rectangle<float> faceArea ((float) face.x, (float) face.y, (float) face.width, (float) face.height);

    // The part of the needle inside the face: clip the segment to the face's rows.
    const auto tip = needleTip (angle);
    const float top = faceArea.getY(), bottom = faceArea.getBottom();
    // Interpolates x along the line from pivot to tip; the tip must not be level with the pivot,
    // or this divides by zero.
    auto xAt = [&] (float y) { return pivot.x + (tip.x - pivot.x) * (pivot.y - y) / (pivot.y - tip.y); };
    const float yHigh = juce::jmax (tip.y, top);
    const float x1 = xAt (yHigh), x2 = xAt (bottom);

    return juce::Rectangle<float>::leftTopRightBottom (juce::jmin (x1, x2), yHigh, juce::jmax (x1, x2), bottom)
               .expanded (3.0f)
               .getIntersection (faceArea)
               .getSmallestIntegerContainer();
}

juce::Rectangle<int> eventLedArea (int index)
{
    const int x = PanelLayout::eventLedX[index];
    return { x - 13, PanelLayout::eventLedTop - 6, 26, PanelLayout::eventLedHeight + 12 };
}

juce::Rectangle<int> lampArea (int x, int y, float radius)
{
    // A radius of 4 gives 10 + 2 = 12, so a square of 24 pixels.
    const int r = (int) std::ceil (radius * 2.5f) + 2;
    return { x - r, y - r, 2 * r, 2 * r };
}

juce::Rectangle<int> meterArea (int meter)
{
    const int x = PanelLayout::meterX[meter];
    const int top = PanelLayout::meterBottomSegmentY - PanelLayout::meterSegmentStep * (PanelLayout::meterSegments - 1);
    // One pixel of margin surrounds the column of 7-pixel segments on each side.
    return { x - 1, top - 1, 9, PanelLayout::meterBottomSegmentY + 7 - top + 2 };
}
} // namespace PanelStatus
