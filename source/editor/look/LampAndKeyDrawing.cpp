// OmbrikLook: lamps, LEDs, key caps and the texture overlay, shared by the look's
// buttons, the panel canvas and the sequencer overlay.
#include "OmbrikLook.h"

#include "editor/layout/PanelLayout.h"
#include "editor/panel/PanelImages.h"

namespace
{
    // Keeps widths and heights from going negative when a rectangle is smaller than the insets
    // taken from it.
    float nonNegative (float v) { return juce::jmax (v, 0.0f); }

    /** A range used as a modulus: truncated, and never below 1. */
    int modulus (float range) { return juce::jmax ((int) range, 1); }
}

void OmbrikLook::drawPanelLamp (juce::Graphics& g, int x, int y, bool lit, float r)
{
    const float fx = (float) x, fy = (float) y;

    if (lit)
    {
        // The glow comes before the image check, so a lit lamp still shows its halo when the panel
        // image can't be used.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x66ffad24), fx, fy,
                                                 juce::Colours::transparentBlack, fx + 2.5f * r, fy, true));
        g.fillEllipse (fx - 2.5f * r, fy - 2.5f * r, 5.0f * r, 5.0f * r);
    }

    const auto& raw = rawPanelImage();

    if (! raw.isValid())
        return;

    juce::Graphics::ScopedSaveState saved (g);
    juce::Path lens;
    // The sprite is drawn about 3.4 r across but clipped to a circle of 2.3 r, which cuts off its
    // corners and the plate around the lens.
    lens.addEllipse (fx - 1.15f * r, fy - 1.15f * r, 2.3f * r, 2.3f * r);
    g.reduceClipRegion (lens);

    const auto& sprite = lit ? PanelLayout::litLampSprite : PanelLayout::darkLampSprite;
    // Whole pixels are used for the target: r = 5 gives q = 17, drawn from x - 8 to x + 9.
    const int q = juce::roundToInt (3.4f * r);
    g.drawImage (raw, x - q / 2, y - q / 2, q, q, sprite.x, sprite.y, sprite.width, sprite.height);
}

void OmbrikLook::drawSwitchLamp (juce::Graphics& g, float x, float y, float r, juce::Colour colour, bool lit)
{
    // The position given is the lamp's centre, while the ellipses need the top left corner. The
    // discs shrink as they stack: with r = 5 they are 16, 14, 11 and then 10 across.
    const float d = 2.0f * r, l = x - r, t = y - r;

    g.setColour (juce::Colours::black.withAlpha (0.65f));
    g.fillEllipse (l - 2.0f, t - 1.0f, nonNegative (d + 6.0f), nonNegative (d + 6.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffa28a58), l, t, juce::Colour (0xff262016), l + d, t + d, false));
    g.fillEllipse (l - 2.0f, t - 2.0f, nonNegative (d + 4.0f), nonNegative (d + 4.0f));
    g.setColour (juce::Colour (0xff101710));
    g.fillEllipse (l - 0.5f, t - 0.5f, nonNegative (d + 1.0f), nonNegative (d + 1.0f));

    juce::Colour c1, c2;

    if (lit)
    {
        // The halo goes over the bezel but under the lens, so light appears to spill onto the
        // metal without dulling the lamp itself.
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.35f), x, y,
                                                 juce::Colours::transparentBlack, x + 2.6f * r, y, true));
        g.fillEllipse (x - 2.6f * r, y - 2.6f * r, 5.2f * r, 5.2f * r);
        c1 = juce::Colour (0xffffe18c);
        c2 = colour;
    }
    else
    {
        // An unlit lamp keeps its own hue, darkened, so its colour can still be told.
        c1 = colour.darker (0.4f);
        c2 = colour.darker (0.85f);
    }

    // The gradient's centre is up and to the left of the lens, and it ends about 1.91 r away. The
    // furthest point of the lens is 1.5 r away, so the edge never quite reaches c2.
    g.setGradientFill (juce::ColourGradient (c1, x - 0.3f * r, y - 0.4f * r, c2, x + r, y + r, true));
    g.fillEllipse (l, t, d, d);

    if (lit)
    {
        g.setColour (juce::Colour (0xfffff1ba));
        g.fillEllipse (x - 0.3f * r, y - 0.3f * r, 0.6f * r, 0.6f * r);
    }

    // The gloss near the top is drawn in both states and is much fainter when unlit.
    g.setColour (juce::Colours::white.withAlpha (lit ? 0.7f : 0.17f));
    g.fillEllipse (x - 0.48f * r, y - 0.62f * r, 0.7f * r, 0.45f * r);
}

void OmbrikLook::drawKeyLed (juce::Graphics& g, juce::Rectangle<float> r, bool on)
{
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The socket shows 2 pixels at each side and 1 above and below the LED.
    const juce::Rectangle<float> socket (x - 2.0f, y - 1.0f, nonNegative (w + 4.0f), nonNegative (h + 2.0f));

    g.setColour (juce::Colour (0xff100d0b));
    g.fillRoundedRectangle (socket, 1.6f);
    g.setColour (juce::Colour (0xff78634a));
    g.drawRoundedRectangle (socket, 1.6f, 0.8f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (on ? 0xffec6541 : 0xff6a2e23), x, y,
                                             juce::Colour (on ? 0xff8e170e : 0xff25130f), x, y + h, false));
    g.fillRoundedRectangle (r, 1.0f);

    g.setColour (juce::Colour (on ? 0xbaffc2a1 : 0x558a5143));
    g.fillRoundedRectangle (x + 2.0f, y + 1.0f, nonNegative (w - 4.0f), 1.0f, 0.5f);

    if (on)
    {
        // The glow is laid over the finished LED and its socket, and reaches 5 pixels past the
        // sides and 3 past the top and bottom, so it can fall outside r.
        g.setColour (juce::Colour (0x35f54a2e));
        g.fillRoundedRectangle (x - 5.0f, y - 3.0f, nonNegative (w + 10.0f), nonNegative (h + 6.0f), 3.0f);
    }
}

void OmbrikLook::drawWornKey (juce::Graphics& g, juce::Rectangle<float> r, int seed, bool pressed, bool dark)
{
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The face is inset by 3, with one more pixel taken from the bottom: a key 30 high has a face
    // 23 high. The inner clamp is applied before that pixel is taken off, and the outer one
    // catches the result.
    const juce::Rectangle<float> face (x + 3.0f, y + 3.0f, nonNegative (w - 6.0f), nonNegative (nonNegative (h - 6.0f) - 1.0f));
    const float fx = face.getX(), fy = face.getY(), fw = face.getWidth(), fh = face.getHeight();

    g.setColour (juce::Colour (0xc4000000));
    g.fillRoundedRectangle (x + 2.3f, y + 4.4f, nonNegative (w - 2.0f), nonNegative (h - 2.0f), 3.0f);

    const juce::Rectangle<float> body (x + 1.0f, y + 1.0f, nonNegative (w - 2.0f), nonNegative (h - 2.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6e6655), body.getX(), body.getY(),
                                             juce::Colour (0xff1b1a17), body.getRight(), body.getBottom(), false));
    g.fillRoundedRectangle (body, 3.0f);
    g.setColour (juce::Colour (0xff1a1814));
    g.drawRoundedRectangle (body, 3.0f, 1.4f);

    // Pressing darkens the top of the gradient and leaves the bottom colour and the key's position
    // as they are.
    const juce::Colour top (dark ? (pressed ? 0xff303a35 : 0xff4b5148) : (pressed ? 0xffb1a184 : 0xffd9ccb0));
    const juce::Colour bottom (dark ? 0xff202823 : 0xff98896d);
    g.setGradientFill (juce::ColourGradient (top, fx, fy, bottom, fx, fy + fh, false));
    g.fillRoundedRectangle (face, 2.4f);
    g.setColour (juce::Colour (dark ? 0xff8b846b : 0xff76694f));
    g.drawRoundedRectangle (face, 2.4f, 0.9f);

    g.setColour (juce::Colour (dark ? 0x778c9c87 : 0x99f0e4c9));
    g.drawLine (fx + 4.0f, fy + 2.0f, fx + fw - 4.0f, fy + 2.0f, 1.0f);
    g.setColour (juce::Colour (0x99504432));
    g.drawLine (fx + 4.0f, fy + fh - 2.0f, fx + fw - 3.0f, fy + fh - 2.0f, 1.2f);

    juce::Graphics::ScopedSaveState saved (g);
    // This clip lasts to the end of the method and keeps the flecks, crack and chip on the face.
    g.reduceClipRegion (face.toNearestInt());

    g.setColour (juce::Colour (dark ? 0x365a4831 : 0x405d4a31));
    // The spans are used with %, so they are held at 1 or more; on a very small key the flecks
    // then share one position.
    const int spanX = modulus (fw - 9.0f), spanY = modulus (fh - 9.0f);

    // Positions come from the seed by multiplication and remainder, so a key shows the same wear
    // at each repaint. With seed 41 and a span of 50, the first fleck is at 697 % 50 = 47. Seeds
    // should not be negative, since % would then give negative offsets. Widths cycle through 0.8,
    // 1.4 and 2.0.
    for (int i = 0; i < 22; ++i)
        g.fillEllipse (fx + 5.0f + (float) ((17 * seed + 43 * i) % spanX),
                       fy + 5.0f + (float) ((11 * seed + 29 * i) % spanY),
                       (float) (i % 3) * 0.6f + 0.8f, 0.7f);

    // Two seeds in three get a crack: 0, 2, 3 and 5 do, while 1 and 4 don't.
    if (seed % 3 != 1)
    {
        const float px = fx + 3.0f + (float) ((13 * seed) % modulus (fw - 21.0f)), py = fy + 3.0f;
        juce::Path crack;
        crack.startNewSubPath (px, py);
        crack.lineTo (px + 3.7f, py + 5.2f);
        crack.lineTo (px + 2.1f, py + 8.4f);
        crack.lineTo (px + 7.4f, py + 14.0f);
        // A second subpath starts from the third point of the crack, which makes a side branch
        // without lifting the main line's end.
        crack.startNewSubPath (px + 2.1f, py + 8.4f);
        crack.lineTo (px - 1.8f, py + 12.4f);

        g.setColour (juce::Colour (dark ? 0x75402617 : 0x754a3928));
        g.strokePath (crack, juce::PathStrokeType (0.75f));
        g.setColour (juce::Colour (0x50f7dfb4));
        // The same crack again, thinner, paler and shifted to the lower right, reads as a lit
        // edge.
        g.strokePath (crack, juce::PathStrokeType (0.25f), juce::AffineTransform::translation (0.7f, 0.7f));
    }

    // Every fourth seed also loses a chip from the bottom right corner.
    if (seed % 4 == 0)
    {
        juce::Path chip;
        chip.addTriangle (fx + fw - 8.0f, fy + fh, fx + fw - 3.0f, fy + fh - 4.0f, fx + fw - 2.0f, fy + fh);
        g.setColour (juce::Colour (dark ? 0x8878654c : 0x999d8b6c));
        g.fillPath (chip);
    }
}

void OmbrikLook::drawSequencerOpenKey (juce::Graphics& g, juce::Rectangle<float> r, bool lit)
{
    // The lit state is passed as pressed, so a lit key has a darker top. The fixed seed gives this
    // key a crack (41 % 3 = 2) and no chip (41 % 4 = 1).
    drawWornKey (g, r, 41, lit, true);

    const juce::Rectangle<float> inner (r.getX() + 4.0f, r.getY() + 4.0f, nonNegative (r.getWidth() - 8.0f),
                                        nonNegative (nonNegative (r.getHeight() - 8.0f) - 1.0f));
    const float ix = inner.getX(), iy = inner.getY(), iw = inner.getWidth(), ih = inner.getHeight();
    // The right and bottom edges, which let the flakes below keep to their corners when the key
    // changes size.
    const float R = ix + iw, B = iy + ih;

    {
        juce::Graphics::ScopedSaveState saved (g);
        // The flakes run right up to the edges, and their outlines would spill over without this
        // clip.
        g.reduceClipRegion (inner.toNearestInt());

        g.setGradientFill (juce::ColourGradient (juce::Colour (0x244d5b4f), ix, iy, juce::Colour (0x00101813), ix + iw, iy + ih, false));
        g.fillRoundedRectangle (ix + 1.0f, iy + 1.0f, nonNegative (iw - 2.0f), nonNegative (ih - 2.0f), 1.5f);

        const int spanX = modulus (iw - 4.0f), spanY = modulus (ih - 4.0f);

        // The bound is on the unwrapped x offset and gives 86 specks, l = 0 to 85. Changing the 31
        // or the 73 here without changing them in the position below would alter the count alone.
        for (int l = 0; 31 + 73 * l < 6309; ++l)
        {
            g.setColour (juce::Colour (l % 4 == 0 ? 0x345c4830 : 0x243b493d));
            g.fillEllipse (ix + 2.0f + (float) ((31 + 73 * l) % spanX), iy + 2.0f + (float) ((47 * l + 19) % spanY),
                           (float) (l % 3) * 0.35f + 0.5f, 0.6f);
        }

        // Fills and outlines a closed polygon; the first point opens the path and the others
        // extend it.
        const auto flake = [&g] (std::initializer_list<juce::Point<float>> points)
        {
            juce::Path p;
            bool first = true;

            for (auto pt : points)
            {
                if (first)
                    p.startNewSubPath (pt);
                else
                    p.lineTo (pt);

                first = false;
            }

            p.closeSubPath();
            g.setColour (juce::Colour (0xff8c785c));
            g.fillPath (p);
            g.setColour (juce::Colour (0xff2e3229));
            g.strokePath (p, juce::PathStrokeType (0.7f));
        };

        // The three flakes sit at the top right, bottom left and bottom right.
        flake ({ { R - 17, iy }, { R - 5, iy }, { R - 4, iy + 4 }, { R - 8, iy + 3 }, { R - 11, iy + 6 }, { R - 15, iy + 3 } });
        flake ({ { ix, B - 13 }, { ix + 3, B - 10 }, { ix + 2, B - 6 }, { ix + 7, B - 4 }, { ix + 11, B }, { ix, B } });
        flake ({ { R - 14, B }, { R - 11, B - 3 }, { R - 7, B - 2 }, { R - 5, B - 6 }, { R - 2, B - 4 }, { R, B } });

        g.setColour (juce::Colour (0x92b69c70));
        g.drawLine (R - 16, iy + 1, R - 11, iy + 5, 0.6f);
        g.setColour (juce::Colour (0x8bbba67e));
        g.drawLine (ix + 3, B - 10, ix + 7, B - 5, 0.6f);
        g.setColour (juce::Colour (0x6a958e75));
        g.drawLine (ix + 27, iy + 10, ix + 40, iy + 9, 0.6f);
        g.drawLine (R - 26, B - 10, R - 13, B - 11, 0.6f);
    }

    // Drawn after the clip has been lifted, with a fixed length of 27 pixels whatever the key's
    // width.
    g.setColour (juce::Colour (0x829e9176));
    g.drawLine (ix + 5, iy + 1, ix + 32, iy + 1, 0.65f);
}

void OmbrikLook::drawStepKeyCap (juce::Graphics& g, juce::Rectangle<float> r, int index, bool lit)
{
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The cap is inset by 7 on each side, so a width of 14 or less leaves none. Its height is
    // fixed at 42 and doesn't follow h; only the small plate at the bottom does.
    const float kx = x + 7.0f, kw = nonNegative (nonNegative (w - 7.0f) - 7.0f);

    g.setColour (juce::Colour (0xa9000000));
    g.fillRoundedRectangle (kx + 2.0f, y + 5.0f, nonNegative (kw - 2.0f), 40.0f, 1.8f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff927d5d), kx, y, juce::Colour (0xff1e1b16), kx + kw, y + 42.0f, false));
    g.fillRoundedRectangle (kx, y, kw, 42.0f, 1.8f);
    g.setColour (juce::Colour (0xff181713));
    g.drawRoundedRectangle (kx + 0.5f, y + 0.5f, nonNegative (kw - 1.0f), 41.0f, 1.3f, 1.1f);

    const float fx = kx + 3.0f, fy = y + 3.0f, fw = nonNegative (kw - 6.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (lit ? 0xffa99d82 : 0xffe1d5b8), fx, fy,
                                             juce::Colour (lit ? 0xff776d58 : 0xffaa9d80), fx, fy + 33.0f, false));
    g.fillRoundedRectangle (fx, fy, fw, 33.0f, 1.2f);

    g.setColour (juce::Colour (0x9afff3d4));
    g.drawLine (fx + 2.0f, fy + 2.0f, fx + fw - 3.0f, fy + 2.0f, 0.8f);
    g.setColour (juce::Colour (0xff84765d));
    g.drawLine (fx + 2.0f, fy + 32.0f, fx + fw - 2.0f, fy + 32.0f, 1.2f);
    g.setColour (juce::Colour (0x66635443));
    g.drawLine (fx + 3.0f, fy + 3.0f, fx + 3.0f, fy + 30.0f, 0.6f);

    // Wear depends on the step's index: 0, 4 and 8 get a nick at the lower right, 2, 5 and 8 one
    // near the top left, so 8 has both.
    if (index % 4 == 0)
    {
        g.setColour (juce::Colour (0x80634e39));
        g.drawLine (fx + fw - 9.0f, fy + 30.0f, fx + fw - 5.0f, fy + 26.0f, 0.7f);
    }

    if (index % 3 == 2)
    {
        g.setColour (juce::Colour (0x79564c3a));
        g.drawLine (fx + 12.0f, fy + 4.0f, fx + 15.0f, fy + 7.0f, 0.6f);
    }

    g.setColour (juce::Colour (0x36594a33));
    const int span = modulus (fw - 14.0f);

    // Nine specks fall on four rows 6 pixels apart, as i & 3 runs through 0 to 3. For index 1 and
    // a span of 10, the first two are at 13 % 10 = 3 and 44 % 10 = 4.
    for (int i = 0; i < 9; ++i)
        g.fillEllipse (fx + 7.0f + (float) ((13 * index + 31 * i) % span), fy + 5.0f + (float) ((i & 3) * 6), 0.7f, 0.7f);

    drawKeyLed (g, { fx + fw / 2.0f - 10.0f, fy + 5.0f, 20.0f, 4.0f }, lit);

    // The plate is centred on r and ends 1 pixel below it, with its shadow 1 further, so clipping
    // to r would cut its lower edge.
    const float px = x + w / 2.0f - 14.0f, py = y + h - 11.0f;
    g.setColour (juce::Colour (0xa7000000));
    g.fillRoundedRectangle (px + 1.0f, py + 1.0f, 28.0f, 12.0f, 0.8f);
    g.setColour (juce::Colour (0xff71634f));
    g.fillRoundedRectangle (px, py, 28.0f, 12.0f, 0.8f);
    g.setColour (juce::Colour (0xffd2c4a5));
    g.fillRoundedRectangle (px + 1.0f, py + 1.0f, 26.0f, 10.0f, 0.6f);
}

void OmbrikLook::drawTexture (juce::Graphics& g, juce::Rectangle<float> r, int tile, float alpha)
{
    // Out-of-range tile numbers are pulled to the nearest valid one: -1 uses tile 0 and 9 uses
    // tile 3.
    const auto& image = textureTile (juce::jlimit (0, 3, tile));

    if (! image.isValid())
        return;

    // Restores both the clip and the opacity on leaving, so the caller's later drawing isn't
    // affected.
    juce::Graphics::ScopedSaveState saved (g);
    juce::Path area;
    area.addRoundedRectangle (r, 2.0f);
    g.reduceClipRegion (area);
    g.setOpacity (alpha);
    g.drawImage (image, r, juce::RectanglePlacement::stretchToFit);
}

void OmbrikLook::drawStatusLed (juce::Graphics& g, int x, bool lit)
{
    // Here x is the LED's centre line, and its vertical place comes from the panel layout.
    const float fx = (float) x;
    const float top = (float) PanelLayout::eventLedTop, height = (float) PanelLayout::eventLedHeight;

    g.setGradientFill (juce::ColourGradient (juce::Colour (lit ? 0xffffa51a : 0xff70420e), fx - 4.0f, top,
                                             juce::Colour (lit ? 0xffb44b05 : 0xff211607), fx + 4.0f, top + height, false));
    g.fillRoundedRectangle (fx - 4.0f, top, 8.0f, height, 2.0f);

    if (lit)
    {
        // The glow and bright core use fixed heights centred on y = 230, and the unlit glint below
        // is fixed too. If the LED's top or height changes in the layout, these numbers must be
        // changed with it.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x88ffa524), fx, 230.0f,
                                                 juce::Colours::transparentBlack, fx + 12.0f, 230.0f, true));
        g.fillEllipse (fx - 12.0f, 217.0f, 24.0f, 26.0f);
        g.setColour (juce::Colour (0xffffe7a2));
        g.fillRoundedRectangle (fx - 1.0f, 225.0f, 2.0f, 10.0f, 1.0f);
    }
    else
    {
        g.setColour (juce::Colour (0xffcc9c49).withAlpha (0.38f));
        g.fillRoundedRectangle (fx - 1.5f, 224.0f, 3.0f, 2.0f, 1.0f);
    }
}
