#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** Geometry and laws of the patch cables, as pure functions. Panel pixels. */
namespace CableGeometry
{
/** A cable hanging from jack a to jack b: one cubic whose two control points
    share the sag height h = min(0.11 |dx| + 0.16 |dy|, 175) + 65 + 9 (slot mod 4)
    + the lower jack's y, never below y 1287. */
juce::Path hangingCable (juce::Point<float> a, juce::Point<float> b, int slot);

/** The sag height of such a cable. */
float sagHeight (juce::Point<float> a, juce::Point<float> b, int slot);

/** The cable flattened into points (the first point, then each segment end that
    moved more than 0.1 px), with the tolerance given. */
std::vector<juce::Point<float>> flattenCable (const juce::Path& path, float tolerance);

/** Whether a point lies within 8 px of a path flattened at tolerance 1. */
bool passesNear (const juce::Path& path, juce::Point<float> point);

/** Depth display curve of the route depth controls (-100..100): half the travel
    covers depths 0..25 on each side. */
double depthToProportion (double depth);
double depthFromProportion (double proportion);

/** The depth a new connection into this target starts with. */
float defaultDepthForTarget (int target);

/** "5.00 %", "-12.5 %": two decimals below a magnitude of 10, else one. */
juce::String depthText (double depth);
} // namespace CableGeometry
