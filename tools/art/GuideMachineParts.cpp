/*
 * Draws two broken pieces of a machine's front panel as 900 by 370 images that start out
 * transparent. Both pictures take the same path: tilt the Graphics about the image centre, build a
 * jagged outline, fill it, clip to it and place the parts on it, then drop the clip and add grain
 * to the finished pixels. Coordinates are laid out as if the panel were level. The outline comes
 * from a seeded generator, so each run gives the same break.
 */
#include "GuidePictures.h"

#include "ArtFonts.h"
#include "ArtPixels.h"
#include "ArtRandom.h"
#include "ArtShapes.h"

#include <cmath>

namespace GuidePictures
{
namespace
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;

    /** A fragment of enamel plate with a broken, jagged outline. */
    juce::Path brokenPlate (juce::Rectangle<float> r, ArtRandom& random, bool breakRight, bool breakBottom)
    {
        // Goes clockwise from the top left. The points stay inside r, and the top left and bottom
        // left corners are kept whatever breaks.
        juce::Path p;
        p.startNewSubPath (r.getTopLeft());
        if (breakRight)
        {
            p.lineTo (r.getRight() - 40.0f, r.getY());
            // Each tooth takes one draw for its depth and then one for the step down. The bottom
            // edge uses the same generator afterwards, so a change here reshapes that edge too.
            for (float y = r.getY(); y < r.getBottom(); y += random.range (10.0f, 26.0f))
                p.lineTo (r.getRight() - random.range (0.0f, 46.0f), y);
        }
        else
        {
            p.lineTo (r.getTopRight());
        }
        p.lineTo (r.getRight() - (breakRight ? 20.0f : 0.0f), r.getBottom());
        // Runs right to left to carry on from the corner just placed, and stops 20 short of the
        // left side: for an edge from 120 to 760, x starts at 730 and stays above 140.
        if (breakBottom)
            for (float x = r.getRight() - 30.0f; x > r.getX() + 20.0f; x -= random.range (12.0f, 30.0f))
                p.lineTo (x, r.getBottom() - random.range (0.0f, 12.0f));
        p.lineTo (r.getBottomLeft());
        p.closeSubPath();
        return p;
    }

    void enamelFill (juce::Graphics& g, const juce::Path& outline)
    {
        // Must run before the caller clips to the outline: the shadow and the outer half of the
        // metal stroke lie outside it and would be cut off.
        const auto b = outline.getBounds();
        ArtPixels::drawSoftShadow (g, outline, { 8.0f, 12.0f }, 16.0f, juce::Colours::black.withAlpha (0.6f));
        g.setGradientFill (juce::ColourGradient (ArtShapes::Colours::enamel.brighter (0.15f), b.getX(), b.getY(),
                                                 ArtShapes::Colours::enamel.darker (0.3f), b.getRight(), b.getBottom(), false));
        g.fillPath (outline);
        // The break shows bright metal along the edge.
        g.setColour (ArtShapes::Colours::bareMetal.withAlpha (0.8f));
        g.strokePath (outline, juce::PathStrokeType (2.2f));
        g.setColour (juce::Colour (0x90000000));
        g.strokePath (outline, juce::PathStrokeType (0.8f), juce::AffineTransform::translation (1.0f, 1.5f));
    }

    void knob (juce::Graphics& g, juce::Point<float> c, float r, float angle)
    {
        g.setColour (juce::Colour (0x90000000));
        g.fillEllipse (c.x - r - 2.0f, c.y - r + 3.0f, 2 * r + 8.0f, 2 * r + 8.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff68695a), c.x - r, c.y - r, juce::Colour (0xff161910), c.x + r, c.y + r, false));
        g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4c493b), c.x - r, c.y - r, juce::Colour (0xff050702), c.x + r, c.y + r, false));
        g.fillEllipse (c.x - 0.88f * r, c.y - 0.88f * r, 1.76f * r, 1.76f * r);
        for (int i = 0; i < 48; ++i)
        {
            const float a = twoPi * (float) i / 48.0f;
            // The cosine moves the alpha between 0.08 and 0.32, with the peak at a = -0.8, the
            // upper left.
            g.setColour (juce::Colour (0xffa5a28a).withAlpha ((std::cos (a + 0.8f) + 1.0f) * 0.12f + 0.08f));
            g.drawLine (c.x + std::sin (a) * 0.72f * r, c.y - std::cos (a) * 0.72f * r, c.x + std::sin (a) * 0.86f * r, c.y - std::cos (a) * 0.86f * r, 1.4f);
        }
        const float cap = 0.62f * r;
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe8d7b5), c.x - 0.55f * cap, c.y - 0.7f * cap, juce::Colour (0xff978264), c.x + 0.55f * cap, c.y + 0.75f * cap, false));
        g.fillEllipse (c.x - cap, c.y - cap, 2 * cap, 2 * cap);
        for (int i = 0; i < 90; ++i)
        {
            const float a = twoPi * (float) i / 90.0f;
            g.setColour ((i % 3 == 0 ? juce::Colours::black : juce::Colours::white).withAlpha (0.06f));
            g.drawLine (c.x, c.y, c.x + std::sin (a) * cap, c.y - std::cos (a) * cap, 0.6f);
        }
        g.setColour (juce::Colour (0xffeae5d1));
        // The angle is in radians clockwise from straight up. The mark runs from 0.7 r to 0.9 r,
        // outside the cap's 0.62 r, so it shows against the dark skirt.
        g.drawLine (c.x + std::sin (angle) * 0.7f * r, c.y - std::cos (angle) * 0.7f * r, c.x + std::sin (angle) * 0.9f * r, c.y - std::cos (angle) * 0.9f * r, 3.0f);
    }
}

juce::Image relic()
{
    juce::Image image (juce::Image::ARGB, 900, 370, true);
    juce::Graphics g (image);
    ArtRandom random (601);

    g.addTransform (juce::AffineTransform::rotation (juce::degreesToRadians (-5.0f), 450.0f, 185.0f));
    const auto outline = brokenPlate ({ 120.0f, 40.0f, 640.0f, 290.0f }, random, true, true);
    enamelFill (g, outline);

    g.saveState();
    g.reduceClipRegion (outline);
    g.setColour (ArtShapes::Colours::print);
    ArtFonts::drawFitted (g, "CORE", { 150.0f, 62.0f, 120.0f, 24.0f }, ArtFonts::condensed (30.0f, true, 0.92f, 0.16f), juce::Justification::centredLeft);
    g.fillRect (250.0f, 73.0f, 380.0f, 2.0f);
    ArtFonts::drawFitted (g, "TUNE", { 190.0f, 105.0f, 100.0f, 16.0f }, ArtFonts::condensed (21.0f, true, 0.86f, 0.05f), juce::Justification::centred);
    ArtFonts::drawFitted (g, "SHAPE", { 330.0f, 105.0f, 100.0f, 16.0f }, ArtFonts::condensed (21.0f, true, 0.86f, 0.05f), juce::Justification::centred);

    for (int i = 0; i <= 8; ++i)
        for (float cx : { 240.0f, 380.0f })
        {
            // Nine ticks over 270 degrees: i = 0 gives 1.25 pi, lower left; i = 4 gives 2 pi,
            // straight up; i = 8 gives 2.75 pi, lower right.
            const float a = (1.25f + 1.5f * (float) i / 8.0f) * juce::MathConstants<float>::pi;
            g.setColour (ArtShapes::Colours::print);
            g.drawLine (cx + std::sin (a) * 56.0f, 185.0f - std::cos (a) * 56.0f, cx + std::sin (a) * 63.0f, 185.0f - std::cos (a) * 63.0f, 2.0f);
        }
    knob (g, { 240.0f, 185.0f }, 48.0f, 5.2f);
    knob (g, { 380.0f, 185.0f }, 48.0f, 3.5f);

    const char* labels[] = { "PITCH", "SHAPE", "FM" };
    for (int i = 0; i < 3; ++i)
    {
        const juce::Point<float> c (200.0f + 90.0f * (float) i, 276.0f);
        g.saveState();
        // The socket has fixed sizes, so it is scaled about its own centre, which stays put; its
        // collar radius grows from 11 to 17.6. The restore below ends the scaling before the
        // label, whose offset of 22 is in unscaled units.
        g.addTransform (juce::AffineTransform::scale (1.6f, 1.6f, c.x, c.y));
        ArtShapes::jackSocket (g, c, false, juce::Colour (0xffa45038));
        g.restoreState();
        g.setColour (ArtShapes::Colours::print);
        ArtFonts::drawFitted (g, labels[i], { c.x - 40.0f, c.y + 22.0f, 80.0f, 12.0f }, ArtFonts::condensed (17.0f, true, 0.84f, 0.02f), juce::Justification::centred);
    }

    ArtShapes::lampLens (g, { 530.0f, 140.0f }, 14.0f, true, 19.0f);
    g.setColour (ArtShapes::Colours::print);
    ArtFonts::drawFitted (g, "POWER", { 560.0f, 133.0f, 90.0f, 14.0f }, ArtFonts::condensed (19.0f, true, 0.9f, 0.08f), juce::Justification::centredLeft);
    ArtShapes::screw (g, { 145.0f, 60.0f }, 8.0f, 0.7f);
    ArtShapes::screw (g, { 145.0f, 305.0f }, 8.0f, 2.1f);
    g.restoreState();

    // Works on the image itself, so the grain is neither tilted nor clipped.
    ArtPixels::addGrain (image, image.getBounds(), 6.0f, 8.0f, 40.0f, 602u);
    return image;
}

juce::Image sequencerRelic()
{
    juce::Image image (juce::Image::ARGB, 900, 370, true);
    juce::Graphics g (image);
    ArtRandom random (701);

    g.addTransform (juce::AffineTransform::rotation (juce::degreesToRadians (3.0f), 450.0f, 185.0f));
    const auto outline = brokenPlate ({ 40.0f, 70.0f, 830.0f, 220.0f }, random, true, false);
    enamelFill (g, outline);

    g.saveState();
    g.reduceClipRegion (outline);
    g.setColour (juce::Colour (0xffe3d9b8));
    // CharPointer_UTF8 tells JUCE how to read the bytes. The literal is split before the final 8
    // because 8 is a hex digit and would otherwise join the escape in front of it.
    ArtFonts::drawFitted (g, juce::String (juce::CharPointer_UTF8 ("\xd0\xa0\xd0\xaf\xd0\x94 \xd0\x90  \xc2\xb7  \xd0\xa8\xd0\x90\xd0\x93\xd0\x98 1\xe2\x80\x93" "8")),
                          { 70.0f, 86.0f, 400.0f, 18.0f }, ArtFonts::condensed (22.0f, true, 0.95f, 0.1f), juce::Justification::centredLeft);

    for (int i = 0; i < 8; ++i)
    {
        // Keys sit 100 apart and are 88 wide, which leaves gaps of 12. The last one ends at 852,
        // while the teeth of the break can cut in as far as 824, so the clip may trim it.
        const juce::Rectangle<float> key (64.0f + (float) i * 100.0f, 130.0f, 88.0f, 110.0f);
        const bool pressed = i == 2 || i == 5;
        // A seed per key, 710 to 717, gives each its own scatter of specks.
        ArtShapes::keyCap (g, key, 5.0f, pressed ? juce::Colour (0xffb1a184) : juce::Colour (0xffd9ccb0), (uint32_t) (710 + i));

        const juce::Rectangle<float> led (key.getCentreX() - 16.0f, key.getY() + 12.0f, 32.0f, 7.0f);
        const bool lit = i == 2;
        g.setColour (juce::Colour (0xff100d0b));
        g.fillRoundedRectangle (led.expanded (3.0f, 2.0f), 2.0f);
        g.setGradientFill (juce::ColourGradient (lit ? juce::Colour (0xffec6541) : juce::Colour (0xff6a2e23), led.getX(), led.getY(),
                                                 lit ? juce::Colour (0xff8e170e) : juce::Colour (0xff25130f), led.getX(), led.getBottom(), false));
        g.fillRoundedRectangle (led, 1.5f);
        if (lit)
        {
            g.setColour (juce::Colour (0x35f54a2e));
            // Translucent, so it can go over the lamp and still let it show.
            g.fillRoundedRectangle (led.expanded (9.0f, 6.0f), 5.0f);
        }

        const juce::Rectangle<float> plate (key.getCentreX() - 20.0f, key.getBottom() - 30.0f, 40.0f, 18.0f);
        g.setColour (juce::Colour (0xff71634f));
        g.fillRoundedRectangle (plate, 1.2f);
        g.setColour (juce::Colour (0xffd2c4a5));
        g.fillRoundedRectangle (plate.reduced (1.5f), 1.0f);
        g.setColour (juce::Colour (0xff272720));
        ArtFonts::drawFitted (g, juce::String (i + 1), plate, ArtFonts::condensed (16.0f, true, 0.9f, 0.0f), juce::Justification::centred);

        if (i == 6)
        {
            // The step that is about to play, outlined.
            g.setColour (juce::Colour (0xffffaa55));
            g.drawRoundedRectangle (key.expanded (3.0f), 5.0f, 3.0f);
        }
    }

    ArtShapes::screw (g, { 58.0f, 270.0f }, 8.0f, 0.4f);
    g.restoreState();

    ArtPixels::addGrain (image, image.getBounds(), 6.0f, 8.0f, 40.0f, 702u);
    return image;
}
}
