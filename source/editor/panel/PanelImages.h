#pragma once

#include <juce_graphics/juce_graphics.h>

/** Images decoded from the embedded resources, each made once per process on
    first use (thread-safe function statics) and read-only afterwards. An image
    whose resource is missing or does not decode is invalid (isNull), and whoever
    draws it draws nothing in its place. */

/** The plate as printed: the decoded ApprovedPanel_png. Sampled for the lamp
    sprites and the random-mode lever; never painted on. */
const juce::Image& rawPanelImage();

/** The plate once painted over (in-painted marks, logo, wells, rust jack rings);
    what the canvas shows and what pressed reference buttons shift. When the plate
    did not decode, a plain 1199 x 1312 fill of the panel colour. */
const juce::Image& panelBackground();

/** Builds the painted plate from a raw one; panelBackground caches its result. */
juce::Image renderPanelBackground (const juce::Image& raw);

/** Fills a rectangle from its one-pixel frame: column blend, then 600 rounds of
    neighbour averaging; the frame stays as it is. The rectangle must lie inside
    the image with its frame. */
void inpaintRect (juce::Image& image, juce::Rectangle<int> area);

/** Knob artwork sprites cut from Knobs_png: 0 knurled ring, 1 (cut, unused),
    2 brushed cap. */
const juce::Image& knobSprite (int index);

/** The four quarters of the texture sheet, index clamped to 0..3. */
const juce::Image& textureTile (int index);
