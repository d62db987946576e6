#pragma once

#include <juce_graphics/juce_graphics.h>

/** The guide's paper (GuidePaper.png, 1170 x 615): an aged manual page, light
    enough for the guide's dark brown text (0xff443b2c), with the wear of use
    kept to its margins. */
namespace GuidePaperArt
{
juce::Image render();
}
