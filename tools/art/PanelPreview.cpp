/*
 * Paints a still picture of the panel in one fixed pose on top of a finished plate image.
 * `preview` keeps two copies: `raw` stays unpainted and supplies sprites and patches, while `out`
 * receives all the changes. Pixel passes run first (frame blends, ring recolouring), then a
 * Graphics on `out` lays down the lever, titles, knobs, needle, lamps, meters and text boxes,
 * later items covering earlier ones. Positions come largely from the PanelLayout tables, with some
 * fixed panel pixels for texts.
 */
#include "PanelArt.h"

#include "ArtFonts.h"
#include "PanelParts.h"

#include <cmath>
#include <cstring>

using namespace PanelLayout;

namespace PanelArt
{
namespace
{
    /** Stand-in for the background's in-painting: a plain column blend of the frame. */
    void blendFromFrame (juce::Image& image, const Box& b)
    {
        // Reads the rows just above and just below the box, so the box needs a pixel of plate on
        // both sides; JUCE returns transparent black outside the image. The weights leave out 0
        // and 1: a box 3 high gets 1/4, 1/2 and 3/4, so neither frame row is repeated inside it.
        for (int x = b.x; x < b.right(); ++x)
        {
            const auto top = image.getPixelAt (x, b.y - 1), bottom = image.getPixelAt (x, b.bottom());
            for (int y = b.y; y < b.bottom(); ++y)
                image.setPixelAt (x, y, top.interpolatedWith (bottom, (float) (y - b.y + 1) / (float) (b.height + 1)));
        }
    }

    // Centre and radius are in panel pixels. A lit lamp first gets a glow reaching 2.5 radii, then
    // the sprite is cut from `raw`, scaled to a square of about 3.4 radii and clipped to a circle
    // of 1.15 radii, which keeps the sprite's corners off the panel. The saved state must be
    // restored, or later drawing would stay inside that circle.
    void lamp (juce::Graphics& g, const juce::Image& raw, float x, float y, bool lit, float r)
    {
        if (lit)
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0x66ffad24), x, y, juce::Colours::transparentBlack, x + 2.5f * r, y, true));
            g.fillEllipse (x - 2.5f * r, y - 2.5f * r, 5 * r, 5 * r);
        }
        g.saveState();
        juce::Path clip;
        clip.addEllipse (x - 1.15f * r, y - 1.15f * r, 2.3f * r, 2.3f * r);
        g.reduceClipRegion (clip);
        const int q = juce::roundToInt (3.4f * r);
        const auto sprite = lit ? litLampSprite : darkLampSprite;
        g.drawImage (raw, (int) x - q / 2, (int) y - q / 2, q, q, sprite.x, sprite.y, sprite.width, sprite.height);
        g.restoreState();
    }

    // `skirt` is the outer radius and `angle` runs clockwise from 12 o'clock in radians. The
    // pointer begins at the edge of the light disc and stays on the dark ring: a skirt of 64 gives
    // a body of 56.3 and a line from about 39.4 to 54.1.
    void knob (juce::Graphics& g, juce::Point<float> c, float skirt, float angle)
    {
        const float body = skirt * 0.88f;
        g.setColour (juce::Colour (0xff2a2b22));
        g.fillEllipse (c.x - skirt, c.y - skirt, 2 * skirt, 2 * skirt);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd8c8a4), c.x - body, c.y - body, juce::Colour (0xff6e6248), c.x + body, c.y + body, false));
        g.fillEllipse (c.x - body * 0.7f, c.y - body * 0.7f, body * 1.4f, body * 1.4f);
        g.setColour (juce::Colour (0xffeae5d1));
        g.drawLine (c.x + std::sin (angle) * body * 0.7f, c.y - std::cos (angle) * body * 0.7f,
                    c.x + std::sin (angle) * body * 0.96f, c.y - std::cos (angle) * body * 0.96f, 2.0f);
    }
}

juce::Image preview (const juce::Image& plate)
{
    auto raw = plate.convertedToFormat (juce::Image::ARGB);
    // JUCE images share pixels when assigned, and a conversion to the same format may hand back
    // the same image, so a real copy is needed to leave `plate` and `raw` unchanged.
    auto out = raw.createCopy();

    for (auto& area : inpaintAreas)
        blendFromFrame (out, area);
    // Rows 1188 and 1211 are the untouched anchors; the 22 rows between them get weights from 1/23
    // to 22/23.
    for (int x = midiDroneCaptionBlend.x; x < midiDroneCaptionBlend.right(); ++x)
    {
        const auto top = raw.getPixelAt (x, 1188), bottom = raw.getPixelAt (x, 1211);
        for (int y = 1189; y < 1211; ++y)
            out.setPixelAt (x, y, top.interpolatedWith (bottom, (float) (y - 1188) / 23.0f));
    }

    // Stand-in for the background's ring recolouring: bluish (and, at event inputs,
    // orange) pixels near each input anchor turn rust.
    const auto jacks = layoutJacks();
    for (int row = 0; row < numJacks; ++row)
    {
        if (jackTable[row].isOutput)
            continue;
        const bool event = isEventInputNumber (jackTable[row].number);
        // The ring centre is the middle of the jack's box across and `jackAnchorDrop` below its
        // top edge.
        const int cx = jacks[(size_t) row].x + jacks[(size_t) row].width / 2, cy = jacks[(size_t) row].y + jackAnchorDrop;
        for (int dy = -17; dy <= 17; ++dy)
            for (int dx = -17; dx <= 17; ++dx)
            {
                // 289 is 17 squared, which trims the 35 by 35 square to a disc.
                if (dx * dx + dy * dy > 289)
                    continue;
                const auto p = out.getPixelAt (cx + dx, cy + dy);
                const float h = p.getHue(), s = p.getSaturation();
                // The saturation floor leaves greyish metal and plate pixels alone. A match takes
                // one fixed hue but keeps its own saturation and brightness, slightly reduced, so
                // the ring's shading survives the recolouring.
                if (s >= 0.32f && ((h > 0.43f && h < 0.66f) || (event && h > 0.03f && h < 0.17f)))
                    out.setPixelAt (cx + dx, cy + dy, juce::Colour::fromHSV (juce::Colour (0xffa45038).getHue(), s * 0.92f, p.getBrightness() * 0.88f, 1.0f));
            }
    }

    juce::Graphics g (out);
    // The track patch goes over the lever's place first, then the lever is laid at x 698. Both
    // read `raw`, because by the second call the lever in `out` is already covered.
    g.drawImage (raw, randomLever.x, randomLever.y, randomTrack.width, randomTrack.height,
                 randomTrack.x, randomTrack.y, randomTrack.width, randomTrack.height);
    g.drawImage (raw, 698, randomLever.y, randomLever.width, randomLever.height,
                 randomLever.x, randomLever.y, randomLever.width, randomLever.height);

    g.setColour (juce::Colour (0xff213b34));
    g.setFont (ArtFonts::panel (27.0f, true));
    g.drawText ("VELK AUDIO LAB", 103, 37, 184, 40, juce::Justification::centredLeft);
    g.setFont (ArtFonts::panel (36.0f, true));
    // The escaped bytes are UTF-8, so they must pass through CharPointer_UTF8; a plain `const
    // char*` String expects ASCII.
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xd0\x92\xd0\x9e\xd0\xa0\xd0\xa2\xd0\x90\xd0\x9b\xd0\xae\xd0\x9d")), 313, 35, 253, 44, juce::Justification::centredLeft);
    g.setFont (ArtFonts::panel (16.0f, true));
    g.drawText ("VORTALUNE v0.5.0-beta.3", 316, 77, 250, 18, juce::Justification::centredLeft);
    g.drawEllipse (63.0f, 43.0f, 32.0f, 32.0f, 1.0f);
    g.setColour (juce::Colour (0xff211d15));
    g.setFont (ArtFonts::panel (12.0f, true));
    g.drawText ("LOOP", 1115, 932, 38, 20, juce::Justification::centred);
    g.setColour (juce::Colour (0xff151b14));
    g.setFont (ArtFonts::panel (11.0f, true));
    g.drawText ("MIDI / DRONE", 532, 1187, 72, 25, juce::Justification::centred);

    // Wells and knob bodies.
    auto well = [&] (const Box& slot, const char* id, float angle)
    {
        const auto c = PanelParts::knobCentre (slot);
        const float l = (float) knobWellRadius (id);
        // This knob ignores the radius from the table: a shaded disc of radius 65 replaces the
        // dark well, with a skirt of 64 leaving a 1 px rim.
        if (std::strcmp (id, "instability") == 0)
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff727468), c.x - 65, c.y - 65, juce::Colour (0xff252a24), c.x + 65, c.y + 65, false));
            g.fillEllipse (c.x - 65, c.y - 65, 130, 130);
            knob (g, c, 64.0f, angle);
            return;
        }
        g.setColour (juce::Colour (0xff10120d));
        g.fillEllipse (c.x - l - 1, c.y - l - 1, 2 * l + 2, 2 * l + 2);
        knob (g, c, l, angle);
    };
    // Travel starts at 1.25 pi and spans 1.5 pi, the same arc the printed scales use. Parameter
    // knobs stand at 35 % of it, 319.5 degrees, while selectors rest at the start. `random_mode`
    // is left out since it is shown as the lever.
    for (int row = 0; row < numParameterRows; ++row)
        well (knobSlotTable[row], parameterTable[row].id, juce::MathConstants<float>::pi * (1.25f + 1.5f * 0.35f));
    for (auto& s : selectorSlotTable)
        if (std::strcmp (s.id, "random_mode") != 0)
            well (s.box, s.id, juce::MathConstants<float>::pi * 1.25f);

    // The needle at -20 dBFS, LEDs, lamps, meters.
    g.saveState();
    g.reduceClipRegion (vuFace.x, vuFace.y, vuFace.width, vuFace.height);
    // The sweep is 80 degrees centred on vertical: 66.7 % gives 53.36 - 40 = 13.36 degrees to the
    // right.
    const float a = juce::degreesToRadians (66.7f * 0.8f - 40.0f);
    g.setColour (juce::Colour (0xff45331c));
    g.drawLine (vuPivotX, vuPivotY, vuPivotX + vuNeedleLength * std::sin (a), vuPivotY - vuNeedleLength * std::cos (a), 1.5f);
    g.restoreState();

    for (int i = 0; i < 20; ++i)
    {
        const int x = eventLedX[i];
        const bool lit = i < 7;
        g.setGradientFill (juce::ColourGradient (lit ? juce::Colour (0xffffa51a) : juce::Colour (0xff70420e), (float) x - 4, 222,
                                                 lit ? juce::Colour (0xffb44b05) : juce::Colour (0xff211607), (float) x + 4, 239, false));
        g.fillRoundedRectangle ((float) x - 4, 222, 8, 17, 2);
    }
    // The first and third lamps are lit, which stand beside the printed POWER and ACTIVITY.
    for (int i = 0; i < 3; ++i)
        lamp (g, raw, (float) statusLampX, (float) statusLampY[i], i != 1, statusLampRadius);
    for (int i = 0; i < 4; ++i)
        lamp (g, raw, (float) rangeLampX, (float) (rangeLampTop + rangeLampStep * i), i == 1, rangeLampRadius);
    for (int m = 0; m < 2; ++m)
        for (int i = 0; i < meterSegments; ++i)
        {
            // Segment 0 is the lowest, so the first meter lights eight segments from the bottom
            // and the second seven.
            g.setColour (i < 8 - m ? juce::Colour (0xffc4bc42) : juce::Colour (0xff25251a));
            g.fillRoundedRectangle ((float) meterX[m], (float) (meterBottomSegmentY - meterSegmentStep * i), 7, 7, 2);
        }

    for (int c = 0; c < numPanelControls; ++c)
    {
        const auto& slot = controlSlotTable[c];
        // A negative `lampX` marks a control without a lamp; otherwise the offset counts from the
        // slot's top left corner.
        if (slot.lampX >= 0)
            lamp (g, raw, (float) (slot.box.x + slot.lampX), (float) (slot.box.y + slot.lampY), c % 3 == 0,
                  slot.control == PanelControl::midiDrone ? 6.0f : 4.0f);
    }

    // Look-drawn controls and canvas strips.
    auto box = [&] (PanelControl c) { return PanelParts::toRect (controlSlot (c).box); };
    g.setColour (juce::Colour (0xff0c1712));
    g.fillRoundedRectangle (box (PanelControl::presetBox), 3);
    g.setColour (juce::Colour (0xffffa326));
    g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 15.0f, juce::Font::plain));
    g.drawText ("001 INIT", box (PanelControl::presetBox).reduced (14, 2), juce::Justification::centredLeft);
    for (auto c : { PanelControl::sizeBox, PanelControl::midiSettings })
    {
        g.setColour (juce::Colour (0xffdfd0aa));
        g.fillRoundedRectangle (box (c).reduced (1), 3);
        g.setColour (juce::Colour (0xff172117));
        g.setFont (ArtFonts::panel (12.0f, true));
        g.drawText (c == PanelControl::sizeBox ? "SIZE 100%" : "MIDI", box (c), juce::Justification::centred);
    }
    g.setColour (juce::Colour (0xff3b433c));
    g.fillRoundedRectangle (box (PanelControl::sequencer).reduced (1), 3);
    // The text below uses the 12 px font left set by the loop above, so moving this block changes
    // its lettering.
    g.setColour (juce::Colour (0xffe4dcc8));
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xd0\xa1\xd0\x95\xd0\x9a\xd0\x92.")), box (PanelControl::sequencer), juce::Justification::centred);
    g.setColour (juce::Colour (0xff0c4833));
    g.fillRoundedRectangle (box (PanelControl::archiveDisplay), 13);
    g.setColour (juce::Colour (0xff3ff9b4));
    g.setFont (ArtFonts::panel (18.0f, true));
    g.drawText ("PRIPYAT EVACUATION", box (PanelControl::archiveDisplay).reduced (14, 30), juce::Justification::centredLeft);

    g.setColour (juce::Colour (0xff183b31));
    g.fillRect (PanelParts::toRect (infoDisplay));
    g.fillRect (PanelParts::toRect (statusStrip));
    g.setColour (juce::Colour (0xffdfd0aa));
    g.setFont (ArtFonts::panel (9.0f, false));
    g.drawText ("MIDI ARMED  |  RMS -120.0  |  EVENTS 0", PanelParts::toRect (infoText), juce::Justification::centredLeft);
    g.setFont (ArtFonts::panel (11.0f, false));
    g.drawText ("00 INIT / MIDI armed. Play a note or hold PLAY to begin.", PanelParts::toRect (statusTextBox), juce::Justification::centredLeft);

    return out;
}
}
