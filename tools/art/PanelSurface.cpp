/*
 * Paints the body of the panel picture in three stages: drawChassis lays the base and its rim,
 * drawSectionPlates sets the enamel plates listed by sections() on it, and finishSurface adds
 * light, grain, dust and scratches over the whole. Each stage works on the pixels left by the one
 * before, so they have to run in that order, with g drawing into the same image that is passed as
 * plate. Chips, dust, fibres and scratches consult isKeptPlain before they mark a spot. The
 * randomness starts from fixed seeds, so adding a draw or a section alters the wear that follows
 * it.
 */
#include "PanelParts.h"

#include "ArtPixels.h"
#include "ArtRandom.h"
#include "ArtShapes.h"

#include <cmath>
#include <vector>

using namespace PanelLayout;

namespace PanelParts
{
// Built on the first call and handed out by reference, so callers share one copy. The order
// matters to drawSectionPlates, which derives a plate's seed from its position: entry 0 gets 100,
// entry 2 gets 134, so an entry inserted in the middle gives the later plates new wear.
const std::vector<Section>& sections()
{
    static const std::vector<Section> list {
        { "",                "",   { 10, 8, 1179, 294 } },
        { "CORE",            "01", { 10, 308, 320, 318 } },
        { "STRUCTURE",       "02", { 336, 308, 290, 318 } },
        { "PRESSURE",        "03", { 632, 308, 262, 318 } },
        { "CHAMBER",         "04", { 900, 308, 289, 318 } },
        { "DETECTOR",        "05", { 10, 632, 316, 434 } },
        { "ENVELOPES A / B", "06", { 332, 632, 304, 434 } },
        { "LFO / RANDOM",    "07", { 642, 632, 258, 434 } },
        { "ARCHIVE",         "08", { 906, 632, 283, 434 } },
        { "INSTABILITY",     "09", { 10, 1072, 322, 232 } },
        { "PERFORMANCE",     "10", { 338, 1072, 500, 232 } },
        { "MASTER OUTPUT",   "11", { 844, 1072, 345, 232 } },
    };
    return list;
}

namespace
{
    /** Places that the background rewrites from their surroundings: no dust,
        scratch or chip may land on them or their frames. */
    bool isKeptPlain (int x, int y)
    {
        auto near = [x, y] (const Box& b, int margin)
        {
            // With the margin added, left and top edges count as inside, right and bottom as
            // outside: a box from 100 to 110 with margin 3 covers 97 to 112.
            return x >= b.x - margin && x < b.right() + margin && y >= b.y - margin && y < b.bottom() + margin;
        };

        for (auto& area : inpaintAreas)
            if (near (area, 3))
                return true;

        if (near (midiDroneCaptionBlend, 3) || near (statusStrip, 2) || near (randomTrack, 4) || near (randomLever, 4))
            return true;

        // The needle's printed rest, which the background blends away row by row.
        if (y >= 240 && y <= 278)
        {
            // The band leans to the right as it goes down: its middle is x 87 at y 244 and x 110
            // at y 278, and it reaches 8 px to either side.
            const int d = (int) std::lround ((y - 244) * 0.68 + 87);
            if (x >= d - 8 && x <= d + 8)
                return true;
        }

        return false;
    }

    /** Paint chipped and rubbed through to the metal along a plate's edges:
        worn in stretches, not evenly, with a dark lip where the paint broke. */
    void wearEdges (juce::Image& image, const Box& b, uint32_t seed)
    {
        ArtPixels::forEachPixel (image, b.toRectangle(), [&] (int x, int y, juce::PixelARGB& p)
        {
            // Distance to the nearest edge, 0 on the outermost pixels. Beyond 12 px the
            // exponential below has all but died out, so the noise isn't computed there.
            const int d = std::min (std::min (x - b.x, b.right() - 1 - x), std::min (y - b.y, b.bottom() - 1 - y));
            if (d > 12 || isKeptPlain (x, y))
                return;

            const float stretch = ArtNoise::fractal ((float) x, (float) y, 60.0f, 2, seed + 2u);
            const float n = ArtNoise::fractal ((float) x, (float) y, 6.0f, 4, seed);
            // The lower the threshold, the more paint is lost: with stretch at 0.5 it is 0.44 on
            // the edge and about 0.86 at 12 px. A stretch of 0.9 lowers it by a further 0.09,
            // which gathers the chips into worn runs.
            const float threshold = 0.86f - 0.42f * std::exp (-(float) d / 2.6f) - 0.22f * (stretch - 0.5f);
            const float over = n - threshold;

            // Noise up to 0.03 short of the threshold still goes on, to become the dark lip;
            // anything lower keeps its paint.
            if (over < -0.03f)
                return;

            juce::uint8 r = p.getRed(), g = p.getGreen(), bl = p.getBlue();
            if (over < 0.0f)
            {
                // The broken edge of the paint around a chip.
                const float k = 0.75f;
                r = (juce::uint8) (r * k); g = (juce::uint8) (g * k); bl = (juce::uint8) (bl * k);
            }
            else
            {
                const auto metal = ArtShapes::Colours::bareMetal;
                const float k = std::clamp (over * 9.0f, 0.0f, 0.9f);
                const float shade = 0.8f + 0.4f * ArtNoise::value ((float) x * 0.7f, (float) y * 0.7f, seed + 5u);
                auto mix = [&] (juce::uint8 c, juce::uint8 m) { return (juce::uint8) std::clamp ((int) std::lround (c + (m * shade - c) * k), 0, 255); };
                r = mix (r, metal.getRed()); g = mix (g, metal.getGreen()); bl = mix (bl, metal.getBlue());
            }
            p.setARGB (255, r, g, bl);
        });
    }

    /** Fine orange-peel texture of stoved enamel, clouds of uneven gloss, grime
        settled towards the plate's foot, and the paint polished lighter where
        fingers reach for the knobs. */
    void enamelTexture (juce::Image& image, const Box& b, uint32_t seed)
    {
        std::vector<juce::Point<float>> knobs;
        for (int row = 0; row < numParameterRows; ++row)
            knobs.push_back (knobCentre (knobSlotTable[row]));
        for (auto& s : selectorSlotTable)
            knobs.push_back (knobCentre (s.box));

        ArtPixels::forEachPixel (image, b.toRectangle(), [&] (int x, int y, juce::PixelARGB& p)
        {
            const float peel = (ArtNoise::value ((float) x / 2.3f, (float) y / 2.3f, seed) - 0.5f) * 5.0f;
            const float cloud = (ArtNoise::fractal ((float) x, (float) y, 90.0f, 4, seed + 9u) - 0.5f) * 12.0f;
            const float foot = (float) (y - b.y) / (float) b.height;
            // Grime follows the square of the height fraction, so halfway down it has a quarter of
            // its strength at the foot.
            const float grime = -9.0f * foot * foot * ArtNoise::fractal ((float) x, (float) y, 25.0f, 3, seed + 13u);

            float polish = 0.0f;
            for (auto& k : knobs)
            {
                const float dx = (float) x - k.x, dy = (float) y - k.y;
                const float d2 = dx * dx + dy * dy;
                // Past 50 px the ring has faded to under 0.02, since exp (-(14 / 7)^2) is 0.018,
                // so farther knobs are skipped before the square root.
                if (d2 < 2500.0f)
                {
                    const float r = std::sqrt (d2);
                    // A ring, not a disc: it peaks 36 px from the knob's centre. Taking the
                    // maximum keeps the shine from adding up where the rings of two knobs overlap.
                    polish = std::max (polish, std::exp (-std::pow ((r - 36.0f) / 7.0f, 2.0f)));
                }
            }
            polish *= 5.0f * ArtNoise::fractal ((float) x, (float) y, 8.0f, 2, seed + 21u);

            const float d = peel + cloud + grime + polish;
            auto add = [&] (juce::uint8 c) { return (juce::uint8) std::clamp ((int) std::lround (c + d), 0, 255); };
            p.setARGB (p.getAlpha(), add (p.getRed()), add (p.getGreen()), add (p.getBlue()));
        });
    }
}

void drawChassis (juce::Graphics& g, juce::Image& plate)
{
    g.fillAll (ArtShapes::Colours::chassis);
    ArtPixels::addGrain (plate, plate.getBounds(), 5.0f, 4.0f, 30.0f, 11u);

    // The frame's rim: a lit top edge and a shaded foot.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x30ffffff), 0.0f, 0.0f, juce::Colour (0x00ffffff), 0.0f, 8.0f, false));
    g.fillRect (0, 0, panelWidth, 8);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), 0.0f, (float) panelHeight - 10.0f,
                                             juce::Colour (0x90000000), 0.0f, (float) panelHeight, false));
    g.fillRect (0, panelHeight - 10, panelWidth, 10);
}

void drawSectionPlates (juce::Graphics& g, juce::Image& plate)
{
    // Adding 17 per plate keeps the noise layers of different plates apart: within a plate they
    // use the offsets 0, 1, 3, 6, 9, 13 and 21, and no two of these differ by 17.
    uint32_t seed = 100;

    for (auto& section : sections())
    {
        const auto r = toRect (section.plate);
        ArtRandom random (seed);
        const auto base = ArtShapes::Colours::enamel.withMultipliedBrightness (random.range (0.94f, 1.06f));
        ArtShapes::plate (g, r, 5.0f, base);
        // Texture first, then wear, so the bare metal isn't tinted by the enamel's clouds and
        // grime. The screws go on last and cover both.
        enamelTexture (plate, section.plate, seed);
        wearEdges (plate, section.plate, seed + 1u);

        const float inset = 9.0f;
        const juce::Point<float> corners[] = { { r.getX() + inset, r.getY() + inset }, { r.getRight() - inset, r.getY() + inset },
                                               { r.getX() + inset, r.getBottom() - inset }, { r.getRight() - inset, r.getBottom() - inset } };
        for (auto& c : corners)
            ArtShapes::screw (g, c, 4.2f, random.range (0.0f, juce::MathConstants<float>::pi));

        seed += 17;
    }
}

// Light and grain go on first, so the dust and scratches drawn afterwards keep the brightness they
// are given here.
void finishSurface (juce::Image& plate)
{
    // Studio light: a key light from the upper left, a soft box reflection across
    // the middle, and the lens's falloff towards the corners.
    ArtPixels::applyLight (plate, [] (int x, int y)
    {
        const float u = (float) x / (float) panelWidth, v = (float) y / (float) panelHeight;
        const float key = 1.06f - 0.12f * (0.55f * u + 0.8f * v);
        const float band = 0.035f * std::exp (-std::pow ((u * 0.7f + v * 0.7f - 0.62f) / 0.22f, 2.0f));
        const float du = u - 0.48f, dv = v - 0.45f;
        const float vignette = 0.10f * (du * du + dv * dv) * 2.4f;
        // Comes to about 1.02 near the middle and 0.76 in the lower right corner, where the key
        // light is weakest and the falloff strongest.
        return key + band - vignette;
    });

    ArtPixels::addGrain (plate, plate.getBounds(), 3.0f, 2.5f, 60.0f, 7u);

    juce::Graphics g (plate);
    ArtRandom random (2026);

    // Dust and fibres.
    for (int i = 0; i < 1400; ++i)
    {
        const float x = random.uniform() * panelWidth, y = random.uniform() * panelHeight;
        // A rejected speck is dropped, not moved, so 1400 is an upper limit. It also uses fewer
        // random draws, so changing a kept area alters the dust, fibres and scratches that come
        // after.
        if (isKeptPlain ((int) x, (int) y))
            continue;

        const float s = random.range (0.35f, 1.4f);
        g.setColour (juce::Colour (0xffd8d2bf).withAlpha (random.range (0.08f, 0.32f)));
        g.fillEllipse (x, y, s, s * random.range (0.6f, 1.0f));
    }

    for (int i = 0; i < 40; ++i)
    {
        const float x = random.uniform() * panelWidth, y = random.uniform() * panelHeight;
        if (isKeptPlain ((int) x, (int) y))
            continue;

        juce::Path fibre;
        fibre.startNewSubPath (x, y);
        fibre.cubicTo (x + random.range (-8.0f, 8.0f), y + random.range (-8.0f, 8.0f),
                       x + random.range (-10.0f, 10.0f), y + random.range (-10.0f, 10.0f),
                       x + random.range (-14.0f, 14.0f), y + random.range (-14.0f, 14.0f));
        if (isKeptPlain ((int) fibre.getBounds().getCentreX(), (int) fibre.getBounds().getCentreY()))
            continue;
        g.setColour (juce::Colour (0xffcfc8b4).withAlpha (random.range (0.10f, 0.22f)));
        g.strokePath (fibre, juce::PathStrokeType (0.45f));
    }

    // Hairline scratches in the enamel and the glass.
    for (int i = 0; i < 260; ++i)
    {
        const float x = random.uniform() * panelWidth, y = random.uniform() * panelHeight;
        const float a = random.range (0.0f, juce::MathConstants<float>::pi);
        // The product of two uniform draws favours short scratches: lengths run from 4 to 54 px,
        // with a mean of about 16.
        const float len = 4.0f + 50.0f * random.uniform() * random.uniform();
        const float x2 = x + std::cos (a) * len, y2 = y + std::sin (a) * len;
        bool clear = true;
        // Samples the line in steps of a twentieth, at most 2.7 px apart on the longest scratch,
        // and stops at the first kept spot.
        for (float t = 0.0f; t <= 1.0f && clear; t += 0.05f)
            clear = ! isKeptPlain ((int) (x + (x2 - x) * t), (int) (y + (y2 - y) * t));
        if (! clear)
            continue;

        g.setColour (juce::Colour (0xffe6e0cc).withAlpha (random.range (0.05f, 0.17f)));
        g.drawLine (x, y, x2, y2, random.range (0.35f, 0.7f));
    }
}
}
