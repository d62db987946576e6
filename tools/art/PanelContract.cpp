/*
 * Compares pixels of a finished plate with the coordinates in the layout tables and puts
 * mismatches into words. The size is tested first, because the later checks read fixed panel
 * coordinates; after that the checks run one after another regardless of what the earlier ones
 * found, so a single call can report several faults. Frames and caption rows are judged by steps
 * between neighbouring pixels, the lever by exact equality, the jacks by counted hues and the
 * lamps by one sampled pixel each. The plate is only read.
 */
#include "PanelContract.h"

#include "editor/layout/PanelLayout.h"

#include <cmath>

using namespace PanelLayout;

namespace PanelContract
{
namespace
{
    // Largest gap in any one colour channel, from 0 to 255, with alpha left out. (10, 20, 30)
    // against (12, 50, 29) gives 30, so a change in a single channel counts in full.
    int difference (juce::Colour a, juce::Colour b)
    {
        return std::max ({ std::abs ((int) a.getRed() - (int) b.getRed()), std::abs ((int) a.getGreen() - (int) b.getGreen()),
                           std::abs ((int) a.getBlue() - (int) b.getBlue()) });
    }

    juce::String at (int x, int y) { return "(" + juce::String (x) + ", " + juce::String (y) + ")"; }

    /** Largest step between neighbouring pixels along a rectangle's one-pixel frame. */
    int roughestStep (const juce::Image& image, const Box& b, int& worstX, int& worstY)
    {
        // The four runs go clockwise one pixel outside the box, each starting beside the point
        // where the last one ended. Consecutive entries are therefore touching pixels, which the
        // loop below relies on; a 10 x 5 box gives 12 + 6 + 11 + 5 points.
        std::vector<juce::Point<int>> ring;
        for (int x = b.x - 1; x <= b.right(); ++x) ring.push_back ({ x, b.y - 1 });
        for (int y = b.y; y <= b.bottom(); ++y) ring.push_back ({ b.right(), y });
        for (int x = b.right() - 1; x >= b.x - 1; --x) ring.push_back ({ x, b.bottom() });
        for (int y = b.bottom() - 1; y >= b.y; --y) ring.push_back ({ b.x - 1, y });

        int worst = 0;
        for (size_t i = 1; i < ring.size(); ++i)
        {
            const int d = difference (image.getPixelAt (ring[i].x, ring[i].y), image.getPixelAt (ring[i - 1].x, ring[i - 1].y));
            // The position is written only when a step beats the worst so far, so on a uniform
            // frame the caller's values stay.
            if (d > worst)
            {
                worst = d;
                worstX = ring[i].x;
                worstY = ring[i].y;
            }
        }
        return worst;
    }

    bool inInputBand (juce::Colour c, bool eventInput)
    {
        // JUCE hue runs from 0 to 1. The printed collars, at 0.54 and 0.07, fall inside the two
        // bands, and the saturation floor drops greys.
        const float h = c.getHue(), s = c.getSaturation();
        return s >= 0.32f && ((h > 0.43f && h < 0.66f) || (eventInput && h > 0.03f && h < 0.17f));
    }
}

juce::StringArray breaches (const juce::Image& plate)
{
    juce::StringArray found;

    if (plate.getWidth() != panelWidth || plate.getHeight() != panelHeight)
    {
        found.add ("the plate is " + juce::String (plate.getWidth()) + " x " + juce::String (plate.getHeight()));
        return found;
    }

    // Grain moves a pixel by a few levels; a printed mark or an edge by many more.
    constexpr int plainStep = 18;

    for (auto& area : inpaintAreas)
    {
        int x = 0, y = 0;
        const int step = roughestStep (plate, area, x, y);
        if (step > plainStep)
            found.add ("in-painted area " + at (area.x, area.y) + " has a mark on its frame at " + at (x, y)
                       + " (step " + juce::String (step) + ")");
    }

    for (int row : { midiDroneCaptionBlend.y, midiDroneCaptionBlend.bottom() - 1 })
        for (int x = midiDroneCaptionBlend.x + 1; x < midiDroneCaptionBlend.right(); ++x)
            if (difference (plate.getPixelAt (x, row), plate.getPixelAt (x - 1, row)) > plainStep)
                found.add ("MIDI / DRONE caption row " + juce::String (row) + " is not plain at x " + juce::String (x));

    // The track piece the background copies over the lever must be the track itself.
    for (int y = randomTrack.y; y < randomTrack.bottom(); ++y)
        for (int x = randomLever.right(); x < randomTrack.right() + 14; ++x)
            if (plate.getPixelAt (x, y) != plate.getPixelAt (randomTrack.x, y))
            {
                found.add ("the lever track is not the same column for column at " + at (x, y));
                // Ends the outer loop too, so a shifted track adds one line instead of one per
                // pixel.
                y = randomTrack.bottom();
                break;
            }

    // Counts pixels that differ at all from the bare track at the same offset; 60 is about 15 % of
    // the 21 x 19 sprite.
    int leverPixels = 0;
    for (int y = randomLever.y; y < randomLever.bottom(); ++y)
        for (int x = randomLever.x; x < randomLever.right(); ++x)
            leverPixels += plate.getPixelAt (x, y) != plate.getPixelAt (randomTrack.x + (x - randomLever.x), y) ? 1 : 0;
    if (leverPixels < 60)
        found.add ("no lever is printed at " + at (randomLever.x, randomLever.y));

    // Input rings, found by hue within 17 px of each input's anchor.
    const auto jacks = layoutJacks();
    for (int row = 0; row < numJacks; ++row)
    {
        const auto& jack = jackTable[row];
        if (jack.isOutput)
            continue;

        const bool event = isEventInputNumber (jack.number);
        const int cx = jacks[(size_t) row].x + jacks[(size_t) row].width / 2, cy = jacks[(size_t) row].y + jackAnchorDrop;
        int ring = 0, bluish = 0;
        for (int dy = -17; dy <= 17; ++dy)
            for (int dx = -17; dx <= 17; ++dx)
                if (dx * dx + dy * dy <= 289)
                {
                    const auto c = plate.getPixelAt (cx + dx, cy + dy);
                    // At an event input both bands count towards the ring, so a blue collar would
                    // pass that test; the separate bluish count catches it.
                    ring += inInputBand (c, event) ? 1 : 0;
                    bluish += inInputBand (c, false) ? 1 : 0;
                }

        if (ring < 120)
            found.add (juce::String ("input jack ") + jack.label + " (" + juce::String (jack.number) + ") has no ring the background can find");
        if (event && bluish > 10)
            found.add (juce::String ("event input ") + jack.label + " has a bluish ring; event inputs are orange");
    }

    // The lamp sprites: an amber lens, lit and dark.
    const auto lit = plate.getPixelAt (litLampSprite.centreX(), litLampSprite.centreY() + 2);
    const auto dark = plate.getPixelAt (darkLampSprite.centreX(), darkLampSprite.centreY() + 2);
    if (! (lit.getBrightness() > 0.8f && lit.getHue() > 0.04f && lit.getHue() < 0.16f))
        found.add ("the lit lamp sprite at " + at (litLampSprite.x, litLampSprite.y) + " is not a lit amber lens");
    // The dark lens must also be under half as bright as the lit one: with a lit value of 0.84 the
    // limit is 0.42, not 0.45.
    if (! (dark.getBrightness() < 0.45f && dark.getBrightness() < lit.getBrightness() * 0.5f))
        found.add ("the dark lamp sprite at " + at (darkLampSprite.x, darkLampSprite.y) + " is not a dark lens");

    return found;
}
}
