#include "OmbrikProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The audio block: processBlock and its steps, in the order they run. All of it runs on
// the audio thread, under the framework's callback lock, never beside prepareToPlay or
// releaseResources; nothing here takes a lock of its own, allocates or does I/O. Other
// threads are met only through atomics: the raw parameter values, the state-write
// generations, the command members (taken with an exchange) and the status members
// (published with an exchange).

namespace
{
    /** Publishes a status value with the block's sequentially consistent exchange,
        skipped when the member already holds exactly these bits. While blocks run the
        audio thread is the member's only writer, so its own relaxed load is the value
        last published, and a reader cannot tell a skipped exchange from a repeated one. */
    template <typename Value>
    void publish (std::atomic<Value>& member, Value value) noexcept
    {
        const auto current = member.load (std::memory_order_relaxed);

        if (std::memcmp (&current, &value, sizeof (Value)) != 0)
            member.exchange (value);
    }

    /** Takes a command flag: the exchange only when it is set, so that an idle flag costs
        a load. A flag set just after the load is taken by the next block. */
    bool takeFlag (std::atomic<bool>& flag) noexcept
    {
        return flag.load (std::memory_order_relaxed) && flag.exchange (false);
    }

    /** Hands the engine the snapshot as the block plays it, in place: the tempo in use,
        DRONE (off while the sequencer runs) and MUTE (on in a full reset). The parameter
        values come back when it goes, since a later block that meets a state write runs
        with this snapshot again. */
    class PlayedValues
    {
    public:
        PlayedValues (ParameterSnapshot& s, double tempo, bool drone, bool mute) noexcept
            : snapshot (s), bpm (s.bpm), wasDrone (s.drone), wasMuted (s.mute)
        {
            s.bpm = tempo;
            s.drone = drone;
            s.mute = mute;
        }

        ~PlayedValues()
        {
            snapshot.bpm = bpm;
            snapshot.drone = wasDrone;
            snapshot.mute = wasMuted;
        }

    private:
        ParameterSnapshot& snapshot;
        const double bpm;
        const bool wasDrone, wasMuted;

        JUCE_DECLARE_NON_COPYABLE (PlayedValues)
    };

    /** Rows published as 0 while their block value is exactly 0: the voice treats them as off. */
    bool isZeroMeansOffRow (int row)
    {
        return row == Row::corelevel || row == Row::detectorDensity || row == Row::lfoRate
            || row == Row::randomRate || row == Row::evolutionRate;
    }
}

/** Where a stretch's output goes: the buffer's channels, or scratch for a buffer without them. */
struct OmbrikProcessor::OutputMix
{
    float* left;
    float* right;   // unused for a mono output, which gets the average of the archive's channels
    bool mono;
};

/** The output meters over a stretch, in locals: each is a one-pole recurrence run
    sample by sample on the output as written (floats). */
struct OmbrikProcessor::OutputMeters
{
    double peakLeft, peakRight, peakHold, power;
    double decay, coefficient;

    void add (float left, float right) noexcept
    {
        const auto magnitudeLeft = (double) std::abs (left);
        const auto magnitudeRight = (double) std::abs (right);
        peakLeft = juce::jmax (decay * peakLeft, magnitudeLeft);
        peakRight = juce::jmax (decay * peakRight, magnitudeRight);
        power += (((double) left * left + (double) right * right) * 0.5 - power) * coefficient;
        peakHold = juce::jmax (magnitudeLeft, magnitudeRight, decay * peakHold);
    }
};

//==============================================================================
void OmbrikProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    if (! buffer.hasBeenCleared())
        buffer.clear();

    const auto numSamples = buffer.getNumSamples();

    if (numSamples == 0)
    {
        feedMidiOfEmptyBlock (midi);
        return;
    }

    const auto block = takeSnapshot();
    auto& snapshot = blockSnapshot();
    const auto transport = readPlayHead (snapshot, numSamples);

    if (takeFlag (resetRequest))
    {
        fullReset (snapshot, transport, buffer, midi);
        return;
    }

    const auto& settings = readSequencer (snapshot, transport);
    const bool drone = snapshot.drone && ! settings.run;   // a running sequencer takes over from DRONE
    handOverToEngine (block, snapshot, transport.tempo, drone);
    applyArchiveCommands (snapshot, transport);

    renderBlock (buffer, midi, settings, transport, drone, outputGainFor (snapshot));

    midi.clear();   // the processor produces no MIDI
    publishStatus (snapshot);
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
/*  A block of no samples only feeds its events to the MIDI intake, in buffer order:
    no snapshot, no status. */
void OmbrikProcessor::feedMidiOfEmptyBlock (juce::MidiBuffer& midi)
{
    for (const auto event : midi)
        handleMidiEvent (event);

    midi.clear();
}

void OmbrikProcessor::handleMidiEvent (const juce::MidiMessageMetadata& event)
{
    // Only note-on, note-off and controller messages reach the intake; everything else
    // (system exclusive of any length above all) is dropped on its status byte before a
    // message is built, since a message longer than 8 bytes would take heap memory. A
    // buffer holds these three kinds with at most 3 bytes, all the intake reads.
    if (event.numBytes < 1)
        return;

    const auto kind = event.data[0] & 0xf0;

    if (kind != 0x80 && kind != 0x90 && kind != 0xb0)
        return;

    handleMidiMessage (juce::MidiMessage (event.data, std::min (event.numBytes, 3), (double) event.samplePosition));
}

/*  Snapshot. Only a snapshot taken while no state write is at work is accepted;
    otherwise the block runs with the last accepted one. The generation is read before
    and after the copy, which goes into the spare snapshot; accepting it swaps the two.
    The raw values are atomics that other threads write at any time. */
OmbrikProcessor::BlockParameters OmbrikProcessor::takeSnapshot()
{
    BlockParameters block { stateGeneration.load(), false };

    if ((block.generation & 1u) != 0)
        return block;

    const auto changes = parameterChanges.count.load();

    if (snapshotChangesValid && changes == snapshotChanges)
    {
        // No raw value has changed since the accepted snapshot was read: a fresh copy
        // would read exactly that snapshot again, so it is taken as it stands.
        block.accepted = stateGeneration.load() == block.generation;
        return block;
    }

    const auto spare = 1 - acceptedSnapshot;
    readParameters (snapshots[(size_t) spare]);

    if (stateGeneration.load() == block.generation)
    {
        acceptedSnapshot = spare;
        block.accepted = true;
        snapshotChanges = changes;
        snapshotChangesValid = true;
    }

    return block;
}

/*  Play head: position, transport and tempo for this block, read once. A transport
    stop releases every held note here, before the block's MIDI. Without a play head or
    a position nothing changes but the tempo status, which is published before a full
    reset can end the block. */
OmbrikProcessor::HostTransport OmbrikProcessor::readPlayHead (const ParameterSnapshot& snapshot, int numSamples)
{
    HostTransport transport;
    transport.tempo = snapshot.bpm;

    if (auto* host = getPlayHead())
    {
        if (const auto position = host->getPosition())
        {
            transport.positionValid = true;
            const auto isPlaying = position->getIsPlaying();
            transport.hostRunning = isPlaying || isNonRealtime();

            if (const auto time = position->getTimeInSamples())
            {
                transport.positionJumped = expectedHostPositionValid && isPlaying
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

            const bool tempoWanted = snapshot.lfoSync || sequencerValues.sync->load (std::memory_order_relaxed) > 0.5f;

            if (tempoWanted)
            {
                if (const auto bpm = position->getBpm(); bpm && std::isfinite (*bpm) && *bpm > 0.0)
                {
                    transport.tempo = juce::jlimit (1.0, 999.0, *bpm);
                    transport.tempoFromHost = true;
                }
            }
        }
    }

    // Published once per block: the block's value is what a reader can rely on.
    publish (hostTempoValid, transport.tempoFromHost);
    publish (currentBpm, (float) transport.tempo);
    return transport;
}

/*  Sequencer settings for the block, from the raw values and the block's note and
    tempo; a jump of the host's position restarts the sequence. */
const SequencerSettings& OmbrikProcessor::readSequencer (const ParameterSnapshot& snapshot, const HostTransport& transport)
{
    const auto baseNote = std::isfinite (snapshot.rows[Row::note]) ? (int) std::nearbyint (snapshot.rows[Row::note])
                                                                    : (int) parameterTable[Row::note].defaultValue;
    const auto changes = parameterChanges.count.load();

    // The settings are read again only when a parameter or one of the block values they
    // take has changed; while the sequencer is off its clock reads nothing but the
    // switch, so the step parameters are read only while it runs.
    if (! (sequencerSettingsValid && changes == sequencerSettingsChanges && baseNote == sequencerSettingsBaseNote
           && transport.tempo == sequencerSettingsTempo && transport.tempoFromHost == sequencerSettingsHostTempo))
    {
        sequencerSettings = isSequencerOn (sequencerValues)
                              ? readSequencerSettings (sequencerValues, baseNote, transport.tempo, transport.tempoFromHost)
                              : SequencerSettings {};
        sequencerSettingsChanges = changes;
        sequencerSettingsBaseNote = baseNote;
        sequencerSettingsTempo = transport.tempo;
        sequencerSettingsHostTempo = transport.tempoFromHost;
        sequencerSettingsValid = true;
    }

    if (transport.positionJumped)
        resetClock (sequencerClock);

    const auto& settings = sequencerSettings;
    publish (sequencerRunning, settings.run && (! settings.hostSync || ! transport.positionValid || transport.hostRunning));
    return settings;
}

/*  Full reset (STOP ALL, a state load, INIT): the block stays silent, drops its MIDI,
    publishes only what it clears and leaves the engine's preset generation alone. */
void OmbrikProcessor::fullReset (ParameterSnapshot& snapshot, const HostTransport& transport,
                                 juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    resetClock (sequencerClock);
    sequencerStep.exchange (-1);
    sequencerRunning.exchange (false);
    modulationValid.exchange (false);

    clearArchiveDelay();
    resetArchivePlayer();
    lastArchivePlay = snapshot.archivePlay;
    lastRetriggerCount = archiveRetriggerCount.load();
    lastStopCount = archiveStopCount.load();
    lastHostRunning = transport.hostRunning;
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

    {
        const PlayedValues played (snapshot, transport.tempo, snapshot.drone, true);
        engine.applySnapshot (snapshot);
    }

    engine.reset();

    buffer.clear();
    midi.clear();
}

/*  Preset change and engine snapshot: a snapshot accepted at a newly published state
    write reaches the engine once as a preset change (8 ms fade out, reset, fade in);
    every block then hands the engine its snapshot, and a RESET MATERIAL command takes
    the heat the engine just took from it. */
void OmbrikProcessor::handOverToEngine (const BlockParameters& block, ParameterSnapshot& snapshot, double tempo, bool drone)
{
    const PlayedValues played (snapshot, tempo, drone, snapshot.mute);

    if (block.accepted && presetGeneration.load() == block.generation && block.generation != engineGeneration)
    {
        engine.beginPresetChange (snapshot);
        engineGeneration = block.generation;
    }

    engine.applySnapshot (snapshot);

    if (takeFlag (resetMaterialRequest))
        engine.resetMaterial (engine.params[Row::coriumHeat] / 100.0);
}

/*  Archive commands: the recording choice and the play mode, then the editor's
    commands (taken with one exchange), the RETRIGGER and STOP counts, the archive_play
    edges and the transport edges, in that order of precedence: a stop wins. */
void OmbrikProcessor::applyArchiveCommands (const ParameterSnapshot& snapshot, const HostTransport& transport)
{
    chooseRecording (snapshot);
    archivePlayer.loop = snapshot.archiveMode == 1;
    handleArchiveCommands (snapshot, transport);
}

/*  The output gain holds for the whole block; the archive's level follows it. */
double OmbrikProcessor::outputGainFor (const ParameterSnapshot& snapshot)
{
    if (snapshot.rows[Row::output] != outputGainKey)
    {
        outputGainKey = snapshot.rows[Row::output];
        unmutedOutputGain = std::pow (10.0, outputGainKey / 20.0);
    }

    return snapshot.mute ? 0.0 : unmutedOutputGain;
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

void OmbrikProcessor::handleArchiveCommands (const ParameterSnapshot& snapshot, const HostTransport& transport)
{
    const auto commands = archiveCommands.load (std::memory_order_relaxed) != 0 ? archiveCommands.exchange (0) : 0;
    const auto play = snapshot.archivePlay;
    const auto transportOk = ! transport.positionValid || transport.hostRunning;
    const auto retriggers = archiveRetriggerCount.load();
    const auto stops = archiveStopCount.load();

    const bool stop = (commands & 2) != 0 || stops != lastStopCount
                   || (lastArchivePlay && ! play)
                   || (transport.positionValid && lastHostRunning && ! transport.hostRunning);

    const bool startEdge = transportOk && play
                        && (! lastArchivePlay || (! lastHostRunning && transport.hostRunning)
                            || retriggers != lastRetriggerCount || transport.positionJumped);

    lastArchivePlay = play;
    lastHostRunning = transport.hostRunning;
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

//==============================================================================
/*  The per-stretch render. A stretch at a time: note and gate for every sample first
    (MIDI and sequencer do not depend on the voice), then the voice for the whole
    stretch, then the archive, the output and the meters sample by sample. MIDI events
    reach the intake at their sample positions; events at or beyond the block's end
    never do. */
void OmbrikProcessor::renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi,
                                   const SequencerSettings& settings, const HostTransport& transport,
                                   bool drone, double outputGain)
{
    const bool sequencerAllowed = ! (settings.hostSync && transport.positionValid && ! transport.hostRunning);
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = buffer.getNumChannels();
    auto* left = numChannels > 0 ? buffer.getWritePointer (0) : nullptr;
    auto* right = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;

    MidiCursor events { midi.cbegin(), midi.cend() };
    archiveLevelKey = std::numeric_limits<double>::quiet_NaN();   // the gain may differ from the last block's
    int lastStep = -1;

    for (int stretchStart = 0; stretchStart < numSamples; stretchStart += stretchSize)
    {
        const int length = juce::jmin (stretchSize, numSamples - stretchStart);

        lastStep = prepareVoiceInput (events, stretchStart, length, settings, sequencerAllowed, drone);
        engine.render (stretchNotes.data(), stretchGates.data(), length, stretchVoice.data());

        const OutputMix mix { left != nullptr ? left + stretchStart : stretchLeft.data(),
                              right != nullptr ? right + stretchStart : (numChannels == 1 ? nullptr : stretchRight.data()),
                              numChannels == 1 };
        mixStretch (length, outputGain, mix);
    }

    // The step is published once, after the block: a reader on another thread can only
    // rely on the value after a block anyway, and the last sample's step is that value.
    publish (sequencerStep, lastStep);
}

int OmbrikProcessor::prepareVoiceInput (MidiCursor& events, int stretchStart, int length,
                                        const SequencerSettings& settings, bool sequencerAllowed, bool drone)
{
    int step = -1;

    for (int k = 0; k < length;)
    {
        // Events at or before this sample reach the intake first, in buffer order; the
        // samples up to the next event then share the note table's state.
        for (; events.next != events.end && (*events.next).samplePosition <= stretchStart + k; ++events.next)
            handleMidiEvent (*events.next);

        int runEnd = length;

        if (events.next != events.end)
            runEnd = juce::jlimit (k + 1, length, (*events.next).samplePosition - stretchStart);

        const int count = runEnd - k;
        auto* notes = stretchNotes.data() + k;
        auto* gates = stretchGates.data() + k;

        // The clock ticks every sample, running or not; while it runs it alone gives
        // note and gate, otherwise PLAY (HOLD), read every sample, then DRONE or MIDI.
        step = tickSequencer (sequencerClock, settings, sequencerAllowed, count, notes, gates).step;

        if (! settings.run)
        {
            const bool tableGate = noteTable.gate;
            const int tableNote = noteTable.currentNote >= 0 && noteTable.currentNote <= 127 ? noteTable.currentNote : -1;
            const int heldNote = drone ? -1 : tableNote;

            for (int i = 0; i < count; ++i)
            {
                const bool hold = playHold.load();
                gates[i] = hold || tableGate;
                notes[i] = hold ? -1 : heldNote;
            }
        }

        k = runEnd;
    }

    return step;
}

void OmbrikProcessor::mixStretch (int length, double outputGain, const OutputMix& mix)
{
    OutputMeters meters { peakLeftState, peakRightState, peakHoldState, meanSquare, peakDecay, rmsCoefficient };

    for (int k = 0; k < length;)
    {
        // Nothing plays and the delay holds only silence: up to the next archive event
        // the player would only move its level and the delay would hand back 0.
        if (isArchiveSilent (archivePlayer) && silentPairsInDelay == archiveDelayLength)
        {
            int end = k;

            while (end < length && stretchVoice[(size_t) end].flags == 0)
                ++end;

            if (end > k)
            {
                meters = mixQuietRun (k, end, outputGain, mix, meters);
                k = end;
                continue;
            }
        }

        meters = mixSample (k, outputGain, mix, meters);
        ++k;
    }

    peakLeftState = meters.peakLeft;
    peakRightState = meters.peakRight;
    peakHoldState = meters.peakHold;
    meanSquare = meters.power;
}

void OmbrikProcessor::followArchiveLevel (double archiveLevel, double outputGain) noexcept
{
    // The level law, clamp (archive level / 100 x output gain, 0, 4), changes only with
    // the modulated level, which moves at the control rate.
    if (archiveLevel != archiveLevelKey)
    {
        const auto level = archiveLevel / 100.0 * outputGain;
        archiveLevelTarget = std::isfinite (level) ? juce::jlimit (0.0, 4.0, level) : 0.0;
        archiveLevelKey = archiveLevel;
        archivePlayer.targetLevel = archiveLevelTarget;
    }
}

// The meters go in and out by value, so that their recurrences stay in registers
// instead of passing through memory that the player's stores might alias.
OmbrikProcessor::OutputMeters OmbrikProcessor::mixQuietRun (int begin, int end, double outputGain,
                                                            const OutputMix& mix, OutputMeters meters)
{
    for (int k = begin; k < end; ++k)
    {
        const auto& rendered = stretchVoice[(size_t) k];
        followArchiveLevel (rendered.archiveLevel, outputGain);

        if (archivePlayer.level != archiveLevelTarget)
            followTargetLevel (archivePlayer);

        // Both channels are the voice alone.
        const auto out = softClip (0.0 + rendered.voice);
        mix.left[k] = out;

        if (! mix.mono)
            mix.right[k] = out;

        meters.add (out, out);
    }

    return meters;
}

OmbrikProcessor::OutputMeters OmbrikProcessor::mixSample (int k, double outputGain, const OutputMix& mix, OutputMeters meters)
{
    const auto& rendered = stretchVoice[(size_t) k];

    // Archive routes fired by this sample: a stop wins over a start.
    if ((rendered.flags & 2u) != 0)
    {
        archivePlayer.restartPending = false;
        archivePlayer.fadeTarget = 0.0;
    }
    else if ((rendered.flags & 1u) != 0)
    {
        startArchive (archivePlayer);
    }

    followArchiveLevel (rendered.archiveLevel, outputGain);

    const bool silent = isArchiveSilent (archivePlayer);
    const auto archive = renderArchive (archivePlayer);

    // The pair written 4 samples ago comes out of the delay as this one goes in.
    const auto delayedLeft = archiveDelayLeft[(size_t) archiveDelayIndex];
    const auto delayedRight = archiveDelayRight[(size_t) archiveDelayIndex];
    archiveDelayLeft[(size_t) archiveDelayIndex] = archive.first;
    archiveDelayRight[(size_t) archiveDelayIndex] = archive.second;
    archiveDelayIndex = (archiveDelayIndex + 1) % archiveDelayLength;
    silentPairsInDelay = silent ? juce::jmin (silentPairsInDelay + 1, archiveDelayLength) : 0;

    if (mix.mono)
    {
        const auto out = softClip ((delayedLeft + delayedRight) * 0.5 + rendered.voice);
        mix.left[k] = out;
        meters.add (out, out);
    }
    else
    {
        const auto outLeft = softClip (delayedLeft + rendered.voice);
        const auto outRight = softClip (delayedRight + rendered.voice);
        mix.left[k] = outLeft;
        mix.right[k] = outRight;
        meters.add (outLeft, outRight);
    }

    return meters;
}

//==============================================================================
/*  Status, after the block, each value by an exchange in this order: archive state,
    route mask and modulated values, meters, engine counters and material. */
void OmbrikProcessor::publishStatus (const ParameterSnapshot& snapshot)
{
    publish (archivePlaying, archivePlayer.playing);

    const auto* current = archivePlayer.currentClip;
    publish (archivePosition, current != nullptr && isClipValid (*current)
                                  ? (float) (archivePlayer.position / current->sampleRate) : 0.0f);

    const auto* shown = archivePlayer.clipPending && archivePlayer.pendingClip != nullptr ? archivePlayer.pendingClip : current;
    publish (archiveClipSeconds, shown != nullptr ? (float) clipSeconds (*shown) : 0.0f);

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

        publish (modulatedValues[(size_t) row], (float) value);
    }

    publish (modulatedValues[numParameterRows], (float) engine.smoothedWave);
    publish (modulatedMask, mask);
    publish (modulationValid, true);
    publish (outputPeakLeft, (float) peakLeftState);
    publish (outputPeakRight, (float) peakRightState);
    publish (outputRms, (float) std::sqrt (meanSquare));
    publish (outputPeakHold, (float) peakHoldState);
    publish (engineFollower, (float) engine.follower);
    publish (detectorEventCount, engine.detectorEventCount);
    publish (engineResetCount, engine.nonFiniteCount);
    publish (materialHeat, (float) engine.material.heat);
    publish (materialMelt, (float) engine.material.melt);
    publish (materialStress, (float) engine.material.stress);
    publish (materialAux, (float) engine.material.shock);
    publish (crackCount, engine.material.crackCount);
    publish (debrisCount, engine.material.debrisCount);
}
