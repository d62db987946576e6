#include "OmbrikProcessor.h"
#include "editor/OmbrikEditor.h"

#include <algorithm>
#include <cmath>

namespace
{
    // Indices into otherParameterValues.
    enum OtherParameter : int
    {
        modeValue = 0, waveValue, syncValue, divisionValue, bpmValue, randomModeValue, muteValue, dampValue,
        coreTypeValue, detectorTypeValue, evolutionHoldValue, archiveModeValue, archiveClipValue,
        archivePlayValue, archiveRetriggerValue, structureNormalValue, archiveStopValue,
        firstRouteValue = 17,
        seqRunValue = 81, seqSyncValue, seqTempoValue, seqLengthValue, seqGateTimeValue, seqOrderValue,
        firstStepPitchValue = 87,
        firstStepGateValue = 103
    };

    const char* const otherParameterIds[firstRouteValue] = {
        "mode", "wave", "sync", "division", "bpm", "random_mode", "mute", "damp",
        "core_type", "detector_type", "evolution_hold", "archive_mode", "archive_clip",
        "archive_play", "archive_retrigger", "structure_normal", "archive_stop"
    };

    const char* const sequencerIds[6] = { "seq_run", "seq_sync", "seq_tempo", "seq_length", "seq_gate_time", "seq_order" };

    const char* const routeFields[4] = { "source", "target", "depth", "enabled" };

    /** A switch read from its raw value; a non-finite value reads as the default. */
    bool readSwitch (const std::atomic<float>* value, bool defaultValue)
    {
        const auto v = value->load (std::memory_order_relaxed);
        return std::isfinite (v) ? v > 0.5f : defaultValue;
    }

    /** A choice or integer rounded half to even; a non-finite value reads as the default. */
    int readIndex (const std::atomic<float>* value, int defaultValue)
    {
        const auto v = value->load (std::memory_order_relaxed);
        return std::isfinite (v) ? (int) std::nearbyint (v) : defaultValue;
    }

    double readValue (const std::atomic<float>* value)
    {
        return (double) value->load (std::memory_order_relaxed);
    }

    /** Rows published as 0 while their block value is exactly 0: the voice treats them as off. */
    bool isZeroMeansOffRow (int row)
    {
        return row == Row::corelevel || row == Row::detectorDensity || row == Row::lfoRate
            || row == Row::randomRate || row == Row::evolutionRate;
    }
}

float softClip (double x)
{
    if (! std::isfinite (x))
        return 0.0f;

    const auto magnitude = std::abs (x);

    if (magnitude <= 0.9)
        return (float) x;

    const auto shaped = 0.9 + 0.1 * std::tanh ((magnitude - 0.9) / 0.1);
    return (float) (x < 0.0 ? -shaped : shaped);
}

//==============================================================================
OmbrikProcessor::OmbrikProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "OmbrikState", createParameterLayout())
{
    archiveLibrary = sharedArchiveLibrary();
    resetClock (sequencerClock);
    clearNotes (noteTable);

    setLatencySamples (4);

    for (int row = 0; row < numParameterRows; ++row)
        rowParameterValues[(size_t) row] = parameters.getRawParameterValue (parameterTable[row].id);

    for (int i = 0; i < firstRouteValue; ++i)
        otherParameterValues[(size_t) i] = parameters.getRawParameterValue (otherParameterIds[i]);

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

    jassert (std::none_of (rowParameterValues.begin(), rowParameterValues.end(), [] (auto* v) { return v == nullptr; }));
    jassert (std::none_of (otherParameterValues.begin(), otherParameterValues.end(), [] (auto* v) { return v == nullptr; }));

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
    resetRequest.exchange (false);
    presetGeneration.exchange (0);

    parameters.addParameterListener ("archive_retrigger", this);
    parameters.addParameterListener ("archive_stop", this);
}

OmbrikProcessor::~OmbrikProcessor()
{
    cancelPendingUpdate();
    parameters.removeParameterListener ("archive_retrigger", this);
    parameters.removeParameterListener ("archive_stop", this);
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

OmbrikProcessor::ScopedStateWrite::~ScopedStateWrite()
{
    if (ownsWrite)
    {
        processor.presetGeneration.exchange (processor.stateGeneration.load() + 1);
        processor.stateGeneration.fetch_add (1);
    }
}

void OmbrikProcessor::setParameterWithGesture (const juce::String& parameterId, float value)
{
    ::setParameterWithGesture (parameters, parameterId, value);
}

//==============================================================================
double OmbrikProcessor::getTailLengthSeconds() const
{
    return juce::jmax (60.0, clipSeconds (archiveLibrary->clips[0]));
}

bool OmbrikProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    if (layouts.inputBuses.size() > 0 && layouts.getMainInputChannelSet().size() != 0)
        return false;

    const auto output = layouts.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::stereo() || output == juce::AudioChannelSet::mono();
}

juce::AudioProcessorEditor* OmbrikProcessor::createEditor()
{
    return new OmbrikEditor (*this);
}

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
    const ParameterSnapshot defaults;
    const auto& other = otherParameterValues;

    for (int row = 0; row < numParameterRows; ++row)
        snapshot.rows[(size_t) row] = readValue (rowParameterValues[(size_t) row]);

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
        route.source = readIndex (other[base], 0);
        route.target = readIndex (other[base + 1], 0);
        route.depth = readValue (other[base + 2]);
        route.enabled = readSwitch (other[base + 3], false);
    }

    return snapshot;
}

//==============================================================================
void OmbrikProcessor::resetArchivePlayer()
{
    archivePlayer.restartPending = false;
    archivePlayer.playing = false;
    archivePlayer.position = 0.0;
    archivePlayer.fadeTarget = 0.0;
    archivePlayer.fade = 0.0;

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
        auto snapshot = takeParameterSnapshot();
        if (stateGeneration.load() == generation)
            blockSnapshot = snapshot;
    }

    engine.applySnapshot (blockSnapshot);
    engine.prepare (sampleRate);

    clearNotes (noteTable);
    playHold.exchange (false);
    hostWasPlaying = false;

    resetArchivePlayer();
    archivePlayer.sampleRate = juce::jmax (sampleRate, 8000.0);
    archivePlayer.targetLevel = 0.0;
    archivePlayer.level = 0.0;

    resetClock (sequencerClock);
    sequencerClock.sampleRate = juce::jlimit (8000.0, 192000.0, sampleRate);
    sequencerStep.exchange (-1);
    sequencerRunning.exchange (false);

    archiveDelay.fill ({ 0.0, 0.0 });
    archiveDelayIndex = 0;
    lastArchivePlay = blockSnapshot.archivePlay;
    lastRetriggerCount = archiveRetriggerCount.load();
    lastStopCount = archiveStopCount.load();
    lastHostRunning = false;
    expectedHostPositionValid = false;

    meanSquare = peakHoldState = peakLeftState = peakRightState = 0.0;
    outputPeakLeft.exchange (0.0f);
    outputPeakRight.exchange (0.0f);
    rmsCoefficient = 1.0 - std::exp (-1.0 / (sampleRate * 0.05));
    peakDecay = std::exp (-1.0 / (sampleRate * 0.3));

    currentClipIndex = -1;
    archiveCommands.exchange (0);
    archivePlaying.exchange (false);
    archivePosition.exchange (0.0f);
    archiveClipSeconds.exchange (0.0f);
}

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
void OmbrikProcessor::fullReset (ParameterSnapshot& snapshot, bool hostRunning,
                                 juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    resetClock (sequencerClock);
    sequencerStep.exchange (-1);
    sequencerRunning.exchange (false);
    modulationValid.exchange (false);

    archiveDelay.fill ({ 0.0, 0.0 });
    archiveDelayIndex = 0;
    resetArchivePlayer();
    lastArchivePlay = snapshot.archivePlay;
    lastRetriggerCount = archiveRetriggerCount.load();
    lastStopCount = archiveStopCount.load();
    lastHostRunning = hostRunning;
    archiveCommands.exchange (0);
    archivePlaying.exchange (false);
    archivePosition.exchange (0.0f);

    meanSquare = peakHoldState = peakLeftState = peakRightState = 0.0;
    outputPeakLeft.exchange (0.0f);
    outputPeakRight.exchange (0.0f);
    outputRms.exchange (0.0f);
    outputPeakHold.exchange (0.0f);

    clearNotes (noteTable);
    playHold.exchange (false);

    snapshot.mute = true;
    engine.applySnapshot (snapshot);
    engine.reset();

    buffer.clear();
    midi.clear();
}

void OmbrikProcessor::chooseRecording (const ParameterSnapshot& snapshot)
{
    const auto index = juce::jlimit (0, numArchiveClips - 1, snapshot.archiveClip);

    if (index == currentClipIndex)
        return;

    const auto* clip = &archiveLibrary->clips[index];

    if (clip != archivePlayer.currentClip || archivePlayer.clipPending)
    {
        if (archivePlayer.playing)
        {
            // Fade out, switch, and stay stopped on the new recording.
            archivePlayer.pendingClip = clip;
            archivePlayer.clipPending = true;
            archivePlayer.restartPending = false;
            archivePlayer.fadeTarget = 0.0;
        }
        else
        {
            archivePlayer.currentClip = clip;
            archivePlayer.position = 0.0;
            archivePlayer.pendingClip = nullptr;
            archivePlayer.clipPending = false;
        }
    }

    currentClipIndex = index;
}

void OmbrikProcessor::handleArchiveCommands (const ParameterSnapshot& snapshot, bool positionValid,
                                             bool hostRunning, bool positionJumped)
{
    const auto commands = archiveCommands.exchange (0);
    const auto play = snapshot.archivePlay;
    const auto transportOk = ! positionValid || hostRunning;
    const auto retriggers = archiveRetriggerCount.load();
    const auto stops = archiveStopCount.load();

    const bool stop = (commands & 2) != 0 || stops != lastStopCount
                   || (lastArchivePlay && ! play)
                   || (positionValid && lastHostRunning && ! hostRunning);

    const bool startEdge = transportOk && play
                        && (! lastArchivePlay || (! lastHostRunning && hostRunning)
                            || retriggers != lastRetriggerCount || positionJumped);

    lastArchivePlay = play;
    lastHostRunning = hostRunning;
    lastRetriggerCount = retriggers;
    lastStopCount = stops;

    if (stop)
    {
        archivePlayer.restartPending = false;
        archivePlayer.fadeTarget = 0.0;
    }
    else if ((commands & 1) != 0 || startEdge)
    {
        startArchive (archivePlayer);
    }
}

void OmbrikProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    if (! buffer.hasBeenCleared())
        buffer.clear();

    const auto numSamples = buffer.getNumSamples();

    if (numSamples == 0)
    {
        for (const auto metadata : midi)
            handleMidiMessage (metadata.getMessage());

        midi.clear();
        return;
    }

    // Parameter snapshot: only a snapshot taken while no state write is at work is accepted.
    const auto generation = stateGeneration.load();
    hostTempoValid.exchange (false);
    auto snapshot = blockSnapshot;
    bool accepted = false;

    if ((generation & 1u) == 0)
    {
        auto fresh = takeParameterSnapshot();

        if (stateGeneration.load() == generation)
        {
            snapshot = fresh;
            blockSnapshot = fresh;
            accepted = true;
        }
    }

    // Play head.
    bool positionValid = false, hostRunning = false, positionJumped = false;

    if (auto* host = getPlayHead())
    {
        if (const auto position = host->getPosition())
        {
            positionValid = true;
            const auto isPlaying = position->getIsPlaying();
            hostRunning = isPlaying || isNonRealtime();

            if (const auto time = position->getTimeInSamples())
            {
                positionJumped = expectedHostPositionValid && isPlaying
                              && std::abs (*time - expectedHostPosition) > 2 * (int64_t) numSamples;
                expectedHostPosition = *time + numSamples;
                expectedHostPositionValid = true;
            }
            else
            {
                expectedHostPositionValid = false;
            }

            if (hostWasPlaying && ! isPlaying)
                clearNotes (noteTable);

            hostWasPlaying = isPlaying;

            const bool tempoWanted = snapshot.lfoSync || otherParameterValues[seqSyncValue]->load (std::memory_order_relaxed) > 0.5f;

            if (tempoWanted)
            {
                if (const auto bpm = position->getBpm(); bpm && std::isfinite (*bpm) && *bpm > 0.0)
                {
                    snapshot.bpm = juce::jlimit (1.0, 999.0, *bpm);
                    hostTempoValid.exchange (true);
                }
            }
        }
    }

    currentBpm.exchange ((float) snapshot.bpm);

    if (resetRequest.exchange (false))
    {
        fullReset (snapshot, hostRunning, buffer, midi);
        return;
    }

    // Sequencer settings for the block.
    const auto baseNote = std::isfinite (snapshot.rows[Row::note]) ? (int) std::nearbyint (snapshot.rows[Row::note])
                                                                    : (int) parameterTable[Row::note].defaultValue;
    const auto settings = readSequencerSettings (sequencerValues, baseNote, snapshot.bpm, hostTempoValid.load());

    if (settings.run)
        snapshot.drone = false;

    if (positionJumped)
        resetClock (sequencerClock);

    sequencerRunning.exchange (settings.run && (! settings.hostSync || ! positionValid || hostRunning));

    // A snapshot published by a state write reaches the engine as a preset change.
    if (accepted && presetGeneration.load() == generation && generation != engineGeneration)
    {
        engine.beginPresetChange (snapshot);
        engineGeneration = generation;
    }

    engine.applySnapshot (snapshot);

    chooseRecording (snapshot);
    archivePlayer.loop = snapshot.archiveMode == 1;
    const double outputGain = snapshot.mute ? 0.0 : std::pow (10.0, snapshot.rows[Row::output] / 20.0);

    handleArchiveCommands (snapshot, positionValid, hostRunning, positionJumped);

    if (resetMaterialRequest.exchange (false))
        engine.resetMaterial (engine.params[Row::coriumHeat] / 100.0);

    // Per sample.
    const bool sequencerAllowed = ! (settings.hostSync && positionValid && ! hostRunning);
    const auto numChannels = buffer.getNumChannels();
    auto* left = numChannels > 0 ? buffer.getWritePointer (0) : nullptr;
    auto* right = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;

    auto event = midi.cbegin();
    const auto eventsEnd = midi.cend();

    // A stretch at a time: note and gate for every sample first (MIDI and sequencer
    // do not depend on the voice), then the voice for the whole stretch, then the
    // archive and the output sample by sample.
    for (int stretchStart = 0; stretchStart < numSamples; stretchStart += stretchSize)
    {
        const int stretchLength = juce::jmin (stretchSize, numSamples - stretchStart);

        for (int k = 0; k < stretchLength; ++k)
        {
            const int i = stretchStart + k;

            for (; event != eventsEnd && (*event).samplePosition <= i; ++event)
                handleMidiMessage ((*event).getMessage());

            const bool hold = playHold.load();
            const auto step = tickSequencer (sequencerClock, settings, sequencerAllowed);
            sequencerStep.exchange (step.step);

            bool gate;
            int note;

            if (settings.run)         { gate = step.gate;      note = step.note; }
            else if (hold)            { gate = true;           note = -1; }
            else if (snapshot.drone)  { gate = noteTable.gate; note = -1; }
            else                      { gate = noteTable.gate; note = noteTable.currentNote; }

            if (note < 0 || note > 127)
                note = -1;

            stretchNotes[(size_t) k] = note;
            stretchGates[(size_t) k] = gate;
        }

        engine.render (stretchNotes.data(), stretchGates.data(), stretchLength, stretchVoice.data());

        for (int k = 0; k < stretchLength; ++k)
        {
            const int i = stretchStart + k;
            const auto& rendered = stretchVoice[(size_t) k];
            const auto voice = rendered.voice;

            if ((rendered.flags & 2u) != 0)
            {
                archivePlayer.restartPending = false;
                archivePlayer.fadeTarget = 0.0;
            }
            else if ((rendered.flags & 1u) != 0)
            {
                startArchive (archivePlayer);
            }

            const auto level = rendered.archiveLevel / 100.0 * outputGain;
            archivePlayer.targetLevel = std::isfinite (level) ? juce::jlimit (0.0, 4.0, level) : 0.0;

            const auto archive = renderArchive (archivePlayer);
            const auto delayed = archiveDelay[(size_t) archiveDelayIndex];
            archiveDelay[(size_t) archiveDelayIndex] = archive;
            archiveDelayIndex = (archiveDelayIndex + 1) & 3;

            float outLeft, outRight;

            if (numChannels == 1)
            {
                outLeft = softClip ((delayed.first + delayed.second) * 0.5 + voice);
                outRight = outLeft;
            }
            else
            {
                outLeft = softClip (delayed.first + voice);
                outRight = softClip (delayed.second + voice);
            }

            if (left != nullptr)  left[i] = outLeft;
            if (right != nullptr) right[i] = outRight;

            const auto magnitudeLeft = (double) std::abs (outLeft);
            const auto magnitudeRight = (double) std::abs (outRight);
            peakLeftState = juce::jmax (peakDecay * peakLeftState, magnitudeLeft);
            peakRightState = juce::jmax (peakDecay * peakRightState, magnitudeRight);
            meanSquare += (((double) outLeft * outLeft + (double) outRight * outRight) * 0.5 - meanSquare) * rmsCoefficient;
            peakHoldState = juce::jmax (magnitudeLeft, magnitudeRight, peakDecay * peakHoldState);
        }
    }

    midi.clear();
    publishStatus (snapshot);
}

void OmbrikProcessor::publishStatus (const ParameterSnapshot& snapshot)
{
    archivePlaying.exchange (archivePlayer.playing);

    const auto* current = archivePlayer.currentClip;
    archivePosition.exchange (current != nullptr && isClipValid (*current)
                                  ? (float) (archivePlayer.position / current->sampleRate) : 0.0f);

    const auto* shown = archivePlayer.clipPending && archivePlayer.pendingClip != nullptr ? archivePlayer.pendingClip : current;
    archiveClipSeconds.exchange (shown != nullptr ? (float) clipSeconds (*shown) : 0.0f);

    uint64_t mask = 0;

    for (const auto& route : snapshot.routes)
    {
        if (! route.enabled || ! isRouteCompatible (route.source, route.target) || isEventTarget (route.target))
            continue;

        if (route.target == ModTarget::wave)
            mask |= uint64_t (1) << 63;
        else if (const auto row = modTargetRow (route.target); row >= 0)
            mask |= uint64_t (1) << row;
    }

    for (int row = 0; row < numParameterRows; ++row)
    {
        auto value = engine.modulated[row];

        if (isZeroMeansOffRow (row) && snapshot.rows[(size_t) row] == 0.0)
            value = 0.0;

        modulatedValues[(size_t) row].exchange ((float) value);
    }

    modulatedValues[numParameterRows].exchange ((float) engine.smoothedWave);
    modulatedMask.exchange (mask);
    modulationValid.exchange (true);
    outputPeakLeft.exchange ((float) peakLeftState);
    outputPeakRight.exchange ((float) peakRightState);
    outputRms.exchange ((float) std::sqrt (meanSquare));
    outputPeakHold.exchange ((float) peakHoldState);
    engineFollower.exchange ((float) engine.follower);
    detectorEventCount.exchange (engine.detectorEventCount);
    engineResetCount.exchange (engine.nonFiniteCount);
    materialHeat.exchange ((float) engine.material.heat);
    materialMelt.exchange ((float) engine.material.melt);
    materialStress.exchange ((float) engine.material.stress);
    materialAux.exchange ((float) engine.material.shock);
    crackCount.exchange (engine.material.crackCount);
    debrisCount.exchange (engine.material.debrisCount);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OmbrikProcessor();
}
