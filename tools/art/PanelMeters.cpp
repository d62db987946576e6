#include "PanelParts.h"

#include "ArtFonts.h"
#include "ArtPixels.h"
#include "ArtRandom.h"
#include "ArtShapes.h"

#include <cmath>

using namespace PanelLayout;

namespace PanelParts
{
namespace
{
    const juce::Colour faceInk { 0xff2a2418 };
    const juce::Colour faceRed { 0xffb2401c };

    /** Needle angle in degrees for a level in dBFS (-60 dB rests at -40 degrees). */
    float vuAngle (float db) { return -40.0f + (db + 60.0f) * 80.0f / 60.0f; }

    juce::Point<float> onArc (float degrees, float radius)
    {
        const float a = juce::degreesToRadians (degrees);
        return { vuPivotX + radius * std::sin (a), vuPivotY - radius * std::cos (a) };
    }

    void vuScale (juce::Graphics& g)
    {
        const float baseline = 236.0f;

        // The arc stops short of the needle's rest, where the background blends a
        // printed stroke away.
        juce::Path arc;
        arc.addCentredArc (vuPivotX, vuPivotY, baseline, baseline, 0.0f,
                           juce::degreesToRadians (-36.0f), juce::degreesToRadians (vuAngle (-6.0f)), true);
        g.setColour (faceInk);
        g.strokePath (arc, juce::PathStrokeType (1.3f));

        juce::Path red;
        red.addCentredArc (vuPivotX, vuPivotY, baseline + 2.2f, baseline + 2.2f, 0.0f,
                           juce::degreesToRadians (vuAngle (-6.0f)), juce::degreesToRadians (40.0f), true);
        g.setColour (faceRed);
        g.strokePath (red, juce::PathStrokeType (3.6f));

        for (int db = -55; db <= 0; ++db)
        {
            const bool major = db % 10 == 0, mid = db % 5 == 0;
            if (! mid && db < -10)
                continue;

            const float a = vuAngle ((float) db);
            const float outer = baseline + (major ? 12.0f : mid ? 8.0f : 4.5f);
            g.setColour (db > -6 ? faceRed : faceInk);
            const auto p0 = onArc (a, baseline), p1 = onArc (a, outer);
            g.drawLine (p0.x, p0.y, p1.x, p1.y, major ? 1.7f : 1.1f);

            if (major)
            {
                // Under the arc, but for 0 dB, which stands above the arc's end
                // (the face is cut off below it), and nothing reaches up into the
                // face's top middle, which the background rewrites.
                const auto t = db == 0 ? onArc (a + 1.5f, baseline + 21.0f) : onArc (a, baseline - 14.0f);
                const juce::String label = db == 0 ? juce::String ("0") : juce::String (db);
                g.setColour (db >= -6 ? faceRed : faceInk);
                ArtFonts::drawFitted (g, label, { t.x - 16.0f, t.y - 6.0f, 32.0f, 12.0f },
                                      ArtFonts::condensed (13.0f, true, 0.9f, 0.0f), juce::Justification::centred);
            }
        }

        g.setColour (faceInk);
        ArtFonts::drawFitted (g, "VU", { 231.0f, 246.0f, 60.0f, 18.0f }, ArtFonts::condensed (22.0f, true, 1.0f, 0.08f),
                              juce::Justification::centred);
        g.setColour (faceInk.withAlpha (0.8f));
        ArtFonts::drawFitted (g, "dBFS", { 396.0f, 257.0f, 70.0f, 12.0f }, ArtFonts::condensed (11.0f, true, 0.95f, 0.06f),
                              juce::Justification::centredRight);
        ArtFonts::drawFitted (g, "OUTPUT LEVEL", { 120.0f, 184.0f, 70.0f, 10.0f }, ArtFonts::condensed (9.5f, true, 0.9f, 0.08f),
                              juce::Justification::centredLeft);

        // The maker's class mark, a ring with the meter's accuracy.
        g.drawEllipse (438.0f, 182.0f, 20.0f, 12.0f, 0.8f);
        ArtFonts::drawFitted (g, "2.5", { 438.0f, 182.0f, 20.0f, 12.0f }, ArtFonts::condensed (8.5f, true, 0.9f, 0.0f),
                              juce::Justification::centred);
    }
}

void drawMeterWindow (juce::Graphics& g, juce::Image& plate)
{
    const auto face = toRect (vuFace);
    ArtShapes::bezel (g, face, 9.0f, 3.0f, juce::Colour (0xff4a4940));

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffece0bd), face.getCentreX(), face.getY() + 20.0f,
                                             juce::Colour (0xffcdbd92), face.getCentreX(), face.getBottom() + 30.0f, true));
    g.fillRect (face);

    // The paper of the scale: a faint fibre and a little foxing.
    ArtPixels::forEachPixel (plate, face.toNearestInt(), [] (int x, int y, juce::PixelARGB& p)
    {
        const float f = (ArtNoise::fractal ((float) x, (float) y, 30.0f, 3, 77u) - 0.5f) * 7.0f
                      + (ArtNoise::value ((float) x * 0.9f, (float) y * 0.15f, 78u) - 0.5f) * 3.0f;
        auto add = [&] (juce::uint8 c) { return (juce::uint8) std::clamp ((int) std::lround (c + f), 0, 255); };
        p.setARGB (255, add (p.getRed()), add (p.getGreen()), add (p.getBlue()));
    });

    vuScale (g);

    // The bezel's shadow on the face and the glass over it.
    g.saveState();
    g.reduceClipRegion (face.toNearestInt());
    // (kept shallow at the top: the background in-paints a strip just under it)
    ArtPixels::drawInnerShadow (g, ArtShapes::roundedRect (face, 1.0f), { 2.5f, 0.6f }, 4.0f, juce::Colours::black.withAlpha (0.5f));
    juce::ColourGradient glass (juce::Colour (0x1cffffff), face.getX(), face.getY(),
                                juce::Colour (0x00ffffff), face.getX() + 160.0f, face.getBottom(), false);
    g.setGradientFill (glass);
    g.fillRect (face);
    g.restoreState();
}

void drawLampsAndLeds (juce::Graphics& g)
{
    // Event LEDs: 20 sockets in a dark strip.
    const juce::Rectangle<float> strip (541.0f, 214.0f, 408.0f, 33.0f);
    ArtShapes::bezel (g, strip, 3.0f, 3.0f, juce::Colour (0xff4a4940));
    g.setColour (juce::Colour (0xff141712));
    g.fillRoundedRectangle (strip, 3.0f);

    for (int x : eventLedX)
    {
        const juce::Rectangle<float> socket ((float) x - 6.0f, (float) eventLedTop - 2.0f, 12.0f, (float) eventLedHeight + 4.0f);
        ArtShapes::recess (g, socket, 2.0f, juce::Colour (0xff0a0b08), 1.2f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a3a12), (float) x, (float) eventLedTop,
                                                 juce::Colour (0xff1c1207), (float) x, (float) (eventLedTop + eventLedHeight), false));
        g.fillRoundedRectangle ((float) x - 4.0f, (float) eventLedTop, 8.0f, (float) eventLedHeight, 2.0f);
    }

    // Status lamps: the first is the lit lamp sprite, the third the dark one; the
    // editor cuts both out of the plate.
    for (int i = 0; i < 3; ++i)
        ArtShapes::lampLens (g, { (float) statusLampX, (float) statusLampY[i] }, 8.6f, i == 0, 11.2f);

    // Instability range lamps: four square windows whose insides the background
    // in-paints before lighting one of them.
    const juce::Rectangle<float> ladder ((float) rangeLampX - 15.0f, (float) rangeLampTop - 15.0f, 30.0f, 3.0f * rangeLampStep + 30.0f);
    ArtShapes::recess (g, ladder, 3.0f, juce::Colour (0xff0f110d), 1.8f);
    for (int i = 0; i < 4; ++i)
    {
        const float cy = (float) (rangeLampTop + rangeLampStep * i);
        const juce::Rectangle<float> window ((float) rangeLampX - 12.0f, cy - 12.0f, 25.0f, 25.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2b2f27), window.getX(), window.getY(),
                                                 juce::Colour (0xff1e211b), window.getRight(), window.getBottom(), false));
        g.fillRect (window);
    }

    // Output meters: two columns of 12 segments.
    for (int x : meterX)
    {
        const juce::Rectangle<float> column ((float) x - 3.0f, (float) (meterBottomSegmentY - meterSegmentStep * 11) - 3.0f,
                                             13.0f, (float) (meterSegmentStep * 11 + 7) + 6.0f);
        ArtShapes::bezel (g, column, 2.5f, 2.0f, juce::Colour (0xff4a4940));
        ArtShapes::recess (g, column, 2.0f, juce::Colour (0xff0b0c09), 1.2f);
        for (int i = 0; i < meterSegments; ++i)
        {
            g.setColour (juce::Colour (0xff1d1d14));
            g.fillRoundedRectangle ((float) x, (float) (meterBottomSegmentY - meterSegmentStep * i), 7.0f, 7.0f, 2.0f);
        }
    }
}

void drawLeverSwitch (juce::Graphics& g)
{
    // The slot is column-for-column the same from x 652 to 722, so the piece at
    // (686, 846) is exactly what lies under the lever; the background copies it
    // over the printed lever and then draws the lever from the plate at 656 or 698.
    const int left = 650, right = 724, top = randomLever.y, height = randomLever.height;
    const juce::Colour rows[] = {
        juce::Colour (0xff050604), juce::Colour (0xff0b0c09), juce::Colour (0xff121410), juce::Colour (0xff171a15),
        juce::Colour (0xff1b1e18), juce::Colour (0xff1e211b), juce::Colour (0xff20231d), juce::Colour (0xff21241e),
        juce::Colour (0xff22251f), juce::Colour (0xff22251f), juce::Colour (0xff21241e), juce::Colour (0xff20231d),
        juce::Colour (0xff1e211b), juce::Colour (0xff1c1f19), juce::Colour (0xff1a1d17), juce::Colour (0xff181b15),
        juce::Colour (0xff1f211b), juce::Colour (0xff34352c), juce::Colour (0xff4a4a3e),
    };
    static_assert (sizeof (rows) / sizeof (rows[0]) == 19, "one colour per row of the lever sprite");

    // The slot's bezel, ends rounded outside the copied columns.
    const juce::Rectangle<float> slot ((float) left - 4.0f, (float) top - 4.0f, (float) (right - left) + 8.0f, (float) height + 8.0f);
    ArtShapes::bezel (g, slot.reduced (0.5f), 2.5f, 6.0f, juce::Colour (0xff55544a));
    g.setColour (juce::Colour (0xff0c0d0a));
    g.fillRoundedRectangle (slot, 6.0f);

    for (int r = 0; r < height; ++r)
    {
        g.setColour (rows[r]);
        g.fillRect (left, top + r, right - left, 1);
    }

    // The lever: a paper-white bat on a steel collar, seen from above, drawn
    // strictly inside its 21 x 19 sprite so nothing of it is left once erased.
    const juce::Rectangle<float> sprite ((float) randomLever.x, (float) top, (float) randomLever.width, (float) height);
    const auto c = sprite.getCentre();
    g.saveState();
    g.reduceClipRegion (sprite.toNearestInt());
    g.setColour (juce::Colour (0xa0000000));
    g.fillEllipse (c.x - 7.6f, c.y - 6.6f, 16.0f, 15.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc4c0ad), c.x - 7.0f, c.y - 7.0f,
                                             juce::Colour (0xff3c3b33), c.x + 7.0f, c.y + 7.0f, false));
    g.fillEllipse (c.x - 7.0f, c.y - 7.0f, 14.0f, 14.0f);
    juce::Path bat;
    bat.addRoundedRectangle (c.x - 3.8f, c.y - 7.6f, 7.6f, 15.0f, 3.4f);
    g.setColour (juce::Colour (0xb0000000));
    g.fillPath (bat, juce::AffineTransform::translation (0.8f, 0.9f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff1e6c8), c.x - 4.0f, c.y - 8.0f,
                                             juce::Colour (0xffa09274), c.x + 4.0f, c.y + 8.0f, false));
    g.fillPath (bat);
    g.setColour (juce::Colour (0xff3b3528));
    g.strokePath (bat, juce::PathStrokeType (0.7f));
    for (int i = -2; i <= 2; ++i)
    {
        g.setColour (juce::Colour (0x50000000));
        g.drawLine (c.x - 2.4f, c.y + (float) i * 2.4f, c.x + 2.4f, c.y + (float) i * 2.4f, 0.6f);
    }
    g.setColour (juce::Colour (0x90ffffff));
    g.drawLine (c.x - 2.2f, c.y - 6.6f, c.x + 1.4f, c.y - 6.6f, 0.8f);
    g.restoreState();
}
}
