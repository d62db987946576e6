#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

/** What the canvas and the cable overlay last drew, at the resolution they draw
    it: the needle by its tip pixel, LEDs and lamps as on/off, meters as lit
    segment counts, texts as strings, cables by route and view. Paints draw from
    this state, and a tick repaints exactly the areas whose drawn state changed,
    so an idle panel repaints nothing and a partial repaint equals a full one. */
struct PanelRepaintState
{
    bool valid = false;

    float needleAngle = 0.0f;          // radians, 0 up, as drawn
    juce::Point<int> needleTip;        // the needle's tip, rounded
    uint32_t litLeds = 0;              // bit i: event LED i lit
    std::array<bool, 3> statusLamps {};
    int rangeLamp = 0;                 // 0..3
    std::array<int, 2> meterSegments {}; // lit segments of the left and right meter
    std::array<float, 2> meterLevels {}; // the peaks drawn
    juce::String info, status;

    struct CableKey
    {
        int source = 0, target = 0;
        bool enabled = false;
        bool operator== (const CableKey& other) const noexcept
        {
            return source == other.source && target == other.target && enabled == other.enabled;
        }
        bool operator!= (const CableKey& other) const noexcept { return ! operator== (other); }
    };

    std::array<CableKey, 16> cables {};
    int editedCable = -1;
    bool cablesVisible = true;

    void invalidate() noexcept { valid = false; }
};

/** The panel's live elements as pure functions of what they show. */
namespace PanelStatus
{
/** Needle angle in radians for a VU level 0..100: -40 degrees at 0, +40 at 100. */
float needleAngle (float vuLevel);

/** The needle's tip for an angle, in panel pixels. */
juce::Point<float> needleTip (float angle);

/** Bit i set when event LED i is lit (eventMeter > i + 0.35). */
uint32_t litEventLeds (float eventMeter);

/** Lit segments (0..12) of an output meter for a peak level (linear). The
    segments light from the bottom; the two top ones in the warning colour. */
int litMeterSegments (float level);

/** Range lamp index 0..3 for an instability value 0..100. */
int rangeLampIndex (double instability);

/** "MIDI ARMED  |  RMS -120.0  |  EVENTS 0", or "DRONE  |  ..." with the mode on. */
juce::String infoLine (bool drone, float outputRms, int64_t detectorEvents);

/** The area a needle at this angle covers inside the VU face, in panel pixels. */
juce::Rectangle<int> needleArea (float angle);

/** The area of event LED i with its glow. */
juce::Rectangle<int> eventLedArea (int index);

/** The area of a lamp of this radius with its glow. */
juce::Rectangle<int> lampArea (int x, int y, float radius);

/** The area of output meter 0 (left) or 1 (right). */
juce::Rectangle<int> meterArea (int meter);
} // namespace PanelStatus
