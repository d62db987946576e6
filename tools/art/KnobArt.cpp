#include "KnobArt.h"

#include "ArtPixels.h"
#include "ArtRandom.h"

#include <cmath>

namespace KnobArt
{
namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;

    // The pieces the look cuts out: ring (78, 64, 730, 732), cap (1102, 188, 471, 471);
    // the face inside the ring also covers the third cut (211, 189, 461, 455).
    const juce::Rectangle<float> ringArea (78.0f, 64.0f, 730.0f, 732.0f);
    const juce::Rectangle<float> capArea (1102.0f, 188.0f, 471.0f, 471.0f);

    juce::uint8 level (float v) { return (juce::uint8) std::clamp ((int) std::lround (v), 0, 255); }

    /** Light from the upper left, as on the panel. */
    const float lightX = -0.62f, lightY = -0.70f, lightZ = 0.36f;

    void paintRing (juce::Image& sheet)
    {
        const auto c = ringArea.getCentre();
        const float rx = ringArea.getWidth() * 0.5f, ry = ringArea.getHeight() * 0.5f;
        const int ridges = 64;   // about 2 px apart on the smallest knob (radius 22)

        ArtPixels::forEachPixel (sheet, ringArea.toNearestInt(), [&] (int x, int y, juce::PixelARGB& p)
        {
            // Normalised so the sprite's edge is radius 1 (it is drawn stretched to the body).
            const float u = ((float) x + 0.5f - c.x) / rx, v = ((float) y + 0.5f - c.y) / ry;
            const float rho = std::sqrt (u * u + v * v);
            if (rho > 1.0f)
                return;

            const float theta = std::atan2 (v, u);
            const float coverage = std::clamp ((1.0f - rho) * rx, 0.0f, 1.0f);
            float r = 0, g = 0, b = 0;

            if (rho >= 0.765f)
            {
                // Knurled bevel: each ridge tilts its facets along the circumference;
                // the bevel itself slopes outward and down from the face.
                const float t = (rho - 0.765f) / 0.235f;
                const float slope = 0.55f + 0.35f * t;
                const float ridge = std::sin ((float) ridges * theta);
                const float tilt = 0.75f * ridge;
                const float nx0 = std::cos (theta) * slope, ny0 = std::sin (theta) * slope;
                const float tx = -std::sin (theta), ty = std::cos (theta);
                float nx = nx0 + tx * tilt, ny = ny0 + ty * tilt, nz = 1.0f;
                const float len = std::sqrt (nx * nx + ny * ny + nz * nz);
                nx /= len; ny /= len; nz /= len;

                const float diffuse = std::max (0.0f, nx * lightX + ny * lightY + nz * lightZ);
                const float hz = nz + lightZ, hx = nx + lightX, hy = ny + lightY;
                const float spec = std::pow (std::max (0.0f, hz / std::sqrt (hx * hx + hy * hy + hz * hz)), 18.0f);
                const float groove = 0.55f + 0.45f * std::abs (ridge);
                const float wear = ArtNoise::fractal ((float) x, (float) y, 14.0f, 3, 5u);
                const float edge = (t < 0.05f || t > 0.95f) ? 0.45f : 1.0f;

                const float base = (28.0f + 120.0f * diffuse * groove + 150.0f * spec) * edge * (0.85f + 0.3f * wear);
                r = base * 1.02f; g = base; b = base * 0.9f;
            }
            else
            {
                // The knob's dark face: matte, with a soft sheen and fine turning marks.
                const float sheen = std::exp (-std::pow ((rho - 0.45f) / 0.3f, 2.0f)) * std::max (0.0f, -(u * 0.6f + v * 0.8f) / std::max (rho, 0.001f));
                const float turning = (ArtNoise::value (rho * 900.0f, 0.5f, 9u) - 0.5f) * 6.0f;
                const float base = 22.0f + 26.0f * sheen + turning;
                r = base * 1.02f; g = base; b = base * 0.92f;
            }

            const auto a = (juce::uint8) std::lround (255.0f * coverage);
            p.setARGB (a, level (r * coverage), level (g * coverage), level (b * coverage));
        });
    }

    void paintCap (juce::Image& sheet)
    {
        const auto c = capArea.getCentre();
        const float radius = capArea.getWidth() * 0.5f;

        ArtPixels::forEachPixel (sheet, capArea.toNearestInt(), [&] (int x, int y, juce::PixelARGB& p)
        {
            const float dx = (float) x + 0.5f - c.x, dy = (float) y + 0.5f - c.y;
            const float rho = std::sqrt (dx * dx + dy * dy) / radius;
            if (rho > 1.0f)
                return;

            const float theta = std::atan2 (dy, dx);
            const float coverage = std::clamp ((1.0f - rho) * radius, 0.0f, 1.0f);

            // Spun metal: the lathe's circles catch the light in a bow across the
            // cap, at right angles to the light.
            const float bow = 0.5f + 0.5f * std::cos (2.0f * (theta - (-0.84f + pi * 0.5f)));
            const float circles = ArtNoise::value (rho * 1400.0f, 0.5f, 17u) * 0.6f + ArtNoise::value (rho * 260.0f, 3.5f, 18u) * 0.4f;
            const float falloff = 1.0f - 0.28f * rho * rho;
            const float dimple = rho < 0.05f ? 0.8f + 4.0f * rho : 1.0f;
            const float v = (0.50f + 0.42f * bow * bow + 0.16f * (circles - 0.5f)) * falloff * dimple;
            const float tarnish = (ArtNoise::fractal ((float) x, (float) y, 60.0f, 3, 19u) - 0.5f) * 0.08f;

            const float r = 255.0f * (v + tarnish) * 0.97f, g = 255.0f * (v + tarnish) * 0.90f, b = 255.0f * (v + tarnish) * 0.74f;
            const auto a = (juce::uint8) std::lround (255.0f * coverage);
            p.setARGB (a, level (r * coverage), level (g * coverage), level (b * coverage));
        });
    }
}

juce::Image render()
{
    juce::Image sheet (juce::Image::ARGB, 1774, 887, true);
    paintRing (sheet);
    paintCap (sheet);
    return sheet;
}
}
