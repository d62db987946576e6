// OmbrikLook: stencilled letters on torn paper strips (the sequencer's transport captions).
#include "OmbrikLook.h"

#include <cstring>

// Returns open strokes for a pen to follow, not shapes to fill; the caller scales and places the
// cell. Only the ten capitals listed have a shape, so a lower-case letter or a space comes back as
// an empty path.
juce::Path OmbrikLook::stencilLetter (char ch)
{
    // Cell 10 wide and 15 high, y downwards.
    juce::Path p;

    // The stem from the foot up, then the bowl back to it at y = 8; R adds its leg to the same
    // strokes.
    const auto pLetter = [&p]
    {
        p.startNewSubPath (0, 15); p.lineTo (1, 0); p.cubicTo (13, -1, 12, 8, 1, 8);
    };

    switch (ch)
    {
        case 'A': p.startNewSubPath (0, 15); p.lineTo (5, 0); p.lineTo (10, 15);
                  p.startNewSubPath (2, 10); p.lineTo (8, 9); break;
        case 'C': p.startNewSubPath (10, 2); p.cubicTo (0, -3, -2, 16, 10, 13); break;
        case 'E': p.startNewSubPath (10, 0); p.lineTo (1, 1); p.lineTo (0, 15); p.lineTo (10, 14);
                  p.startNewSubPath (1, 8); p.lineTo (8, 7); break;
        case 'N': p.startNewSubPath (0, 15); p.lineTo (1, 0); p.lineTo (10, 15); p.lineTo (10, 0); break;
        case 'O': p.startNewSubPath (5, 0); p.cubicTo (12, 0, 12, 15, 5, 15); p.cubicTo (-2, 15, -1, 0, 5, 0); break;
        case 'P': pLetter(); break;
        case 'R': pLetter(); p.startNewSubPath (4, 8); p.lineTo (10, 15); break;
        case 'S': p.startNewSubPath (9, 1); p.cubicTo (0, -1, -1, 5, 5, 7); p.cubicTo (12, 9, 9, 15, 0, 14); break;
        case 'T': p.startNewSubPath (0, 2); p.lineTo (10, 0); p.startNewSubPath (5, 1); p.lineTo (5, 15); break;
        case 'Y': p.startNewSubPath (0, 1); p.lineTo (5, 7); p.lineTo (10, 0);
                  p.startNewSubPath (5, 7); p.lineTo (5, 15); break;
        default: break;
    }

    return p;
}

// Paints from back to front. The irregularities come from integer arithmetic on seed, so a strip
// looks the same at each repaint; seeds 11 apart share one tear, because j works modulo 11. Keep
// seed at zero or above: % keeps a negative sign, which would push j out of its range.
void OmbrikLook::drawStencilCaption (juce::Graphics& g, juce::Rectangle<float> r, const char* text, int seed)
{
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const int s = 19 * seed;

    // Jitter of a torn edge, -2.1 .. 2.1 in steps of 0.42.
    const auto j = [] (int k) { return (float) ((k % 11) - 5) * 0.42f; };

    juce::Path outline;
    outline.startNewSubPath (x + 3.0f, y + 3.0f);

    for (int i = 1; i <= 16; ++i)
        outline.lineTo (x + 3.0f + (float) i * 0.0625f * (w - 6.0f), y + 2.0f + j ((s + 37 * i) * (i + 7)));

    for (int i = 1; i <= 5; ++i)
        outline.lineTo (x + w - 2.0f + j ((s + 666 + 37 * (i - 1)) * (i + 24)), y + 2.0f + ((float) i / 5.0f) * (h - 4.0f));

    // Runs right to left, so that the outline goes on clockwise from the right edge; o steps back
    // by 37 with n.
    for (int n = 16, o = s + 1517; n >= 0; --n, o -= 37)
        outline.lineTo (x + 2.0f + (float) n * 0.0625f * (w - 4.0f), y + h - 2.0f + j (o * (n + 32)));

    for (int n = 5, t = s + 1813; n >= 1; --n, t -= 37)
        outline.lineTo (x + 2.0f + j (t * (n + 51)), y + 2.0f + ((float) n / 5.0f) * (h - 4.0f));

    outline.closeSubPath();

    g.setColour (juce::Colour (0x99000000));
    g.fillPath (outline, juce::AffineTransform::translation (2.0f, 3.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd7c8a7), x, y, juce::Colour (0xffa49371), x + w, y + h, false));
    g.fillPath (outline);
    g.setColour (juce::Colour (0xc17d674b));
    g.strokePath (outline, juce::PathStrokeType (0.6f));

    // Loose fibres under the bottom edge. u - 148 equals s + 925 + 37 * i, the value o has above
    // at n = i, so a fibre starts at the height of that tear point; change both together.
    for (int i = 1, u = s + 1110; i <= 14; ++i, u += 37)
    {
        g.setColour (juce::Colour (i % 3 == 0 ? 0x687e654a : 0x7ae4d6ba));
        const float fx = x + 4.0f + (float) i * (w - 8.0f) / 15.0f;
        const float fy = y + h - 2.0f + j ((i + 32) * (u - 148));
        g.drawLine (fx, fy, fx + j (u * (i + 36)) * 0.4f, fy + 1.0f + (float) (i % 3) * 0.5f, 0.55f);
    }

    // The shadow and fibres reach past the paper and had to be drawn before this clip; specks and
    // letters must stay on it.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (outline);

    // At least 1, since a strip under 7 wide or 5 high would otherwise make the % below divide by
    // zero.
    const int spanX = juce::jmax ((int) (w - 6.0f), 1), spanY = juce::jmax ((int) (h - 4.0f), 1);

    for (int i = 0; i < 30; ++i)
    {
        g.setColour (juce::Colour (i % 3 == 0 ? 0x3eaa8a5f : 0x29564536));
        g.fillEllipse (x + 3.0f + (float) ((11 * seed + 37 * i) % spanX), y + 2.0f + (float) ((7 * seed + 19 * i) % spanY),
                       (float) (i % 3) * 0.4f + 0.8f, 0.7f);
    }

    g.setColour (juce::Colour (0x55eee4c9));
    g.drawLine (x + 3.0f, y + 3.0f, x + w - 5.0f, y + 2.0f, 0.7f);

    const int n = text != nullptr ? (int) std::strlen (text) : 0;
    const juce::PathStrokeType pen (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    for (int i = 0; i < n; ++i)
    {
        const auto letter = stencilLetter (text[i]);
        // Letters stand 14 apart, and the row of n slots is centred: four letters start 28 left of
        // the middle. The seed shifts each one 5, 6 or 7 below the top. The transform moves only
        // the path, so the pen stays 1.5 wide.
        const auto place = juce::AffineTransform::scale (0.85f, 0.84f)
                               .translated (x + w / 2.0f - 7.0f * (float) n + 14.0f * (float) i,
                                            y + 6.0f + (float) ((seed + i) % 3) - 1.0f);
        g.setColour (juce::Colour (0xff283530).withAlpha (i % 3 == 0 ? 0.86f : 0.94f));
        g.strokePath (letter, pen, place);
    }
}
