/*
 * Builds and tears down the plug-in's processor and brings its playing state to a known start. The
 * constructor looks up the raw atomic value of each parameter once by its ID, and readParameters
 * later loads through those pointers, so reading a snapshot needs neither a lock nor a string
 * lookup. State writers hold a ScopedStateWrite, which keeps stateGeneration odd while they work;
 * prepareToPlay accepts a snapshot if the counter was even and did not move during the read. The
 * momentary archive switches become press counters in parameterChanged, and prepareToPlay takes
 * the counts it finds as its starting point.
 */
#include "OmbrikProcessor.h"
#include "editor/OmbrikEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Indices into otherParameterValues.
    enum OtherParameter : int
    {
        // Slots of the 119-entry pointer array: 0..16 single parameters, 17..80 four fields for
        // each of 16 routes, 81..86 sequencer settings, 87..102 step pitches and 103..118 step
        // gates. A new entry in one group moves the start of the groups after it.
        modeValue = 0, waveValue, syncValue, divisionValue, bpmValue, randomModeValue, muteValue, dampValue,
        coreTypeValue, detectorTypeValue, evolutionHoldValue, archiveModeValue, archiveClipValue,
        archivePlayValue, archiveRetriggerValue, structureNormalValue, archiveStopValue,
        firstRouteValue = 17,
        seqRunValue = 81, seqSyncValue, seqTempoValue, seqLengthValue, seqGateTimeValue, seqOrderValue,
        firstStepPitchValue = 87,
        firstStepGateValue = 103
    };

    // Same order as modeValue..archiveStopValue; the constructor uses one index for both, so a
    // swap here would silently cross two parameters.
    const char* const otherParameterIds[firstRouteValue] = {
        "mode", "wave", "sync", "division", "bpm", "random_mode", "mute", "damp",
        "core_type", "detector_type", "evolution_hold", "archive_mode", "archive_clip",
        "archive_play", "archive_retrigger", "structure_normal", "archive_stop"
    };

    // Same order as seqRunValue..seqOrderValue, which are filled as seqRunValue + i.
    const char* const sequencerIds[6] = { "seq_run", "seq_sync", "seq_tempo", "seq_length", "seq_gate_time", "seq_order" };

    // The position is the offset within a route's four slots; readParameters relies on it as base
    // + 0 to base + 3.
    const char* const routeFields[4] = { "source", "target", "depth", "enabled" };

    /** A switch read from its raw value; a non-finite value reads as the default. */
    bool readSwitch (const std::atomic<float>* value, bool defaultValue)
    {
        // Relaxed is enough for one value on its own. Consistency across the whole set comes from
        // stateGeneration, which the caller checks.
        const auto v = value->load (std::memory_order_relaxed);
        return std::isfinite (v) ? v > 0.5f : defaultValue;
    }

    /** A choice or integer rounded half to even; a non-finite value reads as the default. */
    int readIndex (const std::atomic<float>* value, int defaultValue)
    {
        const auto v = value->load (std::memory_order_relaxed);
        // Rounding keeps a raw 1.9999 at index 2 where a plain cast gives 1. The finite check
        // comes first because casting NaN or infinity to int is undefined behaviour.
        return std::isfinite (v) ? (int) std::nearbyint (v) : defaultValue;
    }

    // What a switch or choice reads as when its raw value is not finite.
    const ParameterSnapshot snapshotDefaults;

    double readValue (const std::atomic<float>* value)
    {
        return (double) value->load (std::memory_order_relaxed);
    }

}

//==============================================================================
OmbrikProcessor::OmbrikProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "OmbrikState", createParameterLayout())
{
    // getTailLengthSeconds dereferences this pointer directly, so it must be set before a host can
    // ask for the tail.
    archiveLibrary = sharedArchiveLibrary();
    resetClock (sequencerClock);
    clearNotes (noteTable);

    // The host uses this count to line the output up with other tracks. It equals
    // archiveDelayLength, so look at both before changing either.
    setLatencySamples (4);

    for (int row = 0; row < numParameterRows; ++row)
        rowParameterValues[(size_t) row] = parameters.getRawParameterValue (parameterTable[row].id);

    for (int i = 0; i < firstRouteValue; ++i)
        otherParameterValues[(size_t) i] = parameters.getRawParameterValue (otherParameterIds[i]);

    // Slot 2, field 3 lands at 17 + 8 + 3 = 28 and holds route_3_enabled.
    for (int slot = 0; slot < numRoutes; ++slot)
        for (int field = 0; field < 4; ++field)
            otherParameterValues[(size_t) (firstRouteValue + 4 * slot + field)] = parameters.getRawParameterValue (routeParameterId (slot, routeFields[field]));

    for (int i = 0; i < 6; ++i)
        otherParameterValues[(size_t) (seqRunValue + i)] = parameters.getRawParameterValue (sequencerIds[i]);

    for (int step = 0; step < numSequencerSteps; ++step)
    {
        otherParameterValues[(size_t) (firstStepPitchValue + step)] = parameters.getRawParameterValue (stepParameterId (step, "pitch"));
        otherParameterValues[(size_t) (firstStepGateValue + step)] = parameters.getRawParameterValue (stepParameterId (step, "gate"));
    }

    // An ID the tree does not know yields a null pointer. These checks catch a mistyped ID in a
    // debug build, before readParameters dereferences it.
    jassert (std::none_of (rowParameterValues.begin(), rowParameterValues.end(), [] (auto* v) { return v == nullptr; }));
    jassert (std::none_of (otherParameterValues.begin(), otherParameterValues.end(), [] (auto* v) { return v == nullptr; }));

    // These are copies of the pointers, not of the values, so the sequencer sees later parameter
    // changes without another lookup.
    sequencerValues.run = otherParameterValues[seqRunValue];
    sequencerValues.sync = otherParameterValues[seqSyncValue];
    sequencerValues.tempo = otherParameterValues[seqTempoValue];
    sequencerValues.length = otherParameterValues[seqLengthValue];
    sequencerValues.gateTime = otherParameterValues[seqGateTimeValue];
    sequencerValues.order = otherParameterValues[seqOrderValue];

    for (int step = 0; step < numSequencerSteps; ++step)
    {
        sequencerValues.pitches[step] = otherParameterValues[(size_t) (firstStepPitchValue + step)];
        sequencerValues.gates[step] = otherParameterValues[(size_t) (firstStepGateValue + step)];
    }

    loadFactoryPreset (-1);
    // Cleared after the load, so whatever it leaves in these two does not carry over into the
    // first block.
    resetRequest.exchange (false);
    presetGeneration.exchange (0);

    // Registered after the INIT load, so values set by that load cannot count as a press of either
    // switch.
    parameters.addParameterListener ("archive_retrigger", this);
    parameters.addParameterListener ("archive_stop", this);

    for (auto* parameter : getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            parameters.addParameterListener (withId->paramID, &parameterChanges);
}

OmbrikProcessor::~OmbrikProcessor()
{
    // A queued handleAsyncUpdate must not arrive once the object is gone.
    cancelPendingUpdate();
    parameters.removeParameterListener ("archive_retrigger", this);
    parameters.removeParameterListener ("archive_stop", this);

    // parameterChanges is declared after parameters and is therefore destroyed before it; left
    // registered, it would be a dangling listener in a tree that still exists.
    for (auto* parameter : getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            parameters.removeParameterListener (withId->paramID, &parameterChanges);
}

//==============================================================================
juce::String OmbrikProcessor::getPresetName() const
{
    const juce::ScopedLock lock (presetNameLock);
    return presetName;
}

void OmbrikProcessor::setPresetName (const juce::String& newName)
{
    const juce::ScopedLock lock (presetNameLock);
    presetName = newName;
}

// Takes the mutex, then makes the counter odd, for example 6 to 7. A nested writer on the same
// thread passes the recursive mutex, sees 7 and leaves ownsWrite false, so the outermost one alone
// ends the write.
OmbrikProcessor::ScopedStateWrite::ScopedStateWrite (OmbrikProcessor& owner)
    : processor (owner), lock (owner.stateWriteMutex)
{
    // Writers are serialised by the lock, so an odd counter here can only be a
    // write that this thread already owns further up the stack.
    if ((processor.stateGeneration.load() & 1u) == 0)
    {
        processor.stateGeneration.fetch_add (1);
        ownsWrite = true;
    }
}

// The body runs before the lock member is destroyed, so the counter is even again before another
// thread can begin its write.
OmbrikProcessor::ScopedStateWrite::~ScopedStateWrite()
{
    if (ownsWrite)
    {
        // Stores the even number the next line is about to publish: at 7 this holds 8, then the
        // counter becomes 8. In this order, a reader that sees the new generation also finds
        // presetGeneration up to date.
        processor.presetGeneration.exchange (processor.stateGeneration.load() + 1);
        processor.stateGeneration.fetch_add (1);
    }
}

// The leading :: is needed because this member's name hides the free function that does the work.
void OmbrikProcessor::setParameterWithGesture (const juce::String& parameterId, float value)
{
    ::setParameterWithGesture (parameters, parameterId, value);
}

//==============================================================================
double OmbrikProcessor::getTailLengthSeconds() const
{
    // A first clip of 95 seconds gives 95, one of 40 seconds gives 60.
    return juce::jmax (60.0, clipSeconds (archiveLibrary->clips[0]));
}

bool OmbrikProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // A disabled input bus has zero channels and passes; an input that carries channels is
    // refused.
    if (layouts.inputBuses.size() > 0 && layouts.getMainInputChannelSet().size() != 0)
        return false;

    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::stereo() || output == juce::AudioChannelSet::mono();
}

juce::AudioProcessorEditor* OmbrikProcessor::createEditor()
{
    return new OmbrikEditor (*this);
}

// Counts rising edges through 0.5: the values 0, 1, 1, 0, 1 add two presses. The exchange returns
// the value it replaced, so two threads reporting the same press cannot both count it. IDs other
// than archive_stop count as retrigger, which holds because this listener is registered for those
// two alone.
void OmbrikProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const bool isStop = parameterID == "archive_stop";
    auto& lastSeen = isStop ? lastSeenStop : lastSeenRetrigger;
    const auto previous = lastSeen.exchange (newValue);

    if (previous < 0.5f && newValue >= 0.5f)
        (isStop ? archiveStopCount : archiveRetriggerCount).fetch_add (1);
}

//==============================================================================
ParameterSnapshot OmbrikProcessor::takeParameterSnapshot() const
{
    ParameterSnapshot snapshot;
    readParameters (snapshot);
    return snapshot;
}

// Leaves modDepth and inputDepth as the snapshot already has them, 100 percent in a new one, since
// no parameter feeds them.
void OmbrikProcessor::readParameters (ParameterSnapshot& snapshot) const
{
    const auto& defaults = snapshotDefaults;
    const auto& other = otherParameterValues;

    for (int row = 0; row < numParameterRows; ++row)
        snapshot.rows[(size_t) row] = readValue (rowParameterValues[(size_t) row]);

    // The raw value of a choice is its index, so DRONE at 1 reads as true and MIDI at 0 as false.
    // random_mode works the same way.
    snapshot.drone = readSwitch (other[modeValue], defaults.drone);
    snapshot.wave = readValue (other[waveValue]);
    snapshot.lfoSync = readSwitch (other[syncValue], defaults.lfoSync);
    snapshot.division = readIndex (other[divisionValue], defaults.division);
    snapshot.bpm = readValue (other[bpmValue]);
    snapshot.randomSampleHold = readSwitch (other[randomModeValue], defaults.randomSampleHold);
    snapshot.mute = readSwitch (other[muteValue], defaults.mute);
    snapshot.damp = readSwitch (other[dampValue], defaults.damp);
    snapshot.coreType = readIndex (other[coreTypeValue], defaults.coreType);
    snapshot.detectorType = readIndex (other[detectorTypeValue], defaults.detectorType);
    snapshot.evolutionHold = readSwitch (other[evolutionHoldValue], defaults.evolutionHold);
    snapshot.archiveMode = readIndex (other[archiveModeValue], defaults.archiveMode);
    snapshot.archiveClip = readIndex (other[archiveClipValue], defaults.archiveClip);
    snapshot.archivePlay = readSwitch (other[archivePlayValue], defaults.archivePlay);
    snapshot.archiveRetrigger = readSwitch (other[archiveRetriggerValue], defaults.archiveRetrigger);
    snapshot.structureNormal = readSwitch (other[structureNormalValue], defaults.structureNormal);
    snapshot.archiveStop = readSwitch (other[archiveStopValue], defaults.archiveStop);

    for (int slot = 0; slot < numRoutes; ++slot)
    {
        auto& route = snapshot.routes[(size_t) slot];
        const auto base = (size_t) (firstRouteValue + 4 * slot);
        // Index 0 is NONE, so a non-finite source or target leaves the route unconnected.
        route.source = readIndex (other[base], 0);
        route.target = readIndex (other[base + 1], 0);
        route.depth = readValue (other[base + 2]);
        route.enabled = readSwitch (other[base + 3], false);
    }
}

//==============================================================================
void OmbrikProcessor::clearArchiveDelay()
{
    archiveDelayLeft.fill (0.0);
    archiveDelayRight.fill (0.0);
    archiveDelayIndex = 0;
    // Every pair in the ring is now zero, so the count must be the full length to match.
    silentPairsInDelay = archiveDelayLength;
}

void OmbrikProcessor::resetArchivePlayer()
{
    archivePlayer.restartPending = false;
    archivePlayer.playing = false;
    archivePlayer.position = 0.0;
    archivePlayer.fadeTarget = 0.0;
    archivePlayer.fade = 0.0;

    // A clip change still waiting is completed here; clearing the pending fields first would lose
    // it and leave the old recording current. With a null pending clip the current one stays.
    if (archivePlayer.clipPending && archivePlayer.pendingClip != nullptr)
        archivePlayer.currentClip = archivePlayer.pendingClip;

    archivePlayer.clipPending = false;
    archivePlayer.pendingClip = nullptr;
}

void OmbrikProcessor::prepareToPlay (double sampleRate, int)
{
    modulationValid.exchange (false);

    // Same hand-over rule as a block: never take a snapshot in the middle of a state write.
    const auto generation = stateGeneration.load();
    if ((generation & 1u) == 0)
    {
        // Read into a local first: if the counter goes from 8 to 9 meanwhile, the mixed values are
        // dropped and the engine gets the last accepted snapshot, or the defaults when there is
        // none yet.
        auto snapshot = takeParameterSnapshot();
        if (stateGeneration.load() == generation)
            blockSnapshot() = snapshot;
    }

    engine.applySnapshot (blockSnapshot());
    engine.prepare (sampleRate);
    // Marks both cached reads as stale, so an unmoved change count cannot pass them off as current
    // after a restart.
    snapshotChangesValid = false;
    sequencerSettingsValid = false;

    clearNotes (noteTable);
    playHold.exchange (false);
    hostWasPlaying = false;

    resetArchivePlayer();
    archivePlayer.sampleRate = juce::jmax (sampleRate, 8000.0);
    archivePlayer.targetLevel = 0.0;
    archivePlayer.level = 0.0;

    resetClock (sequencerClock);
    // Held within 8000..192000, while the archive player's rate has just the lower bound.
    sequencerClock.sampleRate = juce::jlimit (8000.0, 192000.0, sampleRate);
    sequencerStep.exchange (-1);
    sequencerRunning.exchange (false);

    clearArchiveDelay();
    // Changes are measured from the present switch and counts, so presses made before this call
    // are not taken as new ones.
    lastArchivePlay = blockSnapshot().archivePlay;
    lastRetriggerCount = archiveRetriggerCount.load();
    lastStopCount = archiveStopCount.load();
    lastHostRunning = false;
    expectedHostPositionValid = false;

    meanSquare = peakHoldState = peakLeftState = peakRightState = 0.0;
    outputPeakLeft.exchange (0.0f);
    outputPeakRight.exchange (0.0f);
    // One-pole smoothing with a time constant of 50 ms: at 48000 Hz this is 1 - exp(-1/2400),
    // about 0.000417 per sample. The peak factor below uses 300 ms, so a peak falls to about 37
    // percent in that time.
    rmsCoefficient = 1.0 - std::exp (-1.0 / (sampleRate * 0.05));
    peakDecay = std::exp (-1.0 / (sampleRate * 0.3));

    // Matches none of the recordings 0..2, so no clip counts as already chosen.
    currentClipIndex = -1;
    archiveCommands.exchange (0);
    archivePlaying.exchange (false);
    archivePosition.exchange (0.0f);
    archiveClipSeconds.exchange (0.0f);
}

// Drops notes, playback and waiting archive commands. Clocks, delay and meter states stay as they
// are until prepareToPlay resets them.
void OmbrikProcessor::releaseResources()
{
    modulationValid.exchange (false);
    clearNotes (noteTable);
    playHold.exchange (false);
    resetArchivePlayer();
    archiveCommands.exchange (0);
    archivePlaying.exchange (false);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The plug-in wrapper that calls this owns the returned object.
    return new OmbrikProcessor();
}
