/*
 * Turns knob and selector values into panel text, and typed text back into values, keeping no
 * state between calls. Unit and id come from the parameter table by row, while special values and
 * captions are tested before the general rules. The two output functions are inverses within their
 * ranges and must be changed together.
 */
#include "KnobTexts.h"

#include "ParameterTable.h"

#include <cmath>

namespace KnobTexts
{
juce::String formatParameterValue (int row, double x)
{
    if (x == 0.0 && (row == Row::detectorDensity || row == Row::lfoRate || row == Row::randomRate))
        return "OFF";

    if (x == 0.0 && row == Row::evolutionRate)
        return "PAUSED";

    const juce::String unit (row >= 0 && row < numParameterRows ? parameterTable[row].unit : "");

    if (unit == "MIDI")
        return juce::String (x, 1) + " MIDI";

    if (unit == "Hz" && x >= 1000.0)
        return juce::String (x / 1000.0, 2) + " kHz";

    // Small values and ratios get two decimals, others one: 0.2 Hz reads "0.20 Hz", 440 Hz reads
    // "440.0 Hz".
    const int decimals = (unit == "x" || std::abs (x) < 10.0) ? 2 : 1;
    return juce::String (x, decimals) + " " + unit;
}

double knobValueFromText (const juce::String& text)
{
    const double number = text.getDoubleValue();
    return text.containsIgnoreCase ("khz") ? number * 1000.0 : number;
}

juce::String shortParameterLabel (int row)
{
    // The row is used as an index unchecked, so callers must pass a valid one.
    const juce::String id (parameterTable[row].id);

    static const char* const special[][2] = {
        { "corelevel", "LEVEL" },           { "structuremix", "MIX" },
        { "note", "DRONE NOTE" },           { "evolution_rate", "MATERIAL RATE" },
        { "lfo_rate", "LFO RATE" },         { "random_rate", "RANDOM RATE" },
        { "detector_decay", "CLICK DECAY" },{ "detector_env_decay", "EVENT DECAY" },
        { "fracture_stress", "STRESS" },    { "fracture_brittle", "BRITTLENESS" },
    };

    // Exceptions go first: the prefix rule below would shorten "lfo_rate" to "RATE", the same as
    // "random_rate".
    for (auto& pair : special)
        if (id == pair[0])
            return pair[1];

    if (id.startsWith ("a_") || id.startsWith ("b_"))
        return id.replace ("_", " ").toUpperCase();

    if (id.containsChar ('_'))
        return id.fromFirstOccurrenceOf ("_", false, false).toUpperCase();

    return id.toUpperCase();
}

juce::String coreTypeText (double value)     { return value < 0.5 ? "ELECTRICAL" : "CORIUM"; }
juce::String detectorTypeText (double value) { return value < 0.5 ? "GEIGER" : "FRACTURE"; }
juce::String randomModeText (double value)   { return value < 0.5 ? "FREE" : "S/H"; }

juce::String waveText (double x)
{
    if (x < 0.0001)                return "SINE";
    if (std::abs (x - 1.0) < 0.0001) return "TRI";
    if (x > 1.9999)                return "SQUARE";

    // Position within the current half: 0.35 gives "S>T 35%" and 1.5 gives "T>Q 50%".
    const double part = x < 1.0 ? x : x - 1.0;
    return juce::String (x < 1.0 ? "S>T " : "T>Q ") + juce::String (juce::roundToInt (part * 100.0)) + "%";
}

juce::String divisionText (double value)
{
    static const char* const names[] = { "1/1", "1/2", "1/4", "1/8", "1/16" };
    return names[juce::jlimit (0, 4, juce::roundToInt (value))];
}

juce::String bpmText (double value)                 { return juce::String (juce::roundToInt (value)) + " BPM"; }
double bpmFromText (const juce::String& text)       { return text.getDoubleValue(); }

juce::String fileNumberText (double value)
{
    return juce::String (juce::jlimit (0, 2, juce::roundToInt (value)) + 1).paddedLeft ('0', 2);
}

double outputFrom0to1 (double p)
{
    p = juce::jlimit (0.0, 1.0, p);
    // The halves meet at 0 dB in mid-travel: 0.25 gives -30 dB and 0.75 gives +3 dB.
    return p <= 0.5 ? 120.0 * p - 60.0 : (p - 0.5) * 12.0;
}

double outputTo0to1 (double v)
{
    v = juce::jlimit (-60.0, 6.0, v);
    // The inverse: -30 dB gives 30 / 120 = 0.25, and +3 dB gives 3 / 12 + 0.5 = 0.75.
    return v <= 0.0 ? (v + 60.0) / 120.0 : v / 12.0 + 0.5;
}
} // namespace KnobTexts
