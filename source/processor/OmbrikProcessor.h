#pragma once

#include "ArchiveLibrary.h"
#include "ArchivePlayer.h"
#include "MidiLearnMap.h"
#include "NoteTable.h"
#include "ParameterSnapshot.h"
#include "ParameterTable.h"
#include "SequencerClock.h"
#include "engine/SoundEngine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>

/** The instrument's audio processor: parameters, state, MIDI, sequencer, engine,
    archive player and the status values the editor reads.

    Threads: processBlock runs on the audio thread and takes no lock; the status
    and command members below are atomics shared with the message thread. */
class OmbrikProcessor : public juce::AudioProcessor,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public juce::AsyncUpdater
{
public:
    OmbrikProcessor();
    ~OmbrikProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "VORTALUNE"; }
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Current"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Counts presses of the momentary archive RETRIGGER and STOP switches. Any thread. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** Applies queued MIDI controller values and completes a learn. Message thread. */
    void handleAsyncUpdate() override;

    /** One MIDI event at its sample position. Audio thread. */
    void handleMidiMessage (const juce::MidiMessage& message);

    /** One event of a block's MIDI buffer, read from its raw bytes: only the kinds the
        intake uses become a message (never one that needs heap memory). Audio thread. */
    void handleMidiEvent (const juce::MidiMessageMetadata& event);

    /** All parameter values, read lock-free from the raw parameter values. */
    ParameterSnapshot takeParameterSnapshot() const;

    /** Sets a parameter in its own units as one complete host gesture. Message thread. */
    void setParameterWithGesture (const juce::String& parameterId, float value);

    //==============================================================================
    // State and presets (message thread, or the host's state thread).

    /** Restores a state blob; returns whether it was accepted. */
    bool restoreStateBlob (const void* data, int sizeInBytes);

    /** -1 INIT, 0..5 the built-in sets, 6 the embedded factory state; false when refused. */
    bool loadFactoryPreset (int index);

    /** The preset name, safe against a host writing the state on another thread. */
    juce::String getPresetName() const;
    void setPresetName (const juce::String& newName);

    /** Begins and ends a state write: the generation counter is odd in between.
        Writers are serialised, so overlapping writes never make it even early. */
    class ScopedStateWrite
    {
    public:
        explicit ScopedStateWrite (OmbrikProcessor& owner);
        ~ScopedStateWrite();

    private:
        OmbrikProcessor& processor;
        std::unique_lock<std::recursive_mutex> lock;
        bool ownsWrite = false;
        JUCE_DECLARE_NON_COPYABLE (ScopedStateWrite)
    };

    //==============================================================================
    // MIDI-learn map (message thread).

    int parameterIndexOf (const juce::String& parameterId) const;
    int armMidiLearn (const juce::String& parameterId);
    void cancelMidiLearn();
    void addMidiMapping (int ch, int cc, const juce::String& parameterId);
    void removeMidiMapping (int index);
    void clearMidiMappings();
    void applyBuiltInProfile (int profile);
    bool replaceMidiMappings (const std::vector<MidiMapEntry>& entries);
    std::vector<MidiMapEntry> getMidiMappings() const;

    //==============================================================================
    // Status and commands shared with the editor.

    std::function<void()> reopenMidiInputs;

    std::atomic<int> lastCcKey { -1 };
    std::atomic<int> lastCcValue { -1 };
    std::atomic<bool> lastCcMapped { false };
    std::atomic<int64_t> midiActivityCount { 0 };
    std::atomic<int64_t> mappedCcCount { 0 };
    std::atomic<int> midiMapGeneration { 0 };

    juce::AudioProcessorValueTreeState parameters;

private:
    juce::String presetName;              // guarded by presetNameLock; never touched by the audio thread
    mutable juce::CriticalSection presetNameLock;

public:
    std::atomic<bool> playHold { false };
    std::atomic<bool> resetRequest { false };
    std::atomic<bool> resetMaterialRequest { false };

    std::atomic<uint64_t> stateGeneration { 0 };
    std::atomic<uint64_t> presetGeneration { 0 };

    std::atomic<float> outputRms { 0.0f };
    std::atomic<float> outputPeakHold { 0.0f };
    std::atomic<float> engineFollower { 0.0f };
    std::atomic<float> outputPeakLeft { 0.0f };
    std::atomic<float> outputPeakRight { 0.0f };

    std::atomic<int64_t> detectorEventCount { 0 };
    std::atomic<int64_t> engineResetCount { 0 };
    std::atomic<int64_t> crackCount { 0 };
    std::atomic<int64_t> debrisCount { 0 };

    std::atomic<float> materialHeat { 0.0f };
    std::atomic<float> materialMelt { 0.0f };
    std::atomic<float> materialStress { 0.0f };
    std::atomic<float> materialAux { 0.0f };

    std::atomic<int> uiScalePercent { 70 };
    std::atomic<int> presetIndex { -1 };
    std::atomic<int> archiveCommands { 0 };

    std::atomic<int64_t> archiveRetriggerCount { 0 };
    std::atomic<int64_t> archiveStopCount { 0 };
    std::atomic<float> lastSeenRetrigger { 0.0f };
    std::atomic<float> lastSeenStop { 0.0f };

    std::atomic<bool> archivePlaying { false };
    std::atomic<float> archivePosition { 0.0f };
    std::atomic<float> archiveClipSeconds { 0.0f };
    std::atomic<float> currentBpm { 120.0f };
    std::atomic<bool> hostTempoValid { false };
    std::atomic<bool> modulationValid { false };
    std::array<std::atomic<float>, numParameterRows + 1> modulatedValues {};
    std::atomic<uint64_t> modulatedMask { 0 };
    std::atomic<int> sequencerStep { -1 };
    std::atomic<bool> sequencerRunning { false };

    MidiLearnMap midiMap;

    /** The shared recordings; read-only after decoding. */
    std::shared_ptr<ArchiveLibrary> archiveLibrary;

private:
    friend class ScopedStateWrite;
    friend struct ProcessorTestAccess;

    /** Counts the changes of every parameter's raw value. The framework stores a raw
        value and then, on the same thread, calls that parameter's listeners, so a count
        that has not moved since values were read means each of them still reads the same.
        Runs on whatever thread changes a parameter; only increments. */
    struct ParameterChangeCounter : juce::AudioProcessorValueTreeState::Listener
    {
        std::atomic<uint64_t> count { 0 };
        void parameterChanged (const juce::String&, float) override   { count.fetch_add (1); }
    };

    std::recursive_mutex stateWriteMutex;   // serialises state writers; never taken on the audio thread

    /** Fills every field of a snapshot from the raw parameter values; takes no lock. */
    void readParameters (ParameterSnapshot& snapshot) const;
    void resetArchivePlayer();
    void clearArchiveDelay();

    //==============================================================================
    // The steps of processBlock, in their order (AudioBlock.cpp). Audio thread only.

    /** The state-write generation a block read its parameters at, and whether it took
        them (blockSnapshot() then holds what it took). */
    struct BlockParameters
    {
        uint64_t generation = 0;
        bool accepted = false;   // taken while no state write was at work
    };

    /** What the host's play head tells this block. */
    struct HostTransport
    {
        bool positionValid = false;    // the host reported a position
        bool hostRunning = false;      // playing, or rendering offline
        bool positionJumped = false;   // moved by more than two blocks while playing
        bool tempoFromHost = false;    // a sync uses the host's tempo in this block
        double tempo = 120.0;          // the tempo in use: the host's then, else the bpm parameter
    };

    /** Where the MIDI buffer's walk stands within a block. */
    struct MidiCursor
    {
        juce::MidiBufferIterator next, end;
    };

    struct OutputMix;
    struct OutputMeters;

    void feedMidiOfEmptyBlock (juce::MidiBuffer& midi);
    BlockParameters takeSnapshot();
    HostTransport readPlayHead (const ParameterSnapshot& snapshot, int numSamples);
    void fullReset (ParameterSnapshot& snapshot, const HostTransport& transport, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    const SequencerSettings& readSequencer (const ParameterSnapshot& snapshot, const HostTransport& transport);
    void handOverToEngine (const BlockParameters& block, ParameterSnapshot& snapshot, double tempo, bool drone);
    void applyArchiveCommands (const ParameterSnapshot& snapshot, const HostTransport& transport);
    double outputGainFor (const ParameterSnapshot& snapshot);
    void chooseRecording (const ParameterSnapshot& snapshot);
    void handleArchiveCommands (const ParameterSnapshot& snapshot, const HostTransport& transport);
    void renderBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, const SequencerSettings& settings,
                      const HostTransport& transport, bool drone, double outputGain);
    int prepareVoiceInput (MidiCursor& events, int stretchStart, int length, const SequencerSettings& settings,
                           bool sequencerAllowed, bool drone);
    void mixStretch (int length, double outputGain, const OutputMix& mix);
    OutputMeters mixQuietRun (int begin, int end, double outputGain, const OutputMix& mix, OutputMeters meters);
    OutputMeters mixSample (int k, double outputGain, const OutputMix& mix, OutputMeters meters);
    void followArchiveLevel (double archiveLevel, double outputGain) noexcept;
    void publishStatus (const ParameterSnapshot& snapshot);

    ArchivePlayer archivePlayer;

    bool lastArchivePlay = false;
    bool lastHostRunning = false;
    int64_t lastRetriggerCount = 0;
    int64_t lastStopCount = 0;

    static constexpr int archiveDelayLength = 4;
    std::array<double, archiveDelayLength> archiveDelayLeft {}, archiveDelayRight {};
    int archiveDelayIndex = 0;
    int silentPairsInDelay = archiveDelayLength;   // the newest writes that were silence; all of the ring at 4

    int64_t expectedHostPosition = 0;
    bool expectedHostPositionValid = false;

    int currentClipIndex = -1;

    double meanSquare = 0.0;
    double peakHoldState = 0.0;
    double peakLeftState = 0.0;
    double peakRightState = 0.0;
    double rmsCoefficient = 0.001;
    double peakDecay = 0.999;

    SoundEngine engine;

    // One stretch of a block: the voice's note and gate per sample, then what the engine
    // rendered; the two output channels when the buffer has none of its own for them.
    static constexpr int stretchSize = 256;
    std::array<int, stretchSize> stretchNotes {};
    std::array<bool, stretchSize> stretchGates {};
    std::array<SoundEngine::RenderedSample, stretchSize> stretchVoice {};
    std::array<float, stretchSize> stretchLeft {}, stretchRight {};

    // The archive's target level for the modulated level it was last computed from;
    // the key is cleared at every block, whose output gain may differ.
    double archiveLevelKey = 0.0;
    double archiveLevelTarget = 0.0;

    // The output gain 10^(dB / 20) for the output level it was last computed from.
    double outputGainKey = std::numeric_limits<double>::quiet_NaN();
    double unmutedOutputGain = 1.0;

    SequencerClock sequencerClock;

    // The sequencer settings last read, with the change count and block values they were read at.
    SequencerSettings sequencerSettings;
    uint64_t sequencerSettingsChanges = 0;
    bool sequencerSettingsValid = false;
    int sequencerSettingsBaseNote = 0;
    double sequencerSettingsTempo = 0.0;
    bool sequencerSettingsHostTempo = false;

    // The last accepted snapshot and the spare that the next block reads into; accepting
    // a fresh snapshot swaps their roles, so a block copies none.
    std::array<ParameterSnapshot, 2> snapshots;
    int acceptedSnapshot = 0;
    ParameterSnapshot& blockSnapshot() noexcept               { return snapshots[(size_t) acceptedSnapshot]; }
    const ParameterSnapshot& blockSnapshot() const noexcept   { return snapshots[(size_t) acceptedSnapshot]; }

    ParameterChangeCounter parameterChanges;
    uint64_t snapshotChanges = 0;        // the change count read before the accepted snapshot was taken
    bool snapshotChangesValid = false;   // false until a block has accepted a snapshot it read

    uint64_t engineGeneration = 0;

    NoteTable noteTable;
    bool hostWasPlaying = false;

    std::array<std::atomic<float>*, numParameterRows> rowParameterValues {};
    std::array<std::atomic<float>*, 119> otherParameterValues {};
    SequencerParameterValues sequencerValues;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrikProcessor)
};

/** Output soft clip: unchanged up to 0.9, a tanh knee above, non-finite to 0. */
float softClip (double x);
