#pragma once

#include <juce_graphics/juce_graphics.h>

/** The guide's five page pictures, in the panel's style, on transparent ground
    (the guide lays them over its paper at 0.58 opacity, scaled to fit 450 x 185). */
namespace GuidePictures
{
juce::Image dossier();          // page 1: a document folder            (900 x 370)
juce::Image relic();            // page 2: a broken-off piece of the panel (900 x 370)
juce::Image cableCoil();        // page 3: a coiled patch cable         (900 x 370)
juce::Image tapeArchive();      // page 4: two tape reels               (1600 x 960; the guide shows (120, 150, 1350, 720))
juce::Image sequencerRelic();   // page 5: a row of step keys           (900 x 370)
}
