#pragma once

#include <juce_graphics/juce_graphics.h>

/** What the editor relies on in the printed plate, checked on a decoded image:
    plain surface on every in-painted frame and on the MIDI / DRONE caption rows,
    the lever track the same column for column, bluish (or, at event inputs,
    orange) rings at the input jacks, a lit and a dark lamp sprite. */
namespace PanelContract
{
/** An empty array when the plate keeps every promise, else one line per breach. */
juce::StringArray breaches (const juce::Image& plate);
}
