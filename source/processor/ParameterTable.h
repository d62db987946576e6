#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** One continuous parameter shared by processor and editor. The row index is a
    shared key: knobs, the knob taper, the snapshot's rows and the published
    modulated values are all indexed by it. */
struct ParameterInfo
{
    const char* id;
    const char* name;        // display name, also the host-visible name
    double minimum;
    double maximum;
    double defaultValue;
    const char* unit;        // printed by the editor after a value; not given to the host
    bool geometricCentre;    // host range centred on sqrt (minimum * maximum)
};

constexpr int numParameterRows = 42;
constexpr int numParameters = 161;
constexpr int numRoutes = 16;
constexpr int numSequencerSteps = 16;
constexpr int numModSources = 9;
constexpr int numModTargets = 38;

extern const ParameterInfo parameterTable[numParameterRows];

/** Row indices of parameterTable that other code refers to by name. */
namespace Row
{
    enum : int
    {
        corelevel = 0, structuremix, note, coreTune, coreShape, coreFm, coreDrift,
        detectorDensity, detectorCluster, detectorDecay, detectorLevel,
        structureTune, structureMaterial, structureDecay, structureDamp,
        pressureDrive, pressureFold, pressureCutoff, pressureFeedback,
        chamberSize, chamberDecay, chamberDamp, chamberMix,
        aAttack, aDecay, aSustain, aRelease, bAttack, bDecay, bSustain, bRelease,
        lfoRate, randomRate, instability, output,
        coriumHeat, coriumCoupling, evolutionRate, fractureStress, fractureBrittle,
        archiveLevel, detectorEnvDecay
    };
}

/** Modulation source index (the choice index of route_N_source). */
namespace ModSource
{
    enum : int { none = 0, trig, eventenv, enva, envb, lfo, random, lfoclock, randomclock };
}

/** Modulation target index (the choice index of route_N_target). */
namespace ModTarget
{
    enum : int
    {
        none = 0, pitch, shape, fm, density, excite, tune, decay, drive, cutoff, feedback,
        sh, size, mix, fold, level, drift, heat, coupling, cluster, clickdecay, clicklevel,
        envdecay, stress, brittle, materialrate, material, damp, structuremix, chamberdecay,
        chamberdamp, lforate, wave, randomrate, archivelevel, archiveplay, archivestop, instability
    };
}

extern const char* const modSourceIds[numModSources];
extern const char* const modSourceNames[numModSources];
extern const char* const modTargetIds[numModTargets];
extern const char* const modTargetNames[numModTargets];

/** The three archive recordings in clip order: choice texts of archive_clip and
    the file names the archive display shows. */
struct ArchiveRecordingName
{
    const char* title;
    const char* fileName;
};

constexpr int numArchiveClips = 3;
extern const ArchiveRecordingName archiveRecordingNames[numArchiveClips];

/** One patch route as the snapshot, the engine and the editor see it. */
struct RouteSlot
{
    int source = 0;       // ModSource
    int target = 0;       // ModTarget
    double depth = 0.0;   // percent, -100..100
    bool enabled = false;
};

/** Builds the 161 host parameters in their fixed creation order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** "route_" + (slotIndex + 1) + "_" + suffix; slotIndex 0..15. */
juce::String routeParameterId (int slotIndex, const char* suffix);

/** "seq_pitch_NN" / "seq_gate_NN" with a two-digit step number; stepIndex 0..15. */
juce::String stepParameterId (int stepIndex, const char* kind);

/** Event sources fire triggers (DETECTOR TRIG, LFO CLOCK, RANDOM CLOCK); the rest are continuous. */
constexpr bool isEventSource (int source)
{
    return source == ModSource::trig || source == ModSource::lfoclock || source == ModSource::randomclock;
}

/** Event targets take triggers (STRUCTURE EXCITE, S/H TRIG, ARCHIVE TRIGGER, ARCHIVE STOP). */
constexpr bool isEventTarget (int target)
{
    return target == ModTarget::excite || target == ModTarget::sh
        || target == ModTarget::archiveplay || target == ModTarget::archivestop;
}

/** The parameterTable row a continuous target drives; -1 for none, the event
    targets, the LFO morph (which has no row) and indices outside the table. */
inline int modTargetRow (int target)
{
    constexpr int rows[numModTargets] = {
        -1,
        Row::coreTune, Row::coreShape, Row::coreFm, Row::detectorDensity,         // pitch, shape, fm, density
        -1,                                                                       // excite
        Row::structureTune, Row::structureDecay, Row::pressureDrive,             // tune, decay, drive
        Row::pressureCutoff, Row::pressureFeedback,                               // cutoff, feedback
        -1,                                                                       // sh
        Row::chamberSize, Row::chamberMix, Row::pressureFold, Row::corelevel,    // size, mix, fold, level
        Row::coreDrift, Row::coriumHeat, Row::coriumCoupling,                     // drift, heat, coupling
        Row::detectorCluster, Row::detectorDecay, Row::detectorLevel,             // cluster, clickdecay, clicklevel
        Row::detectorEnvDecay, Row::fractureStress, Row::fractureBrittle,         // envdecay, stress, brittle
        Row::evolutionRate, Row::structureMaterial, Row::structureDamp,           // materialrate, material, damp
        Row::structuremix, Row::chamberDecay, Row::chamberDamp, Row::lfoRate,     // structuremix .. lforate
        -1,                                                                       // wave
        Row::randomRate, Row::archiveLevel,                                       // randomrate, archivelevel
        -1, -1,                                                                   // archiveplay, archivestop
        Row::instability
    };
    return target >= 0 && target < numModTargets ? rows[target] : -1;
}

/** The one route rule of the system: which sources may drive which targets. */
bool isRouteCompatible (int source, int target);

/** Sets one parameter, given in its own units (a choice or switch as its index
    or 0/1), as a complete host gesture. Does nothing for an unknown id or when
    the parameter already holds the value. Message thread. */
void setParameterWithGesture (juce::AudioProcessorValueTreeState& state,
                              const juce::String& parameterId, float value);
