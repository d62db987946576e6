/*
 * Assembles the panel picture in layers, from chassis to lever switch, and returns it as RGB. The
 * order of the passes decides what gets worn or finished, and each Graphics lives in its own block
 * so that it is gone before the next pass works on the image.
 */
#include "PanelArt.h"

#include "ArtPixels.h"
#include "PanelParts.h"

using namespace PanelLayout;

namespace PanelArt
{
juce::Image render()
{
    juce::Image plate (juce::Image::ARGB, panelWidth, panelHeight, true);

    {
        juce::Graphics g (plate);
        PanelParts::drawChassis (g, plate);
        PanelParts::drawSectionPlates (g, plate);
        PanelParts::drawRecesses (g);
        PanelParts::drawNameplate (g, plate);
        PanelParts::drawKnobCollars (g);
    }

    // Silkscreen: printed on its own layer, rubbed, then laid on the enamel.
    juce::Image prints (juce::Image::ARGB, panelWidth, panelHeight, true);
    {
        juce::Graphics ink (prints);
        PanelParts::printSectionCaptions (ink);
        PanelParts::printSlotCaptions (ink);
        PanelParts::printScales (ink);
        PanelParts::printLegends (ink);
        PanelParts::printJackLabels (ink);
    }
    // Wearing the separate layer rubs the lettering without touching the enamel, so it has to
    // happen before the layer is drawn onto the plate.
    ArtPixels::wearPrint (prints, 0.45f, 913u);

    {
        juce::Graphics g (plate);
        g.drawImageAt (prints, 0, 0);
        PanelParts::drawJacks (g);
        PanelParts::drawKeys (g);
        PanelParts::drawMeterWindow (g, plate);
        PanelParts::drawLampsAndLeds (g);
    }

    PanelParts::finishSurface (plate);

    {
        juce::Graphics g (plate);
        // Drawn after the finishing pass, which therefore leaves the lever unaltered.
        PanelParts::drawLeverSwitch (g);
    }

    return ArtPixels::toRGB (plate);
}
}
