#pragma once

#include "editor/layout/PanelLayout.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The pieces the plate is built from, in the order PanelArt draws them. Hardware
    is drawn into the plate image itself; silkscreen prints into a layer that is
    worn before it is laid on. Coordinates are panel pixels. */
namespace PanelParts
{
inline juce::Rectangle<float> toRect (const PanelLayout::Box& b)
{
    return { (float) b.x, (float) b.y, (float) b.width, (float) b.height };
}

/** Knob centre inside a slot: below the caption strip, as the editor places the slider. */
inline juce::Point<float> knobCentre (const PanelLayout::Box& slot)
{
    return { (float) (slot.x + slot.width / 2), (float) (slot.y + (slot.height - 18) / 2 + 18) };
}

/** The section plates with their printed names. */
struct Section
{
    const char* caption;
    const char* tag;          // short number printed at the caption's end, may be empty
    PanelLayout::Box plate;
};

const std::vector<Section>& sections();

// Surface ---------------------------------------------------------------------
void drawChassis (juce::Graphics& g, juce::Image& plate);
void drawSectionPlates (juce::Graphics& g, juce::Image& plate);
void finishSurface (juce::Image& plate);

// Fittings: hardware on the plates -------------------------------------------
void drawRecesses (juce::Graphics& g);
void drawNameplate (juce::Graphics& g, juce::Image& plate);
void drawKnobCollars (juce::Graphics& g);
void drawJacks (juce::Graphics& g);
void drawKeys (juce::Graphics& g);
void drawMeterWindow (juce::Graphics& g, juce::Image& plate);
void drawLampsAndLeds (juce::Graphics& g);
void drawLeverSwitch (juce::Graphics& g);

// Prints: the silkscreen layer ------------------------------------------------
void printSectionCaptions (juce::Graphics& ink);
void printSlotCaptions (juce::Graphics& ink);
void printScales (juce::Graphics& ink);
void printLegends (juce::Graphics& ink);
void printJackLabels (juce::Graphics& ink);
}
