#pragma once

#include <juce_graphics/juce_graphics.h>

/** The four colours the whole editor shares (ARGB). */
namespace Palette
{
const juce::Colour amber { 0xFFFFA326 };  // lit lamps and LEDs, active jack rings, event outputs, hint text
const juce::Colour paper { 0xFFDFD0AA };  // switch caps, combo fill, jack hover rings, light lettering
const juce::Colour ink   { 0xFF172117 };  // dark lettering, outlines, arrows, tick marks
const juce::Colour sage  { 0xFF879D86 };  // the cable editor's body
} // namespace Palette
