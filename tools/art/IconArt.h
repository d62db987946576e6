#pragma once

#include <juce_graphics/juce_graphics.h>

/** The standalone program's 64 x 64 icon (StandaloneZelvarIcon64.png): the
    panel's three-bladed mark in amber on a dark disc, drawn large and without
    its ring so that it still reads at 16 x 16. */
namespace IconArt
{
juce::Image render();

/** The three blades and the hub of the mark about a centre, outer blade radius
    given (the panel draws them with an outer radius of 13 and an inner of 5.2). */
juce::Path mark (juce::Point<float> centre, float outerRadius);
}
