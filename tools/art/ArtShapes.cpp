/*
 * Paints pieces of hardware by stacking layers from back to front, so the order of the calls
 * inside each method is what makes a part look solid. Diagonal gradients run light to dark on
 * raised faces, and dark to light for the countersink of a screw and the bore of a socket. The
 * only state shared between calls is the caller's Graphics: each drawing method leaves its own
 * last colour set there, so callers choose their colour again afterwards.
 */
#include "ArtShapes.h"

#include "ArtPixels.h"
#include "ArtRandom.h"

#include <cmath>

namespace ArtShapes
{
juce::Path roundedRect (juce::Rectangle<float> r, float corner)
{
    juce::Path p;
    p.addRoundedRectangle (r, corner);
    return p;
}

void plate (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour base)
{
    const auto outline = roundedRect (r, corner);
    // Both shadows go down before the face, which then covers the part under the plate. The wide
    // one gives height; the small, tight one keeps a dark line close to the edge.
    ArtPixels::drawSoftShadow (g, outline, { 2.0f, 4.0f }, 9.0f, juce::Colours::black.withAlpha (0.78f));
    ArtPixels::drawSoftShadow (g, outline, { 0.6f, 1.2f }, 2.0f, juce::Colours::black.withAlpha (0.6f));

    g.setGradientFill (juce::ColourGradient (base.brighter (0.1f), r.getX(), r.getY(),
                                             base.darker (0.25f), r.getRight(), r.getBottom(), false));
    g.fillPath (outline);

    // Chamfered edge: lit along the top and left, in shade along the bottom and right.
    const auto edge = r.reduced (1.0f);
    // The stroke follows the whole outline, but the gradient fades it out. It runs along a 60 by
    // 60 diagonal, so a point is fully transparent once its x and y distances from the corner add
    // up to 120: on the top edge the light ends 120 units along. Both ends share one RGB value, so
    // only the alpha changes.
    juce::ColourGradient bevelLight (juce::Colour (0x70e8e2cc), edge.getX(), edge.getY(),
                                     juce::Colour (0x00e8e2cc), edge.getX() + 60.0f, edge.getY() + 60.0f, false);
    g.setGradientFill (bevelLight);
    g.strokePath (roundedRect (edge, corner - 1.0f), juce::PathStrokeType (1.4f));

    // The same method from the opposite corner with a 70 by 70 diagonal, so the shade reaches 140
    // units along the bottom and right edges.
    juce::ColourGradient bevelDark (juce::Colour (0x00000000), edge.getRight() - 70.0f, edge.getBottom() - 70.0f,
                                    juce::Colour (0xa0000000), edge.getRight(), edge.getBottom(), false);
    g.setGradientFill (bevelDark);
    g.strokePath (roundedRect (edge, corner - 1.0f), juce::PathStrokeType (1.6f));

    g.setColour (juce::Colour (0x28ffffff));
    g.drawLine (r.getX() + corner, r.getY() + 1.2f, r.getRight() - corner, r.getY() + 1.2f, 0.8f);
    g.setColour (juce::Colour (0x66000000));
    g.strokePath (outline, juce::PathStrokeType (0.8f));
}

void screw (juce::Graphics& g, juce::Point<float> c, float radius, float angle)
{
    const float r = radius;
    g.setColour (juce::Colour (0x90000000));
    g.fillEllipse (c.x - r - 1.6f, c.y - r - 1.0f, 2 * r + 3.6f, 2 * r + 3.6f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1b1d19), c.x - r, c.y - r,
                                             juce::Colour (0xff8d8b7e), c.x + r, c.y + r, false));
    g.fillEllipse (c.x - r - 1.0f, c.y - r - 1.0f, 2 * r + 2.0f, 2 * r + 2.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc9c5b4), c.x - 0.6f * r, c.y - 0.7f * r,
                                             juce::Colour (0xff3f3e36), c.x + 0.7f * r, c.y + 0.8f * r, false));
    g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
    g.setColour (juce::Colour (0x50ffffff));
    g.drawEllipse (c.x - r + 0.8f, c.y - r + 0.8f, 2 * r - 1.6f, 2 * r - 1.6f, 0.5f);

    // Half the slot as a vector from the centre; 0.82 keeps its ends inside the head. Angle 0 is
    // horizontal, and growing angles turn clockwise because y points down.
    const float dx = std::cos (angle) * r * 0.82f, dy = std::sin (angle) * r * 0.82f;
    g.setColour (juce::Colour (0xff14150f));
    // The width follows the radius, but radii below 3.75 get the minimum of 1.2 so the slot stays
    // visible.
    g.drawLine (c.x - dx, c.y - dy, c.x + dx, c.y + dy, std::max (1.2f, r * 0.32f));
    g.setColour (juce::Colour (0x40ffffff));
    g.drawLine (c.x - dx + 0.6f, c.y - dy + 0.9f, c.x + dx + 0.6f, c.y + dy + 0.9f, 0.5f);
}

void recess (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour floor, float depth)
{
    const auto outline = roundedRect (r, corner);
    g.setColour (floor);
    g.fillPath (outline);
    // Depth scales offset and blur together: a depth of 2 gives an offset of (1.6, 2.4) and a blur
    // of 3.2. It must follow the fill, which would otherwise paint over it.
    ArtPixels::drawInnerShadow (g, outline, { 0.8f * depth, 1.2f * depth }, 1.6f * depth, juce::Colours::black.withAlpha (0.85f));

    juce::ColourGradient lip (juce::Colour (0x00ffffff), r.getRight() - 40.0f, r.getBottom() - 30.0f,
                              juce::Colour (0x40f0ead6), r.getRight(), r.getBottom(), false);
    g.setGradientFill (lip);
    // Stroked 0.6 outside the floor, so the line of width 1 covers 0.1 to 1.1 beyond the edge and
    // leaves the inner shadow untouched.
    g.strokePath (roundedRect (r.expanded (0.6f), corner + 0.6f), juce::PathStrokeType (1.0f));
}

void bezel (juce::Graphics& g, juce::Rectangle<float> window, float width, float corner, juce::Colour base)
{
    const auto outer = window.expanded (width);
    // Adding width to the radius keeps the two outlines concentric, so the ring is equally thick
    // round the corners.
    juce::Path ring = roundedRect (outer, corner + width);
    ring.addRoundedRectangle (window, corner);
    // Both outlines run the same way, so it takes the even-odd rule to leave the window open; with
    // non-zero winding fillPath would cover it.
    ring.setUsingNonZeroWinding (false);

    ArtPixels::drawSoftShadow (g, roundedRect (outer, corner + width), { 1.2f, 2.2f }, 4.0f, juce::Colours::black.withAlpha (0.7f));
    g.setGradientFill (juce::ColourGradient (base.brighter (0.45f), outer.getX(), outer.getY(),
                                             base.darker (0.5f), outer.getRight(), outer.getBottom(), false));
    g.fillPath (ring);
    g.setColour (juce::Colour (0x50fff8e0));
    g.strokePath (roundedRect (outer.reduced (0.7f), corner + width - 0.7f), juce::PathStrokeType (0.7f));
    g.setColour (juce::Colour (0xc0000000));
    g.strokePath (roundedRect (window.expanded (0.5f), corner + 0.5f), juce::PathStrokeType (1.0f));
}

void lampLens (juce::Graphics& g, juce::Point<float> c, float r, bool lit, float ring)
{
    // A ring no larger than the lens is skipped altogether, along with its shadow and dark gap,
    // not only a ring of zero.
    if (ring > r)
    {
        g.setColour (juce::Colour (0xa0000000));
        g.fillEllipse (c.x - ring - 0.5f, c.y - ring + 0.5f, 2 * ring + 1.5f, 2 * ring + 1.5f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb9b3a0), c.x - ring, c.y - ring,
                                                 juce::Colour (0xff25241e), c.x + ring, c.y + ring, false));
        g.fillEllipse (c.x - ring, c.y - ring, 2 * ring, 2 * ring);
        g.setColour (juce::Colour (0xff0b0b09));
        g.fillEllipse (c.x - r - 1.0f, c.y - r - 1.0f, 2 * r + 2.0f, 2 * r + 2.0f);
    }

    if (lit)
    {
        // Radial, centred up and left of the middle. The second point only sets the radius: for r
        // = 10 it is 12 across and 12.5 down from the first, about 17.3 away, so the stop at 0.45
        // lies 7.8 from the hot spot and the gradient extends past the lens.
        juce::ColourGradient glass (juce::Colour (0xfffff4c8), c.x - 0.2f * r, c.y - 0.25f * r,
                                    juce::Colour (0xffc45a0a), c.x + r, c.y + r, true);
        glass.addColour (0.45, juce::Colour (0xffffb43c));
        glass.addColour (0.8, juce::Colour (0xffee8a16));
        g.setGradientFill (glass);
    }
    else
    {
        juce::ColourGradient glass (juce::Colour (0xff6e4a26), c.x - 0.2f * r, c.y - 0.25f * r,
                                    juce::Colour (0xff1c120a), c.x + r, c.y + r, true);
        glass.addColour (0.6, juce::Colour (0xff43290f));
        g.setGradientFill (glass);
    }
    g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);

    // Faceted glass: a ring of fine prisms and the window's reflection.
    for (int i = 0; i < 16; ++i)
    {
        const float a = juce::MathConstants<float>::twoPi * (float) i / 16.0f;
        g.setColour (lit ? juce::Colour (0x30fff0c0) : juce::Colour (0x22000000));
        g.drawLine (c.x + std::sin (a) * r * 0.55f, c.y - std::cos (a) * r * 0.55f,
                    c.x + std::sin (a) * r * 0.92f, c.y - std::cos (a) * r * 0.92f, 0.6f);
    }

    // Painted after the prisms so that the reflection lies over them; unlit glass gets a weaker
    // one.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.75f : 0.28f));
    g.fillEllipse (c.x - 0.55f * r, c.y - 0.68f * r, 0.62f * r, 0.4f * r);
    g.setColour (juce::Colour (lit ? 0x60601a00 : 0x80000000));
    g.drawEllipse (c.x - r, c.y - r, 2 * r, 2 * r, 0.8f);
}

void keyCap (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour face, uint32_t seed,
             float speckDensity)
{
    const auto skirt = roundedRect (r, corner);
    ArtPixels::drawSoftShadow (g, skirt, { 1.0f, 2.6f }, 3.4f, juce::Colours::black.withAlpha (0.85f));

    g.setGradientFill (juce::ColourGradient (face.darker (0.15f), r.getX(), r.getY(),
                                             face.darker (0.85f), r.getX(), r.getBottom(), false));
    g.fillPath (skirt);

    // The deeper cut at the bottom leaves more of the skirt in view there, which reads as the
    // front wall of the key. An 88 by 110 key gets an 84 by 105 face.
    const auto top = r.withTrimmedLeft (2.0f).withTrimmedRight (2.0f).withTrimmedTop (1.5f).withTrimmedBottom (3.5f);
    const auto topPath = roundedRect (top, corner - 0.5f);
    juce::ColourGradient faceGrad (face.brighter (0.1f), top.getX(), top.getY(),
                                   face.darker (0.12f), top.getX(), top.getBottom(), false);
    g.setGradientFill (faceGrad);
    g.fillPath (topPath);

    // A polished hollow where the fingers land, grime gathered along the edges.
    juce::ColourGradient polish (juce::Colour (0x1effffff), top.getCentreX(), top.getCentreY(),
                                 juce::Colour (0x00ffffff), top.getCentreX() + top.getWidth() * 0.45f, top.getCentreY(), true);
    // The glow ends at 0.45 of the width: 37.8 units on a face 84 wide, short of its sides.
    g.setGradientFill (polish);
    g.fillPath (topPath);

    // The clip keeps the specks, whose position marks their top left corner, from spilling past
    // the face.
    g.saveState();
    g.reduceClipRegion (topPath);
    ArtPixels::drawInnerShadow (g, topPath, { 0.0f, 0.0f }, 3.0f, juce::Colour (0x50302410));
    ArtRandom random (seed);
    // About one speck per 40 square units at density 1: 84 by 105 gives 220.5, cut to 220. A
    // density of zero or less draws none.
    const int specks = (int) (speckDensity * top.getWidth() * top.getHeight() / 40.0f);
    for (int i = 0; i < specks; ++i)
    {
        // Each speck takes five draws in a fixed order, one per statement; adding, dropping or
        // moving a draw changes the pattern a given seed produces.
        const float x = top.getX() + random.uniform() * top.getWidth();
        const float y = top.getY() + random.uniform() * top.getHeight();
        const float s = random.range (0.4f, 1.3f);
        g.setColour (random.chance (0.7f) ? juce::Colour (0x2a3a2c18) : juce::Colour (0x30fff6e0));
        g.fillEllipse (x, y, s, s * random.range (0.5f, 1.0f));
    }
    g.restoreState();

    g.setColour (juce::Colour (0x70ffffff).withMultipliedAlpha (face.getPerceivedBrightness()));
    g.drawLine (top.getX() + corner, top.getY() + 0.8f, top.getRight() - corner, top.getY() + 0.8f, 0.9f);
    g.setColour (juce::Colour (0x90000000));
    g.strokePath (skirt, juce::PathStrokeType (0.8f));
}

void jackSocket (juce::Graphics& g, juce::Point<float> c, bool isOutput, juce::Colour collar)
{
    g.setColour (juce::Colour (0x8c000000));
    // All sizes here are fixed, so a larger socket needs a scaled Graphics. This disc is centred
    // 0.6 right of and 1.4 below c, which makes it a shadow.
    g.fillEllipse (c.x - 11.6f, c.y - 10.8f, 24.4f, 24.4f);

    if (! isOutput)
    {
        // Enamel collar: the light side lifted in brightness only, so its hue stays
        // in the band the background recognises as a ring.
        const auto light = juce::Colour::fromHSV (collar.getHue(), collar.getSaturation() * 0.78f, std::min (1.0f, collar.getBrightness() * 1.35f), 1.0f);
        const auto dark = juce::Colour::fromHSV (collar.getHue(), std::min (1.0f, collar.getSaturation() * 1.05f), collar.getBrightness() * 0.45f, 1.0f);
        g.setGradientFill (juce::ColourGradient (light, c.x - 8.0f, c.y - 9.0f, dark, c.x + 8.0f, c.y + 9.0f, false));
        g.fillEllipse (c.x - 11.0f, c.y - 11.0f, 22.0f, 22.0f);
        g.setColour (juce::Colour (0xff14130f));
        g.drawEllipse (c.x - 11.0f, c.y - 11.0f, 22.0f, 22.0f, 0.9f);
        g.setColour (juce::Colour (0x40ffffff));
        g.drawEllipse (c.x - 9.6f, c.y - 9.6f, 19.2f, 19.2f, 0.6f);

        // Steel nut with a knurled rim.
        g.setColour (juce::Colour (0xc0000000));
        g.fillEllipse (c.x - 7.9f, c.y - 7.5f, 16.4f, 16.4f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd4d2c8), c.x - 5.0f, c.y - 6.0f,
                                                 juce::Colour (0xff45453f), c.x + 5.0f, c.y + 6.0f, false));
        g.fillEllipse (c.x - 7.4f, c.y - 7.4f, 14.8f, 14.8f);

        for (int i = 0; i < 30; ++i)
        {
            const float a = juce::MathConstants<float>::twoPi * (float) i / 30.0f;
            g.setColour (juce::Colour (0x70000000));
            g.drawLine (c.x + std::sin (a) * 5.9f, c.y - std::cos (a) * 5.9f,
                        c.x + std::sin (a) * 7.3f, c.y - std::cos (a) * 7.3f, 0.55f);
        }
    }
    else
    {
        // Brass hex nut, then the coloured collar of the socket inside it.
        juce::Path hex;
        for (int i = 0; i < 6; ++i)
        {
            // Starting at 30 degrees puts corners at the top and bottom and flats at the sides, 11
            // * cos 30 = 9.5 from the centre, which leaves room for the collar of radius 7.2.
            const float a = juce::MathConstants<float>::pi / 6.0f + juce::MathConstants<float>::twoPi * (float) i / 6.0f;
            const juce::Point<float> p (c.x + 11.0f * std::cos (a), c.y + 11.0f * std::sin (a));
            if (i == 0) hex.startNewSubPath (p); else hex.lineTo (p);
        }
        hex.closeSubPath();
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9cf8a), c.x - 8.0f, c.y - 9.0f,
                                                 juce::Colour (0xff5a4318), c.x + 8.0f, c.y + 9.0f, false));
        g.fillPath (hex);
        g.setColour (juce::Colour (0xff2a1f0c));
        g.strokePath (hex, juce::PathStrokeType (0.8f));
        g.setColour (juce::Colour (0x55fff2c4));
        g.strokePath (hex, juce::PathStrokeType (0.5f), juce::AffineTransform::scale (0.86f, 0.86f, c.x, c.y));

        g.setColour (juce::Colour (0xb0000000));
        g.fillEllipse (c.x - 7.6f, c.y - 7.2f, 15.6f, 15.6f);
        const auto light = collar.brighter (0.3f), dark = collar.darker (0.6f);
        g.setGradientFill (juce::ColourGradient (light, c.x - 5.0f, c.y - 6.0f, dark, c.x + 5.0f, c.y + 6.0f, false));
        g.fillEllipse (c.x - 7.2f, c.y - 7.2f, 14.4f, 14.4f);
    }

    // Shared by both kinds and drawn after them, since it covers the middle of the nut or collar.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2c2b26), c.x - 4.0f, c.y - 4.0f,
                                             juce::Colour (0xffa3a196), c.x + 4.0f, c.y + 4.0f, false));
    g.fillEllipse (c.x - 5.0f, c.y - 5.0f, 10.0f, 10.0f);
    g.setColour (juce::Colour (0xff0a0a08));
    g.fillEllipse (c.x - 3.5f, c.y - 3.5f, 7.0f, 7.0f);
    g.setColour (juce::Colour (0x66ffffff));
    // Both ends lie more than 6 units out, so the glint falls on the nut or collar, clear of the
    // sleeve of radius 5.
    g.drawLine (c.x - 5.5f, c.y - 3.5f, c.x - 2.0f, c.y - 6.0f, 0.8f);
}
}
