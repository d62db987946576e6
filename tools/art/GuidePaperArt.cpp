#include "GuidePaperArt.h"

#include "ArtPixels.h"
#include "ArtRandom.h"

#include <cmath>

namespace GuidePaperArt
{
namespace
{
    constexpr int width = 1170, height = 615;
    juce::uint8 level (float v) { return (juce::uint8) std::clamp ((int) std::lround (v), 0, 255); }
}

juce::Image render()
{
    juce::Image paper (juce::Image::ARGB, width, height, true);

    ArtPixels::forEachPixel (paper, paper.getBounds(), [] (int x, int y, juce::PixelARGB& p)
    {
        const float u = (float) x / (float) width, v = (float) y / (float) height;

        // Pulp: fine fibre, a coarser cloud, and the yellowing that creeps in from the edges.
        const float fibre = (ArtNoise::value ((float) x * 0.9f, (float) y * 0.35f, 401u) - 0.5f) * 7.0f
                          + (ArtNoise::lattice (x, y, 402u) - 0.5f) * 5.0f;
        const float cloud = (ArtNoise::fractal ((float) x, (float) y, 80.0f, 4, 403u) - 0.5f) * 14.0f;
        const float edge = std::min (std::min (u, 1.0f - u) * 1.9f, std::min (v, 1.0f - v)) ;
        const float age = std::exp (-edge * 22.0f) * 45.0f + std::exp (-edge * 6.0f) * 10.0f;

        // A fold down the middle and across, pressed flat again.
        const float fold = -9.0f * std::exp (-std::pow (((float) x - 585.0f) / 2.2f, 2.0f))
                         + 4.0f * std::exp (-std::pow (((float) x - 588.0f) / 2.0f, 2.0f))
                         - 4.0f * std::exp (-std::pow (((float) y - 330.0f) / 1.8f, 2.0f));

        // Foxing: small brown spots, mostly near the margins.
        const float fox = std::max (0.0f, ArtNoise::fractal ((float) x, (float) y, 9.0f, 2, 404u) - 0.74f) * 120.0f
                        * (0.25f + 0.75f * std::exp (-edge * 5.0f));

        const float base = 218.0f + fibre + cloud + fold;
        const float r = base - age * 0.55f - fox * 0.45f;
        const float g = base - 15.0f - age * 0.8f - fox * 0.75f;
        const float b = base - 50.0f - age * 1.15f - fox * 1.0f;
        p.setARGB (255, level (r), level (g), level (b));
    });

    juce::Graphics g (paper);
    ArtRandom random (405);

    // A coffee ring in the lower right margin and a thumb-mark by the lower left corner.
    g.setColour (juce::Colour (0x307a5428));
    g.drawEllipse (1052.0f, 520.0f, 96.0f, 92.0f, 3.0f);
    g.setColour (juce::Colour (0x187a5428));
    g.drawEllipse (1056.0f, 524.0f, 88.0f, 84.0f, 6.0f);
    juce::ColourGradient thumb (juce::Colour (0x22503a20), 40.0f, 585.0f, juce::Colour (0x00503a20), 90.0f, 585.0f, true);
    g.setGradientFill (thumb);
    g.fillEllipse (-10.0f, 545.0f, 100.0f, 80.0f);

    // The page's printed border, faded.
    g.setColour (juce::Colour (0x38443b2c));
    g.drawRect (juce::Rectangle<float> (24.0f, 18.0f, (float) width - 48.0f, (float) height - 36.0f), 1.4f);
    g.drawRect (juce::Rectangle<float> (29.0f, 23.0f, (float) width - 58.0f, (float) height - 46.0f), 0.6f);

    // Torn edges: a few bites out of the border, darkened.
    for (int i = 0; i < 40; ++i)
    {
        const bool vertical = random.chance (0.4f);
        const float along = random.uniform();
        const float x = vertical ? (random.chance (0.5f) ? 0.0f : (float) width) : along * (float) width;
        const float y = vertical ? along * (float) height : (random.chance (0.5f) ? 0.0f : (float) height);
        const float s = random.range (1.5f, 4.5f);
        g.setColour (juce::Colour (0x28503a20));
        g.fillEllipse (x - s, y - s, 2 * s, 2 * s);
    }

    return ArtPixels::toRGB (paper);
}
}
