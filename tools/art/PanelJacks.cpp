#include "PanelParts.h"

#include "ArtFonts.h"
#include "ArtShapes.h"

#include <cmath>

using namespace PanelLayout;

namespace PanelParts
{
namespace
{
    // Input collars are printed bluish and event inputs orange: the background
    // finds them by hue within 17 px of the anchor and turns them all rust.
    const juce::Colour inputCollar { 0xff3a8096 };     // hue 0.54, saturation 0.61
    const juce::Colour eventInputCollar { 0xffc86e28 }; // hue 0.07
    const juce::Colour outputCollar { 0xff2499bb };
    const juce::Colour eventOutputCollar { 0xffffa326 };

    bool isEventOutput (int number) { return number == 1 || number == 7 || number == 8; }

    juce::Point<float> anchorOf (const Box& b)
    {
        return { (float) (b.x + b.width / 2), (float) (b.y + jackAnchorDrop) };
    }
}

void drawJacks (juce::Graphics& g)
{
    const auto bounds = layoutJacks();

    for (int row = 0; row < numJacks; ++row)
    {
        const auto& jack = jackTable[row];
        const auto c = anchorOf (bounds[(size_t) row]);

        juce::Colour collar = jack.isOutput ? (isEventOutput (jack.number) ? eventOutputCollar : outputCollar)
                                            : (isEventInputNumber (jack.number) ? eventInputCollar : inputCollar);
        ArtShapes::jackSocket (g, c, jack.isOutput, collar);
    }
}

void printJackLabels (juce::Graphics& ink)
{
    const auto bounds = layoutJacks();

    for (int row = 0; row < numJacks; ++row)
    {
        const auto& jack = jackTable[row];
        const auto c = anchorOf (bounds[(size_t) row]);

        // Room for the label: half the way to the nearest jack on the same row.
        float room = 64.0f;
        for (int other = 0; other < numJacks; ++other)
        {
            const auto o = anchorOf (bounds[(size_t) other]);
            if (other != row && std::abs (o.y - c.y) < 10.0f)
                room = std::min (room, std::abs (o.x - c.x) - 5.0f);
        }

        // The label fills the button's lower 13 px, below the nut.
        const juce::Rectangle<float> area (c.x - room * 0.5f, c.y + 11.0f, room, 10.0f);
        ink.setColour (ArtShapes::Colours::print);
        ArtFonts::drawFitted (ink, jack.label, area, ArtFonts::condensed (12.0f, true, 0.84f, 0.02f),
                              juce::Justification::centred, 0.55f);

        if (jack.isOutput)
        {
            // Outputs are marked with a small arrow above the nut, amber for events.
            juce::Path arrow;
            arrow.addTriangle (c.x - 3.6f, c.y - 17.0f, c.x + 3.6f, c.y - 17.0f, c.x, c.y - 12.6f);
            ink.setColour (isEventOutput (jack.number) ? ArtShapes::Colours::amber : ArtShapes::Colours::print);
            ink.fillPath (arrow);
        }
    }
}
}
