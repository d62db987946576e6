/*
 * Fills a square sheet with four procedural textures, one per quarter. render calls fillTile once
 * for each quarter with a lambda that turns a pixel position into a colour; fillTile walks that
 * quarter's pixels and writes them opaque, while level rounds and clamps the channels. Each noise
 * layer has a seed of its own, 1 to 12, so the quarters don't repeat one another's pattern.
 */
#include "TextureArt.h"

#include "ArtPixels.h"
#include "ArtRandom.h"

#include <cmath>

namespace TextureArt
{
namespace
{
    constexpr int size = 1254, tile = size / 2;

    juce::uint8 level (float v) { return (juce::uint8) std::clamp ((int) std::lround (v), 0, 255); }

    void fillTile (juce::Image& sheet, int index, const std::function<juce::Colour (int, int)>& colourAt)
    {
        // Bit 0 of the index picks the column and bit 1 the row, so index 2 starts at 0, 627. The
        // sheet has room for 0 to 3.
        const juce::Rectangle<int> area ((index & 1) * tile, (index >> 1) * tile, tile, tile);
        ArtPixels::forEachPixel (sheet, area, [&] (int x, int y, juce::PixelARGB& p)
        {
            const auto c = colourAt (x - area.getX(), y - area.getY());
            p.setARGB (255, c.getRed(), c.getGreen(), c.getBlue());
        });
    }
}

juce::Image render()
{
    juce::Image sheet (juce::Image::ARGB, size, size, true);

    // 0: enamel grain, neutral grey.
    fillTile (sheet, 0, [] (int x, int y)
    {
        const float v = 128.0f + (ArtNoise::lattice (x, y, 1u) - 0.5f) * 30.0f
                      + (ArtNoise::fractal ((float) x, (float) y, 12.0f, 3, 2u) - 0.5f) * 40.0f;
        return juce::Colour (level (v), level (v), level (v * 0.97f));
    });

    // 1: a switch cap's wear, around the caps' own paper colour so that laid over
    // them it adds grime and shine without tinting them.
    fillTile (sheet, 1, [] (int x, int y)
    {
        const float grime = ArtNoise::fractal ((float) x, (float) y, 70.0f, 4, 3u);
        const float smudge = std::max (0.0f, ArtNoise::fractal ((float) x, (float) y, 140.0f, 3, 4u) - 0.55f) * 3.0f;
        const float fine = (ArtNoise::lattice (x, y, 5u) - 0.5f) * 26.0f;
        const float scratch = ArtNoise::value ((float) x * 0.02f, (float) y * 1.3f, 6u) > 0.93f ? 40.0f : 0.0f;
        // With grime at 0.6, smudge at 0.3 and the other two at 0, shade is -9 - 21 = -30, and the
        // colour drops to 193, 178, 143.
        const float shade = fine + scratch - 90.0f * (grime - 0.5f) - 70.0f * smudge;
        return juce::Colour (level (223.0f + shade), level (208.0f + shade), level (170.0f + shade * 0.9f));
    });

    // 2: brushed metal, long streaks along x.
    fillTile (sheet, 2, [] (int x, int y)
    {
        // x moves one noise unit in 250 px, y in about 1.1 px, which draws the noise out into
        // streaks.
        const float streak = ArtNoise::value ((float) x * 0.004f, (float) y * 0.9f, 7u) * 0.7f
                           + ArtNoise::value ((float) x * 0.02f, (float) y * 2.1f, 8u) * 0.3f;
        const float v = 150.0f + (streak - 0.5f) * 90.0f + (ArtNoise::lattice (x, y, 9u) - 0.5f) * 12.0f;
        return juce::Colour (level (v), level (v * 0.98f), level (v * 0.92f));
    });

    // 3: rust blooms and water stains on dark paint.
    fillTile (sheet, 3, [] (int x, int y)
    {
        // Noise up to 0.52 leaves the paint alone; 0.72 gives 0.44, which adds about 53 to red, 24
        // to green and 9 to blue, hence the orange.
        const float bloom = std::max (0.0f, ArtNoise::fractal ((float) x, (float) y, 90.0f, 5, 10u) - 0.52f) * 2.2f;
        const float pit = ArtNoise::lattice (x, y, 11u) < 0.02f ? 1.0f : 0.0f;
        const float stain = ArtNoise::fractal ((float) x, (float) y, 200.0f, 3, 12u);
        const float dark = 60.0f + stain * 30.0f;
        const float r = dark + bloom * 120.0f - pit * 30.0f, g = dark * 0.95f + bloom * 55.0f - pit * 25.0f,
                    b = dark * 0.85f + bloom * 20.0f - pit * 20.0f;
        return juce::Colour (level (r), level (g), level (b));
    });

    return ArtPixels::toRGB (sheet);
}
}
