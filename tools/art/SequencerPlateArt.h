#pragma once

#include <juce_graphics/juce_graphics.h>

/** The sequencer overlay's plate (SequencerPlate.png, 1170 x 615, the overlay's
    own size): worn dark metal with plain places for everything the overlay draws
    on it (grooves, captions, paper labels, lamp, order icons, keys and knobs). */
namespace SequencerPlateArt
{
juce::Image render();
}
