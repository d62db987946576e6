#pragma once

#include <juce_graphics/juce_graphics.h>

/** The texture sheet (PanelTexture.png, 1254 x 1254): four quarters of grain and
    wear. Quarter 0 fine enamel grain, 1 the grime and rub of a switch cap (drawn
    faintly over the caps), 2 brushed metal, 3 rust and stains. */
namespace TextureArt
{
juce::Image render();
}
