#pragma once

#include "../ParameterSnapshot.h"
#include "EngineMath.h"
#include "Envelope.h"
#include "FirDecimator.h"
#include "MaterialState.h"
#include "ResonatorKernels.h"
#include "StructureResonator.h"
#include "XorShift32.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

/** The monophonic synthesis voice.

    The processor hands it a ParameterSnapshot once per block, sets note and
    gate before every output sample and calls tick(), which renders two samples
    at twice the host rate and decimates them. The voice: core oscillator
    (ELECTRICAL or CORIUM) and detector events (GEIGER or FRACTURE) into a
    six-mode structure resonator, pressure stage, four-line chamber, DC blocker
    and output stage; two envelopes, an LFO, a random generator and the
    detector feed 16 patch routes, evaluated at about 3 kHz.

    Audio thread only: no locks, and nothing allocates after prepare(). */
class SoundEngine
{
public:
    SoundEngine();

    /** Sizes every buffer for the host rate (clamped to 8000..192000) and resets. Allocates. */
    void prepare (double sampleRate);

    /** Clears the voice; a pending preset snapshot is applied first. */
    void reset();

    /** Takes the block's parameters (clamped; non-finite values fall back to defaults).
        During a preset change it only replaces the pending snapshot. */
    void applySnapshot (const ParameterSnapshot& snapshot);

    /** Fades out over 8 ms, resets with this snapshot keeping note and gate, fades in over 8 ms. */
    void beginPresetChange (const ParameterSnapshot& snapshot);

    /** 0..127 plays that MIDI note; -1 plays the note parameter. */
    void setNote (int newNote) noexcept   { note = newNote; }
    void setGate (bool newGate) noexcept  { gate = newGate; }

    /** One output sample; afterwards flags tells which archive events fired. */
    double tick();

    /** What render() produces for one output sample. */
    struct RenderedSample
    {
        double voice = 0.0;
        uint32_t flags = 0;         // as flags after tick()
        double archiveLevel = 0.0;  // modulated ARCHIVE LEVEL after the sample
    };

    /** numSamples output samples, the same (to rounding) as calling setNote (notes[i]),
        setGate (gates[i]) and tick() for each. Runs of steady voice (no smoothing,
        detector and pressure feedback at rest) are rendered a stage at a time, the
        rest one control period at a time; saturation and decimation run over the run. */
    void render (const int* notes, const bool* gates, int numSamples, RenderedSample* out);

    /** Resets the material state with heat01 (0..1). */
    void resetMaterial (double heat01) noexcept   { material.reset (heat01); }

    /** Chooses the library functions instead of the engine's fast approximations
        and cached control-rate terms (the straightforward form of every formula). */
    void setReferenceMath (bool shouldUseReference) noexcept
    {
        referenceMath = shouldUseReference;
        invalidateCaches();
    }

    double getSampleRate() const noexcept      { return sampleRate; }
    int getControlDivider() const noexcept     { return controlDivider; }
    int getChamberLength (int line) const noexcept { return (int) chamberLines[line].size(); }

    // Read by the processor for its status.
    uint32_t flags = 0;                        // bit 0: archive start/retrigger, bit 1: archive stop (last tick)
    double params[numParameterRows] {};        // clamped snapshot values
    double modulated[numParameterRows] {};     // control-rate modulated values
    double smoothedWave = 0.0;                 // smoothed effective LFO morph 0..2
    double follower = 0.1;
    int64_t detectorEventCount = 0;
    int64_t nonFiniteCount = 0;
    MaterialState material;

private:
    friend struct SoundEngineTestAccess;

    struct ActiveRoute
    {
        int source = 0;
        int target = 0;
        double depth = 0.0;
        bool enabled = false;
        double smoothedDepth = 0.0;
    };

    struct EventOutcome
    {
        bool event = false;
        double amplitude = 0.0;
    };

    struct ClickOutcome
    {
        double clickSend = 0.0;
        double resonatorDrive = 0.0;
        double exciteAmount = 0.0;
    };

    /** sin (2 pi phase) of a steadily advancing phase by rotation, re-synchronised
        from the phase itself at every control tick and whenever the step changes. */
    struct Rotor
    {
        double s = 0.0, c = 1.0, stepSin = 0.0, stepCos = 1.0;
        bool valid = false;

        void setStep (double radians) noexcept
        {
            stepSin = std::sin (radians);
            stepCos = std::cos (radians);
            valid = false;
        }

        /** The sine at phase (which the rotor is at, when valid). */
        double value (double phase) noexcept
        {
            if (! valid)
            {
                s = EngineMath::fastSin (EngineMath::twoPi * phase);
                c = EngineMath::fastCos (EngineMath::twoPi * phase);
                valid = true;
            }

            return s;
        }

        void advance() noexcept
        {
            if (! valid)
                return;   // re-synchronised from the phase when next asked

            const double newS = s * stepCos + c * stepSin;
            c = c * stepCos - s * stepSin;
            s = newS;
        }
    };

    struct CoreTerms
    {
        double frequency = std::numeric_limits<double>::quiet_NaN();
        double increment = 0.0, fmIncrement = 0.0;
        int numPartials = 0;
    };

    /** A value computed from one key, recomputed only when the key changes. */
    struct Memo
    {
        double key = std::numeric_limits<double>::quiet_NaN();
        double value = 0.0;
    };

    static constexpr int numChamberLines = 4;
    static constexpr double chamberBaseTimes[numChamberLines] = { 0.071, 0.089, 0.113, 0.149 };   // seconds at full size

    struct ControlStep
    {
        double envA = 0.0;
        bool voiceGate = false, randomOn = false;
    };

    /** What the excitation side of a sample hands to the response side. */
    struct ResponseInput
    {
        double coreSignal, resonatorDrive, exciteAmount, clickSend;
        double follower, damp, mute, exciteEnv, outputDb;
    };

    /** The response side's own state (the resonator and chamber keep theirs). */
    struct ResponseState
    {
        double feedbackLow, chamberSend, pressureMemory, lowpass1, lowpass2, dcIn, dcOut;
        double highBand;   // the next sample's feedback high band, (chamberSend - feedbackLow) (1 - its coefficient)
    };

    // Render chain (one internal sample, up to the output saturation) and its stages.
    // The excitation side (controls, detector, tick, core, click) never reads the
    // response side (feedback, resonator, pressure stage, chamber, output).
    double renderSample();
    ResponseInput renderExcitation();
    /** Steps 12 to 24 of a sample: the saturator's input (NaN left to the caller), with outputFactor set. */
    double respond (ResponseState& state, const ResponseInput& in);

    /** The gain after the output saturation: the mute fade and the fixed 0.94. */
    static double muteFactor (double muteNow) noexcept   { return 0.94 * (1.0 - muteNow); }
    ResponseState loadResponseState() const noexcept
    {
        return { feedbackLow, chamberSend, pressureMemory, lowpass1, lowpass2, dcIn, dcOut,
                 (chamberSend - feedbackLow) * (1.0 - feedbackLowCoefficient) };
    }

    void storeResponseState (const ResponseState& state) noexcept;

    /** What the fast response reads that holds between control ticks, some of it grouped
        so that as little as possible waits for the feedback loop's chain. */
    struct ResponseTerms
    {
        double feedbackAmount, feedbackGain, structureInput, fold, mx;
        double highBandKeep, memoryKeep, memoryDrive, voiceDrive, lowpassKeep, wetHalf, foldScale, foldScaleOverPi, foldRest;
        // The next high band from this sample's state: the two cut-off poles' held parts,
        // the chamber's share, and the share of the fold's sine or of the plain saturation.
        double loopKeep2, loopKeep1, loopChamber, loopSine, loopSaturated;
    };

    /** The pressure stage's output, and the next sample's high band less its chamber share,
        in two parts of which only the second waits for this sample's loop. */
    struct PressureOutput
    {
        double out, highBandHeld, highBandLate;
    };

    ResponseTerms responseTerms();
    /** respond() on the fast path, with the terms of the control period given. */
    double respond (ResponseState& state, const ResponseInput& in, const ResponseTerms& terms);
    /** Steps 12 to 18 on the fast path. */
    PressureOutput pressureStage (ResponseState& state, const ResponseInput& in, const ResponseTerms& terms) noexcept;

    static void closeFeedbackLoop (ResponseState& state, const PressureOutput& pressure, double chamberSum,
                                   const ResponseTerms& terms) noexcept
    {
        state.highBand = (pressure.highBandHeld + terms.loopChamber * chamberSum) + pressure.highBandLate;
    }
    /** respond() in the straightforward form of every formula. */
    double respondReference (ResponseState& state, const ResponseInput& in);
    /** Chamber gains, read and write for one sample: the sum of the taps. */
    double chamberSample (double pressureOut, double dampNow);
    ControlStep stepControls();

    static double moveToward (double value, bool up, double step) noexcept
    {
        return up ? std::min (value + step, 1.0) : std::max (value - step, 0.0);
    }

    /** The LFO's cycles per beat for a division choice: 2^(division - 2). */
    static double lfoDivision (int choice) noexcept
    {
        constexpr double ratios[5] = { 0.25, 0.5, 1.0, 2.0, 4.0 };
        return ratios[choice];
    }

    /** The sources the modulation tick reads, apart from the LFO value and the detector's. */
    void writeControlSources (double envA, double envB, bool lfoClock, bool randomClock) noexcept
    {
        sources[ModSource::enva] = envA;
        sources[ModSource::envb] = envB;
        sources[ModSource::lfoclock] = lfoClock ? 1.0 : 0.0;
        sources[ModSource::randomclock] = randomClock ? 1.0 : 0.0;
        sources[ModSource::random] = heldRandom * randomFade;
    }
    void refreshEnvelopeArgs (bool smoothingWasActive) noexcept;

    /** Where the activity follower heads while the voice is excited. */
    double followerTarget (double envA, double activityNow, double dampNow) const noexcept
    {
        const double g = scaled[Row::instability];
        return EngineMath::clamp (0.12 + (params[Row::corelevel] > 0.0 ? scaled[Row::corelevel] : 0.0) * envA * 0.18
                                       + scaled[Row::pressureFeedback] * 0.32 + g * 0.32 + activityNow * 0.15
                                       - 0.95 * dampNow,
                                  0.0, 1.0);
    }
    /** Step 9 of a sample: the drift and the modulation tick on every controlDivider-th sample. */
    void advanceControlClock()
    {
        if (tickCounter == 0)
        {
            driftNoise = driftPole * driftNoise + rng.bipolar() * driftGain;
            modulationTick();
        }

        if (++tickCounter >= controlDivider)
            tickCounter = 0;
    }

    /** Chamber, DC blocker and output gain: the saturator's input (0 for a non-finite sample), with outputFactor set. */
    double finishSample (double pressureOut, double dampNow, double muteNow);
    void updateChamberGains (double dampNow) noexcept;
    double updateOutputGain (double outputDb)
    {
        if (referenceMath || outputGain.key != outputDb)
        {
            outputGain.value = std::pow (10.0, outputDb / 20.0);
            outputGain.key = outputDb;
        }

        return outputGain.value;
    }

    /** Steps 22 to 24: chamber mix, DC blocker and output gain for a chamber sum. The
        saturator's input: the saturation itself runs after, for both internal samples of
        an output sample at once, and its result is non-finite exactly when this is NaN. */
    double chamberOutput (ResponseState& state, double pressureOut, double sum, double mx, double outputDb)
    {
        sendToChamber (state, pressureOut, sum);
        return outputStage (state, pressureOut, sum, mx, outputDb);
    }

    /** What the pressure feedback reads of a sample: its chamber share and the pressure stage's output. */
    static void sendToChamber (ResponseState& state, double pressureOut, double sum) noexcept
    {
        state.chamberSend = 0.4 * (0.24 * sum) + pressureOut;
    }

    /** chamberOutput() less the send, which nothing here reads. */
    double outputStage (ResponseState& state, double pressureOut, double sum, double mx, double outputDb)
    {
        const double mixed = (1.0 - mx) * pressureOut + mx * (0.24 * sum);
        state.dcOut = dcPole * state.dcOut + (mixed - state.dcIn);
        state.dcIn = mixed;
        return updateOutputGain (outputDb) * state.dcOut;
    }

    /** A non-finite sample is silenced, counted, and the state that carried it is cleared. Returns 0. */
    double silenceNonFinite() noexcept
    {
        ++nonFiniteCount;
        clearNonFiniteState();
        outputFactor = 0.0;
        return 0.0;
    }

    /** silenceNonFinite() for a response running on state, which is cleared with the rest. */
    double silenceNonFinite (ResponseState& state) noexcept
    {
        storeResponseState (state);
        silenceNonFinite();
        state = loadResponseState();
        return 0.0;
    }

    void updateMixAngle() noexcept;
    double updateDriveNormaliser() noexcept;   // returns the drive
    void updateFoldGain (double fold) noexcept;
    /** Saturates and decimates two internal samples into one output sample. */
    double decimatePair (double first, double firstFactor, double second, double secondFactor);
    double renderCore (double g, double level, double followerNow);

    /** Whether the detector is switched off with all its envelopes run down. */
    bool detectorIdle() const noexcept
    {
        return params[Row::detectorDensity] <= 0.0 && detectorType == 0 && coreType == 0
            && coriumMix == 0.0 && eventEnv == 0.0 && clickAmpEnv == 0.0 && clickEnv == 0.0
            && pulseCount == 0 && ringCount == 0 && clickPrev == 0.0 && ! exciteRouted
            && (eventSourcesOf[1] | eventSourcesOf[2] | eventSourcesOf[3]) == 0;
    }

    // Block rendering (BlockRender.cpp): steady runs a stage at a time, the rest a control period at a time.
    bool canRenderSteadily() const noexcept;
    int renderSteadySegment (const int* notes, const bool* gates, int numSamples, RenderedSample* out);
    int renderByControlPeriods (const int* notes, const bool* gates, int numSamples, RenderedSample* out);
    void saturateAndDecimate (int numOutput, RenderedSample* out) noexcept;
    void respondStretch (int begin, int end);
    bool chamberFitsStretch (int n) const noexcept;
    void stepSteadyControls (const int* notes, const bool* gates, int begin, int end);
    void renderSteadyAudio (int begin, int end);
    /** The chamber over a stretch shorter than every line's delay, in two halves: the reads
        with their damping (sums[i] as chamberStep returns it), which need no input, then the
        writes for the stretch's input. */
    void readChamberStretch (double* sums, int n) noexcept;
    void writeChamberStretch (const double* input, int n) noexcept;
    EventOutcome detectorEvents (bool voiceGate, bool randomOn, double g, double envA);
    ClickOutcome detectorClick (const EventOutcome& outcome);
    double lfoValue() const noexcept;
    void clearNonFiniteState() noexcept;

    // Modulation matrix.
    void modulationTick();
    /** Whether an event source patched into the event target (EXCITE, S/H, archive
        play or stop) fired in this sample. Called every sample, hence inline. */
    bool routeFires (int target) const noexcept
    {
        const int slot = target == ModTarget::excite ? 0 : target == ModTarget::sh ? 1
                       : target == ModTarget::archiveplay ? 2 : target == ModTarget::archivestop ? 3 : -1;

        if (slot < 0)
            return false;

        // Only the event sources (trig, LFO clock, random clock) pass the compatibility rule here.
        const uint32_t firing = (sources[ModSource::trig] > 0.0 ? 1u << ModSource::trig : 0u)
                              | (sources[ModSource::lfoclock] > 0.0 ? 1u << ModSource::lfoclock : 0u)
                              | (sources[ModSource::randomclock] > 0.0 ? 1u << ModSource::randomclock : 0u);
        return (eventSourcesOf[slot] & firing) != 0;
    }

    bool detectorFeedsStructure() const noexcept   { return feedsStructure; }
    void updateRouteQueries() noexcept;
    void invalidateCaches() noexcept;

    double rate = 96000.0;   // internal rate of the click resonator, at least 8000

    // GEIGER click resonator.
    double clickY = 0.0, clickZ = 0.0, clickCos = 0.0, clickSin = 0.0, clickPrev = 0.0;
    double clickNorm = 1.0, clickAmp = 1.0;
    int ringCount = 0, pulseCount = 0;

    ActiveRoute activeRoutes[numRoutes];
    double routeCoefficient = 0.0;
    double eventEnvPeak = 0.0;
    int tickCounter = 0, controlDivider = 32;

    double effectiveWave = 0.0, waveOffset = 0.0, exciteHold = 0.0;

    ParameterSnapshot pending;
    bool pendingValid = false;
    int fadeState = 0;          // 0 none, 1 fading out, 2 fading in
    double fadeGain = 1.0;

    double coriumMix = 0.0;
    double sampleRate = 48000.0, internalRate = 96000.0, dcPole = 0.0;

    double smoothed[numParameterRows] {};
    double scaled[numParameterRows] {};     // modulated / 100, refreshed with modulated

    // Switches and choices of the snapshot.
    bool drone = false, lfoSync = false, randomSampleHold = false, mute = false, damp = false,
         evolutionHold = false, archivePlay = false, archiveRetrigger = false, archiveStop = false,
         structureNormal = true;
    int division = 2, coreType = 0, detectorType = 0, archiveMode = 0, archiveClip = 0;
    double wave = 0.0, bpm = 120.0;
    RouteSlot routes[numRoutes] {};

    StructureResonator modes;

    // Chamber.
    std::vector<double> chamberLines[numChamberLines];
    int writeIndex[numChamberLines] {}, delayInt[numChamberLines] {};
    // Four-lane arrays of the chamber kernel, aligned so that no vector access splits a cache line.
    alignas (32) double dampedRead[numChamberLines] {};
    alignas (32) double tap[numChamberLines] {};
    double delay[numChamberLines] {};
    double* lineData[numChamberLines] {};          // chamberLines[j].data(), set in prepare
    int lineLength[numChamberLines] {};
    int readIndex[numChamberLines] {};             // writeIndex - delayInt, wrapped
    alignas (32) double readNear[numChamberLines] {};   // 1 - frac
    alignas (32) double readFar[numChamberLines] {};    // frac

    FirDecimator decimator;

    int refractory = 0;
    int note = -1;
    bool gate = false;

    Envelope envelopeA, envelopeB;
    double sources[numModSources] {};
    XorShift32 rng { rngSeed };

    double fractureNoise = 0.0, exciteEnv = 0.0, lfoFade = 0.0, randomFade = 0.0;

    double c20ms = 0.0, c10ms = 0.0, c5ms = 0.0, c2_5ms = 0.0, driftPole = 0.0, driftGain = 0.0,
           pressureCoefficient = 0.0, chamberDampCoefficient = 0.0, cutoffCoefficient = 0.0;

    double corePhase = 0.0, fmPhase = 0.0, humPhase = 0.0, pressureMemory = 0.0, clickEnv = 0.0,
           lowpass1 = 0.0, lowpass2 = 0.0, dcIn = 0.0, dcOut = 0.0, chamberSend = 0.0, feedbackLow = 0.0,
           eventEnv = 0.0, clickAmpEnv = 0.0, activity = 0.0, lfoPhase = 0.0, randomPhase = 0.0,
           heldRandom = 0.0, driftNoise = 0.0, dampSmoothed = 0.0, muteSmoothed = 0.0;
    double baseFrequency = 65.0;

    static constexpr uint32_t rngSeed = 1715004u;

    // Derived from the routes whenever they change (routes are constant within a block).
    bool feedsStructure = true;     // the detector reaches the resonator input
    bool exciteRouted = false;      // an event route is patched into STRUCTURE EXCITE
    uint32_t eventSourcesOf[4] {};  // per event target (excite, S/H, archive play, archive stop): bit per source

    // Constants of the internal rate.
    double fadeStep20ms = 0.0;      // 1 / (R x 0.02)
    double activityDecay = 0.0;
    double feedbackLowCoefficient = 0.0;
    double outputFadeStep = 0.0;    // 1 / (sr x 0.008)
    double followerStepFast = 0.0, followerStepSlow = 0.0;   // 1 / (0.05 R) and 1 / (0.75 R)
    int refractorySamples = 0;

    double envelopeArgs[8] {};      // A and B: attack, decay (s), sustain (0..1), release (s)
    bool envelopeArgsDirty = true;

    bool referenceMath = false;
    bool smoothingActive = false;
    bool chamberGainsValid = false;
    double chamberGainTime = std::numeric_limits<double>::quiet_NaN();
    alignas (32) double chamberGain[numChamberLines] {};

    Memo baseFrequencyMemo, structureFrequencyMemo, cutoffMemo, pressureMemo, chamberDampMemo;
    Memo coreFrequencyRatio, outputGain, driveNormaliser, mixAngle, eventEnvDecay, clickAmpDecay, clickEnvDecay, fractureCoefficient, foldGain;
    Memo decayLogBase[numParameterRows];   // log1p (base / offset) of the decay rows, by base
    double mixCos = 1.0, mixSin = 0.0;
    CoreTerms coreTerms;
    Rotor coreRotor, fmRotor, humRotor;
    double humIncrement = 0.0;
    VectorKernels::ChamberStep chamberStep = VectorKernels::chamberStepBaseline;
    VectorKernels::TanhInPlace tanhInPlace = VectorKernels::tanhInPlaceBaseline;
    ResonatorKernels::Stretch resonatorStretch = ResonatorKernels::stretchBaseline;
    double modeInputKey[18] {};     // the inputs the mode coefficients were last computed from
    double modeDecayKey[7] {};      // the inputs the mode poles and gains were last computed from
    double modePole[6] {}, modeGain[6] {};
    double outputFactor = 0.0;      // gain after the saturation of the last internal sample

    // Per internal sample of a steady segment.
    static constexpr int maxSegmentSamples = 64;   // output samples
    struct SegmentLanes
    {
        alignas (32) double envA[2 * maxSegmentSamples];
        alignas (32) double follower[2 * maxSegmentSamples];
        alignas (32) double damp[2 * maxSegmentSamples];
        alignas (32) double mute[2 * maxSegmentSamples];
        alignas (32) double signal[2 * maxSegmentSamples];   // core, then the voice at each stage
        alignas (32) double dry[2 * maxSegmentSamples];
        alignas (32) double output[2 * maxSegmentSamples];   // saturator input
        alignas (32) double factor[2 * maxSegmentSamples];   // gain after the saturation
        alignas (32) double reads[2 * maxSegmentSamples][4];   // chamber: interpolated reads, then the writes
        ResponseInput response[2 * maxSegmentSamples];           // what the excitation side handed on
    } lanes;
};
