#pragma once

#include <atomic>
#include <cstdint>

/** Sequencer parameters for one block. */
struct SequencerSettings
{
    bool run = false;
    bool hostSync = true;
    int length = 8;
    int baseNote = 36;
    int order = 0;          // 0 FORWARD, 1 REVERSE, 2 RANDOM, 3 PING-PONG
    double tempo = 120.0;   // beats per minute
    double gate = 0.8;      // fraction of a step
    int pitches[16] {};
    bool gates[16] { true, true, true, true, true, true, true, true,
                     true, true, true, true, true, true, true, true };
};

/** The step clock, advanced one tick per output sample. Audio thread only. */
struct SequencerClock
{
    static constexpr uint32_t randomSeed = 0x713ac2e1u;

    double sampleRate = 48000.0;   // set by prepareToPlay, clamped to 8000..192000
    double phase = 0.0;            // position inside the current step, 0 <= phase < 1
    int step = 0;                  // current step 0..15
    int direction = 1;             // +1 or -1, for PING-PONG
    int lastOrder = -1;            // order of the previous tick, -1 after a reset
    bool gateArmed = false;        // false for the first tick of a step reached by advancing
    bool wasRunning = false;       // the previous tick ran
    uint32_t randomState = randomSeed;
};

/** What one tick plays: note is -1 while the gate is off, step -1 while stopped. */
struct SequencerOutput
{
    bool gate = false;
    int note = -1;
    int step = -1;
};

/** The raw values of the sequencer parameters, in the processor's order:
    seq_run, seq_sync, seq_tempo, seq_length, seq_gate_time, seq_order, then
    the 16 step pitches and the 16 step gates. */
struct SequencerParameterValues
{
    std::atomic<float>* run = nullptr;
    std::atomic<float>* sync = nullptr;
    std::atomic<float>* tempo = nullptr;
    std::atomic<float>* length = nullptr;
    std::atomic<float>* gateTime = nullptr;
    std::atomic<float>* order = nullptr;
    std::atomic<float>* pitches[16] {};
    std::atomic<float>* gates[16] {};
};

/** Whether seq_run is on: the one setting a stopped clock reads. */
bool isSequencerOn (const SequencerParameterValues& values);

/** Reads one block's settings. tempo is blockTempo when host sync is on and the
    host tempo was used in this block, else seq_tempo. */
SequencerSettings readSequencerSettings (const SequencerParameterValues& values, int baseNote,
                                         double blockTempo, bool hostTempoValid);

/** Back to the first step with the random generator reseeded; keeps the sample rate. */
void resetClock (SequencerClock& clock);

/** One sample of the clock: four steps per beat of settings.tempo. While not
    running or not allowed (host sync with a stopped host) it returns
    {false, -1, -1} and resets the clock on the first such tick. The tick that
    crosses a step boundary reports the old step and the next one reports the
    new step with the gate off, so consecutive gated steps always show a gate
    that falls for exactly one sample. */
SequencerOutput tickSequencer (SequencerClock& clock, const SequencerSettings& settings, bool allowed);

/** numTicks ticks (at least 1) as above, writing each tick's note and gate; returns
    the last tick's output. The settings and allowed hold for all of them. */
SequencerOutput tickSequencer (SequencerClock& clock, const SequencerSettings& settings, bool allowed,
                               int numTicks, int* notes, bool* gates);
