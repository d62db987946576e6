/*
 * Builds the picture of a dark metal plate in passes over one image: a gradient base, paint
 * texture, bevel, sunk bays, knob seats, screws and stamp, then scratches, dust, edge chips, light
 * and grain. Each pass works on what the earlier ones left, so the order decides what covers or
 * shades what. Positions are written out by hand in the overlay's coordinates, so drawnAreas, the
 * bays and the seats have to be changed together. Scratches and dust ask isDrawnOver before they
 * mark a spot.
 */
#include "SequencerPlateArt.h"

#include "ArtFonts.h"
#include "ArtPixels.h"
#include "ArtRandom.h"
#include "ArtShapes.h"

#include <cmath>

namespace SequencerPlateArt
{
namespace
{
    constexpr int width = 1170, height = 615;

    // Where the overlay draws (its own coordinates): nothing printed may cross these.
    const juce::Rectangle<float> drawnAreas[] = {
        { 74, 55, 85, 81 }, { 190, 55, 85, 81 }, { 306, 55, 85, 81 }, { 867, 63, 91, 72 },       // knobs
        { 422, 64, 442, 86 },                                                                      // transport keys and labels
        { 1010, 66, 116, 36 }, { 946, 61, 60, 60 },                                                // close, run lamp
        { 60, 136, 350, 25 }, { 858, 136, 112, 25 },                                               // captions
        { 96, 178, 505, 27 }, { 96, 366, 505, 27 },                                                // row captions
        { 74, 556, 1046, 30 },                                                                     // bottom captions
    };

    // Rectangles are tested with 4 px added all round, so the knob at 74, 55, sized 85 by 81,
    // keeps x 70 to 163 clear. The three grooves are horizontal lines, kept clear for 5 px to
    // either side of groove + 1: y 161 to 171 for the one at 165.
    bool isDrawnOver (float x, float y)
    {
        for (auto& r : drawnAreas)
            if (r.expanded (4.0f).contains (x, y))
                return true;

        for (float groove : { 165.0f, 356.0f, 548.0f })
            if (std::abs (y - groove - 1.0f) < 5.0f && x > 55.0f && x < 1134.0f)
                return true;

        return false;
    }
}

juce::Image render()
{
    juce::Image plate (juce::Image::ARGB, width, height, true);
    const juce::Rectangle<float> all (0.0f, 0.0f, (float) width, (float) height);

    {
        juce::Graphics g (plate);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff39433b), 0.0f, 0.0f, juce::Colour (0xff222923), (float) width, (float) height, false));
        g.fillAll();
    }

    // Cast and stoved: orange peel, clouds, grime towards the foot, a rubbed sheen
    // where hands work the keys.
    ArtPixels::forEachPixel (plate, plate.getBounds(), [] (int x, int y, juce::PixelARGB& p)
    {
        const float peel = (ArtNoise::value ((float) x / 2.2f, (float) y / 2.2f, 301u) - 0.5f) * 5.0f;
        const float cloud = (ArtNoise::fractal ((float) x, (float) y, 110.0f, 4, 302u) - 0.5f) * 16.0f;
        const float foot = (float) y / (float) height;
        const float grime = -10.0f * foot * foot * ArtNoise::fractal ((float) x, (float) y, 30.0f, 3, 303u);
        // The sheen is a horizontal band, strongest at y 300 and down to 0.37 of that 120 px above
        // and below.
        const float rubbed = 5.0f * std::exp (-std::pow (((float) y - 300.0f) / 120.0f, 2.0f)) * ArtNoise::fractal ((float) x, (float) y, 40.0f, 2, 304u);
        const float d = peel + cloud + grime + rubbed;
        auto add = [&] (juce::uint8 c) { return (juce::uint8) std::clamp ((int) std::lround (c + d), 0, 255); };
        p.setARGB (255, add (p.getRed()), add (p.getGreen()), add (p.getBlue()));
    });

    {
        juce::Graphics g (plate);

        // Bevelled edge of the plate.
        g.setColour (juce::Colour (0x60e8e0c8));
        g.drawRect (all.reduced (1.0f), 1.2f);
        // The gradient is transparent until 200 px left of and 150 px above the lower right
        // corner, so the light line just drawn stays bright at the upper left and turns to shadow
        // near that corner.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), (float) width - 200.0f, (float) height - 150.0f,
                                                 juce::Colour (0xb0000000), (float) width, (float) height, false));
        g.drawRect (all.reduced (1.0f), 2.0f);
        g.setColour (juce::Colour (0xff0b0d0a));
        g.drawRect (all, 1.0f);

        // Sunk bays: the transport keys, the two rows of steps.
        ArtShapes::recess (g, { 424.0f, 66.0f, 438.0f, 82.0f }, 5.0f, juce::Colour (0xff1a1f1b), 2.5f);
        for (float top : { 206.0f, 392.0f })
            ArtShapes::recess (g, { 70.0f, top, 1036.0f, 146.0f }, 6.0f, juce::Colour (0xff262d27), 3.0f);

        // Seats of the knobs, just inside their dots.
        auto seat = [&] (juce::Point<float> c, float r)
        {
            g.setColour (juce::Colour (0x70000000));
            // The dark ellipse sticks out 1 px on the left, 2 on the right and 3 below, and not at
            // all on top, so the seat looks lit from above.
            g.fillEllipse (c.x - r - 1.0f, c.y - r, 2 * r + 3.0f, 2 * r + 3.0f);
            g.setColour (juce::Colour (0xff1b201c));
            g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
        };
        // The offsets lead to the middle of the matching box in drawnAreas: 74 + 85 / 2 = 116.5
        // and 55 + 81 / 2 = 95.5.
        seat ({ 74 + 42.5f, 55 + 40.5f }, 28.0f);
        seat ({ 190 + 42.5f, 55 + 40.5f }, 28.0f);
        seat ({ 306 + 42.5f, 55 + 40.5f }, 28.0f);
        seat ({ 867 + 45.5f, 63 + 36.0f }, 25.0f);
        // Eight seats to a row, 129 px apart. The first is centred at x 99 + 36.5 = 135.5, and the
        // rows at y 312 and 498, each 106 px below the top of its bay.
        for (int i = 0; i < 16; ++i)
            seat ({ 99.0f + (float) (i % 8) * 129.0f + 36.5f, (i < 8 ? 276.0f : 462.0f) + 36.0f }, 25.0f);

        // Screws and the plate's stamp, dark so it stays behind the printed captions.
        ArtRandom random (31);
        for (auto c : { juce::Point<float> (22, 22), juce::Point<float> (1148, 22), juce::Point<float> (22, 593), juce::Point<float> (1148, 593),
                        juce::Point<float> (585, 22), juce::Point<float> (585, 593) })
            ArtShapes::screw (g, c, 6.0f, random.range (0.0f, 3.0f));

        // The stamp is printed twice, dark and then faint and light 0.8 px down and to the right,
        // which leaves a dark edge and makes the letters look pressed in. Both calls need the same
        // text and font to line up.
        g.setColour (juce::Colour (0x90101410));
        ArtFonts::drawFitted (g, juce::String (juce::CharPointer_UTF8 ("\xd0\xa1\xd0\x95\xd0\x9a\xd0\x92\xd0\x95\xd0\x9d\xd0\xa1\xd0\x9e\xd0\xa0  \xc2\xb7  16 \xd0\xa8\xd0\x90\xd0\x93\xd0\x9e\xd0\x92")),
                              { 62.0f, 14.0f, 400.0f, 18.0f }, ArtFonts::condensed (17.0f, true, 0.95f, 0.2f), juce::Justification::centredLeft);
        g.setColour (juce::Colour (0x40f0e6cc));
        ArtFonts::drawFitted (g, juce::String (juce::CharPointer_UTF8 ("\xd0\xa1\xd0\x95\xd0\x9a\xd0\x92\xd0\x95\xd0\x9d\xd0\xa1\xd0\x9e\xd0\xa0  \xc2\xb7  16 \xd0\xa8\xd0\x90\xd0\x93\xd0\x9e\xd0\x92")),
                              { 62.8f, 14.8f, 400.0f, 18.0f }, ArtFonts::condensed (17.0f, true, 0.95f, 0.2f), juce::Justification::centredLeft);

        // Wear: chips at the edges, scratches and dust away from what the overlay draws.
        for (int i = 0; i < 220; ++i)
        {
            const float x = random.uniform() * (float) width, y = random.uniform() * (float) height;
            const float a = random.range (0.0f, juce::MathConstants<float>::pi);
            const float len = 3.0f + 60.0f * random.uniform() * random.uniform();
            const float x2 = x + std::cos (a) * len, y2 = y + std::sin (a) * len;
            // Start, end and middle are tested. A rejected scratch isn't tried again, so 220 is an
            // upper limit.
            if (isDrawnOver (x, y) || isDrawnOver (x2, y2) || isDrawnOver ((x + x2) * 0.5f, (y + y2) * 0.5f))
                continue;
            g.setColour (juce::Colour (0xffe0d8c0).withAlpha (random.range (0.04f, 0.14f)));
            g.drawLine (x, y, x2, y2, random.range (0.35f, 0.7f));
        }

        for (int i = 0; i < 900; ++i)
        {
            const float x = random.uniform() * (float) width, y = random.uniform() * (float) height;
            if (isDrawnOver (x, y))
                continue;
            const float s = random.range (0.4f, 1.5f);
            g.setColour (random.chance (0.8f) ? juce::Colour (0xffd0c8b0).withAlpha (random.range (0.08f, 0.3f))
                                              : juce::Colour (0xff7a4a22).withAlpha (random.range (0.2f, 0.5f)));
            g.fillEllipse (x, y, s, s);
        }
    }

    // Chips come after the bevel and outline so that they break those lines as well. They need no
    // check against drawnAreas: they stay within the outer 11 px, while the closest of those boxes
    // ends 29 px from the foot.
    ArtPixels::forEachPixel (plate, plate.getBounds(), [] (int x, int y, juce::PixelARGB& p)
    {
        const int d = std::min (std::min (x, width - 1 - x), std::min (y, height - 1 - y));
        if (d > 10)
            return;
        const float n = ArtNoise::fractal ((float) x, (float) y, 6.0f, 4, 305u);
        // The bar falls from about 0.84 inland to 0.44 on the outermost pixel. Noise of 0.54 there
        // is 0.1 over it and gets the full cover of 0.9, while at 5 px, where the bar is 0.78, the
        // same noise leaves the paint whole.
        const float over = n - (0.84f - 0.4f * std::exp (-(float) d / 2.6f));
        if (over <= 0.0f)
            return;
        const float k = std::clamp (over * 9.0f, 0.0f, 0.9f);
        auto mix = [&] (juce::uint8 c, float m) { return (juce::uint8) std::clamp ((int) std::lround (c + (m - c) * k), 0, 255); };
        p.setARGB (255, mix (p.getRed(), 150.0f), mix (p.getGreen(), 148.0f), mix (p.getBlue(), 138.0f));
    });

    ArtPixels::applyLight (plate, [] (int x, int y)
    {
        const float u = (float) x / (float) width, v = (float) y / (float) height;
        const float du = u - 0.45f, dv = v - 0.4f;
        // Gives about 1.0 at the upper left corner and 0.83 at the lower right. Scratches, dust
        // and chips are already in place, so they are shaded along with the plate.
        return 1.06f - 0.1f * (0.5f * u + 0.7f * v) - 0.16f * (du * du + dv * dv);
    });
    ArtPixels::addGrain (plate, plate.getBounds(), 3.0f, 2.5f, 50.0f, 306u);

    return ArtPixels::toRGB (plate);
}
}
