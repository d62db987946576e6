#pragma once

#include <juce_graphics/juce_graphics.h>

/** The knob artwork sheet (Knobs.png, 1774 x 887): the knurled ring the look
    stretches over every knob body, with a dark knob face inside it, and the spun
    metal cap of the metal knobs. Transparent around the pieces. */
namespace KnobArt
{
juce::Image render();
}
