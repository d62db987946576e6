#pragma once

#include <juce_core/juce_core.h>

/** Texts and mouse ranges of the panel's knobs and selectors. Pure functions. */
namespace KnobTexts
{
/** A row's value in its unit: "OFF" for a rate or density at 0, "PAUSED" for the
    material rate at 0, "36.0 MIDI", "20.00 kHz", "12.0 %", "0.20 Hz". */
juce::String formatParameterValue (int row, double value);

/** The leading number of a typed value, times 1000 when it says kHz. */
double knobValueFromText (const juce::String& text);

/** The short caption a row's knob carries ("TUNE", "A ATTACK", "DRONE NOTE"). */
juce::String shortParameterLabel (int row);

juce::String coreTypeText (double value);      // ELECTRICAL / CORIUM
juce::String detectorTypeText (double value);  // GEIGER / FRACTURE
juce::String waveText (double value);          // SINE, S>T 35%, TRI, T>Q 50%, SQUARE
juce::String divisionText (double value);      // 1/1 .. 1/16
juce::String bpmText (double value);           // "120 BPM"
double bpmFromText (const juce::String& text);
juce::String randomModeText (double value);    // FREE / S/H
juce::String fileNumberText (double value);    // 01 .. 03

/** The output knob's travel: the lower half spans -60..0 dB, the upper 0..+6 dB. */
double outputFrom0to1 (double proportion);
double outputTo0to1 (double decibels);
} // namespace KnobTexts
