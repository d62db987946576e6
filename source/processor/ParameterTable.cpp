/*
 * Defines the parameter tables and builds the host's parameter list from them. addRow turns a row
 * of parameterTable into a float parameter, and the other add helpers create those that have no
 * row. createParameterLayout calls them in the order in which the host will see the parameters.
 * Route and step IDs come from two small functions that the processor also uses for its lookups,
 * so both sides agree on the spelling. isRouteCompatible decides which modulation source may feed
 * which target, and setParameterWithGesture changes one parameter as a complete host gesture.
 */
#include "ParameterTable.h"

#include <cmath>

// The row number is the key: addRow takes Row constants as indices, and the processor stores its
// value pointers and snapshot values by the same number. Inserting or moving a row therefore means
// changing Row to match. Defaults are in the row's own units and also fill a default-constructed
// ParameterSnapshot.
const ParameterInfo parameterTable[numParameterRows] = {
    { "corelevel",          "CORELEVEL",          0.0,   100.0,   70.0,    "%",     false },
    { "structuremix",       "STRUCTUREMIX",       0.0,   100.0,   0.0,     "%",     false },
    { "note",               "NOTE",               24.0,  84.0,    36.0,    "MIDI",  false },
    { "core_tune",          "CORE TUNE",          -24.0, 24.0,    0.0,     "st",    false },
    { "core_shape",         "CORE SHAPE",         0.0,   100.0,   0.0,     "%",     false },
    { "core_fm",            "CORE FM",            0.0,   100.0,   0.0,     "%",     false },
    { "core_drift",         "CORE DRIFT",         0.0,   100.0,   0.0,     "%",     false },
    { "detector_density",   "DETECTOR DENSITY",   0.0,   40.0,    0.0,     "evt/s", false },
    { "detector_cluster",   "DETECTOR CLUSTER",   0.0,   100.0,   0.0,     "%",     false },
    { "detector_decay",     "DETECTOR DECAY",     0.0,   500.0,   4.0,     "ms",    false },
    { "detector_level",     "DETECTOR LEVEL",     0.0,   100.0,   0.0,     "%",     false },
    { "structure_tune",     "STRUCTURE TUNE",     -24.0, 24.0,    0.0,     "st",    false },
    { "structure_material", "STRUCTURE MATERIAL", 0.0,   100.0,   40.0,    "%",     false },
    { "structure_decay",    "STRUCTURE DECAY",    0.0,   15.0,    2.0,     "s",     false },
    { "structure_damp",     "STRUCTURE DAMP",     0.0,   100.0,   30.0,    "%",     false },
    { "pressure_drive",     "PRESSURE DRIVE",     0.0,   100.0,   0.0,     "%",     false },
    { "pressure_fold",      "PRESSURE FOLD",      0.0,   100.0,   0.0,     "%",     false },
    { "pressure_cutoff",    "PRESSURE CUTOFF",    20.0,  20000.0, 20000.0, "Hz",    true  },
    { "pressure_feedback",  "PRESSURE FEEDBACK",  0.0,   100.0,   0.0,     "%",     false },
    { "chamber_size",       "CHAMBER SIZE",       0.0,   100.0,   40.0,    "%",     false },
    { "chamber_decay",      "CHAMBER DECAY",      0.0,   20.0,    3.0,     "s",     false },
    { "chamber_damp",       "CHAMBER DAMP",       0.0,   100.0,   55.0,    "%",     false },
    { "chamber_mix",        "CHAMBER MIX",        0.0,   100.0,   0.0,     "%",     false },
    { "a_attack",           "A ATTACK",           0.0,   5000.0,  5.0,     "ms",    false },
    { "a_decay",            "A DECAY",            0.0,   5000.0,  0.0,     "ms",    false },
    { "a_sustain",          "A SUSTAIN",          0.0,   100.0,   100.0,   "%",     false },
    { "a_release",          "A RELEASE",          0.0,   10000.0, 100.0,   "ms",    false },
    { "b_attack",           "B ATTACK",           0.0,   5000.0,  100.0,   "ms",    false },
    { "b_decay",            "B DECAY",            0.0,   5000.0,  800.0,   "ms",    false },
    { "b_sustain",          "B SUSTAIN",          0.0,   100.0,   30.0,    "%",     false },
    { "b_release",          "B RELEASE",          0.0,   10000.0, 2000.0,  "ms",    false },
    { "lfo_rate",           "LFO RATE",           0.0,   20.0,    0.2,     "Hz",    false },
    { "random_rate",        "RANDOM RATE",        0.0,   20.0,    1.0,     "Hz",    false },
    { "instability",        "INSTABILITY",        0.0,   100.0,   0.0,     "%",     false },
    { "output",             "OUTPUT",             -60.0, 6.0,     -12.0,   "dB",    false },
    { "corium_heat",        "CORIUM HEAT",        0.0,   100.0,   65.0,    "%",     false },
    { "corium_coupling",    "CORIUM COUPLING",    0.0,   100.0,   55.0,    "%",     false },
    { "evolution_rate",     "EVOLUTION RATE",     0.0,   8.0,     1.0,     "x",     false },
    { "fracture_stress",    "FRACTURE STRESS",    0.0,   100.0,   45.0,    "%",     false },
    { "fracture_brittle",   "FRACTURE BRITTLE",   0.0,   100.0,   55.0,    "%",     false },
    { "archive_level",      "ARCHIVE LEVEL",      0.0,   100.0,   60.0,    "%",     false },
    { "detector_env_decay", "DETECTOR ENV DECAY", 0.0,   2000.0,  40.0,    "ms",    false },
};

// The position is the value of a route's source parameter, with 0 for no source. modSourceNames
// must keep the same order, or the host would show one source while the route uses another.
const char* const modSourceIds[numModSources] = {
    "none", "trig", "eventenv", "enva", "envb", "lfo", "random", "lfoclock", "randomclock"
};

const char* const modSourceNames[numModSources] = {
    "NONE", "DETECTOR TRIG", "DETECTOR ENV", "ENV A / CORE AMP", "ENV B / AUX CV",
    "LFO", "RANDOM", "LFO CLOCK", "RANDOM CLOCK"
};

// Positions 1..37 are the targets isRouteCompatible accepts, so a longer list needs a higher limit
// there. The names below run in parallel: position 35 is archiveplay here and ARCHIVE TRIGGER
// there.
const char* const modTargetIds[numModTargets] = {
    "none", "pitch", "shape", "fm", "density", "excite", "tune", "decay", "drive", "cutoff",
    "feedback", "sh", "size", "mix", "fold", "level", "drift", "heat", "coupling", "cluster",
    "clickdecay", "clicklevel", "envdecay", "stress", "brittle", "materialrate", "material",
    "damp", "structuremix", "chamberdecay", "chamberdamp", "lforate", "wave", "randomrate",
    "archivelevel", "archiveplay", "archivestop", "instability"
};

// These become the entries of a choice parameter, whose normalised value is the index divided by
// the last index. Adding an entry, even at the end, shifts what recorded automation means: target
// 1 sits at 1/37 now and would move to 1/38.
const char* const modTargetNames[numModTargets] = {
    "NONE", "CORE PITCH", "CORE SHAPE", "CORE FM", "DETECTOR DENSITY", "STRUCTURE EXCITE",
    "STRUCTURE TUNE", "STRUCTURE DECAY", "PRESSURE DRIVE", "PRESSURE CUTOFF",
    "PRESSURE FEEDBACK", "S/H TRIG", "CHAMBER SIZE", "CHAMBER MIX", "PRESSURE FOLD",
    "CORE LEVEL", "CORE DRIFT", "MATERIAL HEAT", "CORIUM COUPLING", "DETECTOR CLUSTER",
    "CLICK DECAY", "CLICK LEVEL", "EVENT ENV DECAY", "FRACTURE STRESS", "FRACTURE BRITTLE",
    "MATERIAL RATE", "STRUCTURE MATERIAL", "STRUCTURE DAMP", "STRUCTURE MIX", "CHAMBER DECAY",
    "CHAMBER DAMP", "LFO RATE", "LFO MORPH", "RANDOM RATE", "ARCHIVE LEVEL",
    "ARCHIVE TRIGGER", "ARCHIVE STOP", "INSTABILITY"
};

// The order sets the archive_clip index 0..2, because the titles are added to that choice in this
// sequence.
const ArchiveRecordingName archiveRecordingNames[numArchiveClips] = {
    { "PRIPYAT EVACUATION",          "Pripyat_1986.ogg" },
    { "CHERNOBYL TELEPHONE",         "Telephone_1986.ogg" },
    { "DUGA-3 / RUSSIAN WOODPECKER", "Woodpecker.ogg" },
};

namespace
{
    using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

    // Gives each parameter version hint 1. JUCE uses the hint to order Audio Unit parameters, so
    // one added in a later release should carry a higher number to keep the existing order.
    juce::ParameterID versioned (const juce::String& id)
    {
        return juce::ParameterID { id, 1 };
    }

    // The count must not exceed the length of the array, as nothing here marks its end.
    juce::StringArray namesOf (const char* const* names, int count)
    {
        juce::StringArray result;
        for (int i = 0; i < count; ++i)
            result.add (names[i]);
        return result;
    }

    void addRow (Layout& layout, int row)
    {
        const auto& info = parameterTable[row];
        // An interval of 0 means no snapping and a skew of 1 a linear range. Rows such as note and
        // core_tune can therefore hold fractions of a semitone.
        juce::NormalisableRange<float> range ((float) info.minimum, (float) info.maximum, 0.0f, 1.0f);

        if (info.geometricCentre)
        {
            // Puts the host's normalised centre on the geometric mean of the range.
            const auto minimum = (float) info.minimum;
            const auto maximum = (float) info.maximum;
            // The minimum must be above 0 for such a row: with 0 the centre is 0 as well, and the
            // skew below works out as 0.
            const auto centre = std::sqrt (minimum * maximum);
            // JUCE maps a value to its linear proportion raised to the skew, so this solves
            // proportion^skew = 0.5 for the centre. For pressure_cutoff, 20..20000 Hz, the centre
            // is about 632 Hz, its proportion about 0.0307 and the skew about 0.199.
            range.skew = std::log (0.5f) / std::log ((centre - minimum) / (maximum - minimum));
            range.symmetricSkew = false;
        }

        layout.add (std::make_unique<juce::AudioParameterFloat> (versioned (info.id), info.name,
                                                                 range, (float) info.defaultValue));
    }

    // For float parameters outside parameterTable, with a linear range; their values reach the
    // snapshot through named fields instead of rows.
    void addFloat (Layout& layout, const char* id, const char* name, float minimum, float maximum, float defaultValue)
    {
        layout.add (std::make_unique<juce::AudioParameterFloat> (versioned (id), name,
                                                                 juce::NormalisableRange<float> (minimum, maximum, 0.0f, 1.0f),
                                                                 defaultValue));
    }

    // The default is an index into choices, and the raw value read later is that index too, not
    // the text.
    void addChoice (Layout& layout, const juce::String& id, const juce::String& name, const juce::StringArray& choices, int defaultIndex)
    {
        layout.add (std::make_unique<juce::AudioParameterChoice> (versioned (id), name, choices, defaultIndex));
    }

    void addSwitch (Layout& layout, const juce::String& id, const juce::String& name, bool defaultValue)
    {
        layout.add (std::make_unique<juce::AudioParameterBool> (versioned (id), name, defaultValue));
    }

    // Both bounds are inclusive, so seq_length with 1 and 16 can take 16 values.
    void addInt (Layout& layout, const juce::String& id, const juce::String& name, int minimum, int maximum, int defaultValue)
    {
        layout.add (std::make_unique<juce::AudioParameterInt> (versioned (id), name, minimum, maximum, defaultValue));
    }

    // 7 becomes "07" and 16 stays "16"; a longer number is not cut.
    juce::String twoDigits (int number)
    {
        return juce::String (number).paddedLeft ('0', 2);
    }
}

// The order of the calls is the host's parameter order, so a parameter inserted in the middle
// changes the index of those after it. The processor finds its values by ID and does not depend on
// this order.
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    Layout layout;

    // Adds the rows up to output; the remaining rows follow further down, among the parameters
    // they sit next to. Each row has to be added exactly once: a missed one leaves a null pointer
    // in the processor, and a repeated one gives two parameters the same ID.
    for (int row = 0; row <= Row::output; ++row)
        addRow (layout, row);

    addChoice (layout, "mode", "Performance Mode", { "MIDI", "DRONE" }, 0);
    addFloat (layout, "wave", "LFO Wave Morph", 0.0f, 2.0f, 0.0f);
    addSwitch (layout, "sync", "LFO BPM Sync", false);
    // Index 2 is 1/4, the value ParameterSnapshot::division also starts with and falls back to.
    // Keep the two equal.
    addChoice (layout, "division", "LFO Division", { "1/1", "1/2", "1/4", "1/8", "1/16" }, 2);
    addFloat (layout, "bpm", "Internal BPM", 30.0f, 300.0f, 120.0f);
    addChoice (layout, "random_mode", "Random Mode", { "FREE", "S/H" }, 0);
    addSwitch (layout, "mute", "Output Mute", false);
    addSwitch (layout, "damp", "DAMP Suppression", false);

    const auto sourceNames = namesOf (modSourceNames, numModSources);
    const auto targetNames = namesOf (modTargetNames, numModTargets);

    for (int slot = 0; slot < numRoutes; ++slot)
    {
        const auto prefix = "Patch " + juce::String (slot + 1) + " ";
        // A route starts as NONE to NONE with depth 0 and switched off, the same values a
        // default-constructed snapshot is documented to hold as a cleared route.
        addChoice (layout, routeParameterId (slot, "source"), prefix + "Source", sourceNames, 0);
        addChoice (layout, routeParameterId (slot, "target"), prefix + "Target", targetNames, 0);
        layout.add (std::make_unique<juce::AudioParameterFloat> (versioned (routeParameterId (slot, "depth")), prefix + "Depth",
                                                                 juce::NormalisableRange<float> (-100.0f, 100.0f, 0.0f, 1.0f), 0.0f));
        addSwitch (layout, routeParameterId (slot, "enabled"), prefix + "Enabled", false);
    }

    for (int row = Row::coriumHeat; row <= Row::fractureBrittle; ++row)
        addRow (layout, row);

    addChoice (layout, "core_type", "CORE Type", { "ELECTRICAL", "CORIUM" }, 0);
    addChoice (layout, "detector_type", "DETECTOR Type", { "GEIGER", "FRACTURE" }, 0);
    addSwitch (layout, "evolution_hold", "Hold Material Evolution", false);
    addRow (layout, Row::archiveLevel);
    addChoice (layout, "archive_mode", "Archive Playback Mode", { "ONCE", "LOOP" }, 0);

    juce::StringArray clipTitles;
    for (const auto& recording : archiveRecordingNames)
        clipTitles.add (recording.title);
    addChoice (layout, "archive_clip", "Archive Recording", clipTitles, 0);

    addRow (layout, Row::detectorEnvDecay);
    addSwitch (layout, "archive_play", "Archive Play Gate", false);
    addSwitch (layout, "archive_retrigger", "Archive Retrigger", false);
    // On by default, as in ParameterSnapshot, unlike most of the switches here.
    addSwitch (layout, "structure_normal", "Detector to Structure Normal", true);
    addSwitch (layout, "archive_stop", "Archive Stop", false);
    addSwitch (layout, "seq_run", "Sequencer Run", false);
    addSwitch (layout, "seq_sync", "Sequencer Host Sync", true);
    addFloat (layout, "seq_tempo", "Sequencer Tempo", 30.0f, 300.0f, 120.0f);
    // Sets how many steps are in use; the loop below creates pitch and gate parameters for the
    // full set whatever this value is.
    addInt (layout, "seq_length", "Sequencer Length", 1, 16, 8);
    addFloat (layout, "seq_gate_time", "Sequencer Gate", 5.0f, 100.0f, 80.0f);

    for (int step = 0; step < numSequencerSteps; ++step)
    {
        const auto number = twoDigits (step + 1);
        // stepParameterId adds the 1 itself, so it gets step and not number. Step 0 has the ID
        // seq_pitch_01 and the name Step 01 Pitch.
        addInt (layout, stepParameterId (step, "pitch"), "Step " + number + " Pitch", -24, 24, 0);
        addSwitch (layout, stepParameterId (step, "gate"), "Step " + number + " Gate", true);
    }

    // Comes after the steps although its pointer slot, seqOrderValue, lies before them; the lookup
    // by ID makes the difference harmless.
    addChoice (layout, "seq_order", "Sequencer Order", { "FORWARD", "REVERSE", "RANDOM", "PING-PONG" }, 0);
    return layout;
}

// Takes a zero-based slot and writes a one-based number without padding: slot 0 gives
// route_1_source and slot 9 gives route_10_source. Saved states and host automation refer to these
// IDs, so the format must not change.
juce::String routeParameterId (int slotIndex, const char* suffix)
{
    return "route_" + juce::String (slotIndex + 1) + "_" + suffix;
}

// Zero-based like the route version, but padded to two digits: step 9 of kind "gate" gives
// seq_gate_10.
juce::String stepParameterId (int stepIndex, const char* kind)
{
    return "seq_" + juce::String (kind) + "_" + twoDigits (stepIndex + 1);
}

bool isRouteCompatible (int source, int target)
{
    // Rejects NONE at either end as well as indices past the lists. The limits 8 and 37 are the
    // last positions in modSourceIds and modTargetIds.
    if (source < 1 || source > 8 || target < 1 || target > 37)
        return false;

    // Event sources pair with event targets and continuous sources with continuous targets; a
    // mixed pair is refused in both directions.
    if (isEventSource (source) != isEventTarget (target))
        return false;

    // The single pair refused by name, even when the kinds match.
    return ! (source == ModSource::randomclock && target == ModTarget::sh);
}

// Takes the value in the parameter's own units, such as Hz or a choice index. An unknown ID is
// ignored without notice.
void setParameterWithGesture (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, float value)
{
    auto* parameter = state.getParameter (parameterId);

    if (parameter == nullptr)
        return;

    // The conversion first brings the value into the legal range, so 25000 for pressure_cutoff
    // becomes 1.0, the same as 20000.
    const auto normalised = parameter->convertTo0to1 (value);

    // Without this, setting a value that is already there would still send the host an empty
    // gesture. The tolerance applies to the normalised value: on a 0..100 range it is about
    // 0.00001 units.
    if (std::abs (parameter->getValue() - normalised) <= 1.0e-7f)
        return;

    // The host treats what lies between begin and end as one user action, so the set must stay
    // inside the pair. Setting the value also runs the tree's listeners, which is how the
    // processor's change counter notices it.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalised);
    parameter->endChangeGesture();
}
