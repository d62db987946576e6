/*
 * Turns two jack positions and a slot number into a hanging curve, flattens that curve for drawing
 * and tests whether a point is close to it. Separate helpers map a route depth to slider travel
 * and back, pick the depth a new route starts with and format depths as text. No state is kept, so
 * painting and hit testing that pass the same jacks and slot work on the same curve.
 */
#include "CableGeometry.h"

#include "ParameterTable.h"

#include <cmath>

namespace CableGeometry
{
float sagHeight (juce::Point<float> a, juce::Point<float> b, int slot)
{
    const float sag = juce::jmin (0.11f * std::abs (b.x - a.x) + 0.16f * std::abs (b.y - a.y), 175.0f);
    // The slot term fans out cables that share both jacks, repeating after four slots. From (100,
    // 200) to (300, 400) in slot 5: 22 + 32 + 65 + 9 + 400 = 528.
    const float h = sag + 65.0f + 9.0f * (float) (slot % 4) + juce::jmax (a.y, b.y);
    return juce::jmin (h, 1287.0f);
}

juce::Path hangingCable (juce::Point<float> a, juce::Point<float> b, int slot)
{
    const float h = sagHeight (a, b, slot);
    const float l = 0.2f * (b.x - a.x);

    juce::Path path;
    path.startNewSubPath (a);
    path.cubicTo ({ a.x + l, h }, { b.x - l, h }, b);
    return path;
}

std::vector<juce::Point<float>> flattenCable (const juce::Path& path, float tolerance)
{
    std::vector<juce::Point<float>> points;
    points.reserve (256);

    juce::PathFlatteningIterator it (path, juce::AffineTransform(), tolerance);
    bool first = true;

    while (it.next())
    {
        if (first)
        {
            points.emplace_back (it.x1, it.y1);
            first = false;
        }

        const juce::Point<float> end (it.x2, it.y2);
        if (end.getDistanceSquaredFrom (points.back()) > 0.01f)
            points.push_back (end);
    }

    return points;
}

bool passesNear (const juce::Path& path, juce::Point<float> p)
{
    juce::PathFlatteningIterator it (path, juce::AffineTransform(), 1.0f);

    while (it.next())
    {
        const juce::Point<float> a (it.x1, it.y1), b (it.x2, it.y2);
        const auto ab = b - a;
        const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
        float t = 0.0f;
        // A zero-length segment keeps t at 0, which avoids dividing by zero and measures to its
        // start.
        if (lengthSquared > 0.0f)
            t = juce::jlimit (0.0f, 1.0f, ((p - a).x * ab.x + (p - a).y * ab.y) / lengthSquared);

        if ((a + ab * t).getDistanceSquaredFrom (p) <= 64.0f)
            return true;
    }

    return false;
}

double depthToProportion (double depth)
{
    const double c = juce::jlimit (-100.0, 100.0, depth);
    const double sign = depth > 0.0 ? 1.0 : (depth < 0.0 ? -1.0 : 0.0);
    // Depth 25 gives 0.5 + 0.5 * 0.5 = 0.75; depthFromProportion turns 0.75 back into 25.
    return 0.5 + 0.5 * sign * std::sqrt (std::abs (c) / 100.0);
}

double depthFromProportion (double proportion)
{
    const double b = 2.0 * juce::jlimit (0.0, 1.0, proportion) - 1.0;
    const double sign = b > 0.0 ? 1.0 : (b < 0.0 ? -1.0 : 0.0);
    return sign * b * b * 100.0;
}

float defaultDepthForTarget (int target)
{
    if (isEventTarget (target))
        return 0.0f;
    if (target == ModTarget::pitch || target == ModTarget::tune)
        return 1.0f;
    if (target == ModTarget::feedback)
        return 2.0f;
    return 5.0f;
}

juce::String depthText (double depth)
{
    return juce::String (depth, std::abs (depth) < 10.0 ? 2 : 1) + " %";
}
} // namespace CableGeometry
