#pragma once

#include <juce_graphics/juce_graphics.h>

/** The front plate as printed (ApprovedPanel.png): a worn, photographed hardware
    panel whose sockets, recesses, lamp sprites and lever line up with the layout
    tables, so the live drawings of the editor land on them. */
namespace PanelArt
{
/** The 1199 x 1312 plate, opaque. */
juce::Image render();

/** The plate with simple stand-ins for what the editor draws live over it (wells,
    knob bodies, lamps, the needle, the look-drawn controls), for judging the art by
    eye; not a resource. */
juce::Image preview (const juce::Image& plate);
}
