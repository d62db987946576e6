#include "PanelParts.h"

#include "ArtPixels.h"
#include "ArtRandom.h"
#include "ArtShapes.h"

#include <cstring>

using namespace PanelLayout;

namespace PanelParts
{
void drawRecesses (juce::Graphics& g)
{
    const auto floor = juce::Colour (0xff111410);

    // Controls the look draws whole: each sits in a plain recess a little larger than itself.
    auto sunk = [&] (PanelControl c, float margin, float corner)
    {
        ArtShapes::recess (g, toRect (controlSlot (c).box).expanded (margin), corner, floor, 2.2f);
    };

    ArtShapes::bezel (g, toRect (controlSlot (PanelControl::presetBox).box).expanded (4.0f), 4.0f, 5.0f, juce::Colour (0xff6f6d60));
    sunk (PanelControl::presetBox, 4.0f, 5.0f);
    sunk (PanelControl::midiSettings, 3.0f, 5.0f);
    sunk (PanelControl::sizeBox, 3.0f, 5.0f);
    sunk (PanelControl::sequencer, 3.0f, 5.0f);

    // Window frames: the info line, the status line and the archive's phosphor tube.
    ArtShapes::bezel (g, toRect (infoDisplay).expanded (2.0f), 3.0f, 2.0f, juce::Colour (0xff5f5d52));
    ArtShapes::recess (g, toRect (infoDisplay).expanded (2.0f), 2.0f, floor, 1.5f);
    ArtShapes::bezel (g, toRect (statusStrip).expanded (1.0f), 2.0f, 2.0f, juce::Colour (0xff5f5d52));
    ArtShapes::recess (g, toRect (statusStrip).expanded (1.0f), 2.0f, floor, 1.2f);

    const auto tube = toRect (controlSlot (PanelControl::archiveDisplay).box);
    ArtShapes::bezel (g, tube.expanded (2.0f), 6.0f, 14.0f, juce::Colour (0xff4c4b42));
    ArtShapes::recess (g, tube.expanded (2.0f), 14.0f, juce::Colour (0xff020604), 2.0f);

    // Cooling slots under the badge.
    for (int i = 0; i < 23; ++i)
        ArtShapes::recess (g, { 44.0f + 24.0f * (float) i, 118.0f, 16.0f, 24.0f }, 3.0f, juce::Colour (0xff080907), 2.0f);

    // The performance keys and the sequencer key share one sunken tray.
    ArtShapes::recess (g, { 493.0f, 1122.0f, 340.0f, 155.0f }, 6.0f, juce::Colour (0xff151814), 3.0f);
}

void drawNameplate (juce::Graphics& g, juce::Image& plate)
{
    // A cream enamelled badge: the background writes the maker's name, the mark
    // and the product name on it, dark on light, inside (61, 38, 510, 54).
    const juce::Rectangle<float> badge (38.0f, 22.0f, 566.0f, 86.0f);
    ArtShapes::plate (g, badge, 4.0f, juce::Colour (0xffd3c8a8));

    ArtPixels::forEachPixel (plate, badge.toNearestInt(), [] (int x, int y, juce::PixelARGB& p)
    {
        const float cloud = (ArtNoise::fractal ((float) x, (float) y, 70.0f, 3, 41u) - 0.5f) * 8.0f;
        auto add = [&] (juce::uint8 c) { return (juce::uint8) std::clamp ((int) std::lround (c + cloud), 0, 255); };
        p.setARGB (p.getAlpha(), add (p.getRed()), add (p.getGreen()), add (p.getBlue()));
    });

    // An engraved border, clear of the strip the background rewrites.
    const auto border = badge.reduced (7.0f);
    g.setColour (juce::Colour (0x70463c28));
    g.drawRoundedRectangle (border, 2.0f, 1.0f);
    g.setColour (juce::Colour (0x50fffbea));
    g.drawRoundedRectangle (border.translated (0.8f, 0.8f), 2.0f, 0.6f);

    for (auto c : { badge.getTopLeft() + juce::Point<float> (4.0f, 4.0f), badge.getTopRight() + juce::Point<float> (-4.0f, 4.0f),
                    badge.getBottomLeft() + juce::Point<float> (4.0f, -4.0f), badge.getBottomRight() + juce::Point<float> (-4.0f, -4.0f) })
    {
        g.setColour (juce::Colour (0x90000000));
        g.fillEllipse (c.x - 2.2f, c.y - 1.6f, 5.0f, 5.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe8e2cc), c.x - 2.0f, c.y - 2.0f,
                                                 juce::Colour (0xff5a5548), c.x + 2.0f, c.y + 2.0f, false));
        g.fillEllipse (c.x - 2.2f, c.y - 2.2f, 4.4f, 4.4f);
    }
}

void drawKnobCollars (juce::Graphics& g)
{
    auto collar = [&] (const Box& slot, const char* id)
    {
        if (std::strcmp (id, "random_mode") == 0)
            return;

        const auto c = knobCentre (slot);
        const float r = (float) knobWellRadius (id) + 1.0f;

        // A turned ring the knob sits in, and the shadow it throws on the plate.
        g.setColour (juce::Colour (0x80000000));
        g.fillEllipse (c.x - r - 3.0f, c.y - r - 2.0f, 2 * r + 7.0f, 2 * r + 7.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8f8c7c), c.x - r, c.y - r,
                                                 juce::Colour (0xff1a1b16), c.x + r, c.y + r, false));
        g.fillEllipse (c.x - r - 2.2f, c.y - r - 2.2f, 2 * r + 4.4f, 2 * r + 4.4f);
        g.setColour (juce::Colour (0xff10120d));
        g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
    };

    for (int row = 0; row < numParameterRows; ++row)
        collar (knobSlotTable[row], parameterTable[row].id);

    for (auto& selector : selectorSlotTable)
        collar (selector.box, selector.id);
}
}
