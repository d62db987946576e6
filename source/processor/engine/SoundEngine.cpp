/*
 * Sets up and resets the engine, takes in parameter snapshots and produces output samples.
 * prepare() derives all rate-dependent values and ends in reset(), which applies a waiting
 * snapshot, clears the signal state and drops cached results. tick() renders two samples at twice
 * the output rate and decimates them to one. A preset change is spread over many ticks:
 * beginPresetChange() parks the snapshot, tick() fades out, calls reset() at silence and fades
 * back in.
 */
#include "SoundEngine.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>

using EngineMath::clamp;

namespace
{
    // An infinite depth counts as 0 here, where clamping alone would turn it into full depth.
    double finiteOrZero (double x) noexcept
    {
        return std::isfinite (x) ? x : 0.0;
    }
}

SoundEngine::SoundEngine()
{
    for (int k = 0; k < numParameterRows; ++k)
        smoothed[k] = params[k] = modulated[k] = parameterTable[k].defaultValue;

    const ParameterSnapshot defaults;
    drone = defaults.drone;
    structureNormal = defaults.structureNormal;
    division = defaults.division;
    bpm = defaults.bpm;
    wave = defaults.wave;
    pending = defaults;
    // The kernels are chosen before prepare(), so the function pointers are set by the time
    // anything is rendered.
    chamberStep = VectorKernels::chooseChamberStep();
    tanhInPlace = VectorKernels::chooseTanhInPlace();
    resonatorStretch = ResonatorKernels::chooseStretch();
    material.additivePartials = VectorKernels::chooseAdditivePartials();
    material.phaseSines = VectorKernels::choosePhaseSines();

    prepare (48000.0);
}

void SoundEngine::prepare (double newSampleRate)
{
    // NaN has no nearest limit to clamp to, so it is given the highest rate.
    const double sr = std::isnan (newSampleRate) ? 192000.0 : clamp (newSampleRate, 8000.0, 192000.0);
    sampleRate = sr;
    internalRate = 2.0 * sr;
    const double R = internalRate;

    // Control ticks run at about 3000 per second: at 48 kHz, R is 96000 and the divider 32.
    // Coefficients applied per control tick include n, those applied per internal sample do not.
    controlDivider = std::max ((int) std::lround (R / 3000.0), 1);
    const double n = controlDivider;
    routeCoefficient = 1.0 - std::exp (-n / (R * 0.005));
    dcPole = std::exp (-50.26548245743669 / R);
    c20ms = 1.0 - std::exp (-1.0 / (R * 0.02));
    c10ms = 1.0 - std::exp (-1.0 / (R * 0.01));
    c5ms = 1.0 - std::exp (-1.0 / (R * 0.005));
    c2_5ms = 1.0 - std::exp (-1.0 / (R * 0.0025));
    // The exponent is 1 at 48 kHz (32 x 96000 / (96000 x 32)), giving a pole of 0.985 and a gain
    // of 0.015. At other rates the pole keeps the same decay per second, and the gain follows it
    // so that the noise level holds.
    driftPole = std::pow (0.985, n * 96000.0 / (R * 32.0));
    driftGain = 0.015 * std::sqrt ((1.0 - driftPole * driftPole) / 0.029774999999999996);

    rate = std::max (R, 8000.0);
    clickY = clickZ = clickPrev = 0.0;
    ringCount = pulseCount = 0;

    for (int j = 0; j < numChamberLines; ++j)
    {
        // This may allocate, so prepare() does not belong on the audio thread. lineData points
        // into the vectors and must be taken again after every assign; reset() only fills them,
        // which keeps the pointers valid.
        chamberLines[j].assign ((size_t) std::ceil (chamberBaseTimes[j] * R * 2.2) + 8, 0.0);
        lineData[j] = chamberLines[j].data();
        lineLength[j] = (int) chamberLines[j].size();
    }

    fadeStep20ms = 1.0 / (R * 0.02);
    activityDecay = std::exp (-1.0 / (R * 0.12));
    feedbackLowCoefficient = 1.0 - std::exp (-50.26548245743669 / R);
    // Based on sr, not R, because tick() moves the fade once per output sample: 8 ms is 384 steps
    // at 48 kHz.
    outputFadeStep = 1.0 / (sr * 0.008);
    followerStepFast = 1.0 / (0.05 * R);
    followerStepSlow = 1.0 / (0.75 * R);
    refractorySamples = (int) std::round (R * 0.0002);
    humIncrement = 50.0 / R;
    humRotor.setStep (EngineMath::twoPi * humIncrement);

    reset();
}

void SoundEngine::reset()
{
    if (pendingValid)
    {
        // The flag must fall first: while it is set, applySnapshot() only stores its argument in
        // pending and returns.
        pendingValid = false;
        applySnapshot (pending);
    }

    fadeGain = 1.0;
    fadeState = 0;

    // Values jump to their targets instead of gliding; smoothingActive is cleared afterwards
    // because applySnapshot() may just have set it.
    for (int k = 0; k < numParameterRows; ++k)
        smoothed[k] = modulated[k] = params[k];

    smoothingActive = false;
    envelopeArgsDirty = true;

    activity = lfoPhase = randomPhase = heldRandom = driftNoise = dampSmoothed = 0.0;

    // A muted voice starts muted: after a reset (a state load, STOP ALL, a preset
    // change) the output must not fade back in from open while MUTE is on.
    muteSmoothed = mute ? 1.0 : 0.0;
    pressureMemory = clickEnv = lowpass1 = lowpass2 = dcIn = dcOut = chamberSend = feedbackLow = 0.0;
    eventEnv = clickAmpEnv = corePhase = fmPhase = humPhase = fractureNoise = exciteHold = 0.0;
    flags = 0;
    clickY = clickZ = clickPrev = 0.0;
    ringCount = pulseCount = 0;
    refractory = 0;
    detectorEventCount = nonFiniteCount = 0;
    tickCounter = 0;
    eventEnvPeak = 0.0;
    envelopeA.reset();
    envelopeB.reset();

    for (auto& s : sources)
        s = 0.0;

    modes.clearAll();

    decimator.reset();

    for (int j = 0; j < numChamberLines; ++j)
    {
        writeIndex[j] = 0;
        dampedRead[j] = tap[j] = 0.0;
        std::fill (chamberLines[j].begin(), chamberLines[j].end(), 0.0);
    }

    smoothedWave = wave;
    lfoFade = params[Row::lfoRate] > 0.0 ? 1.0 : 0.0;
    randomFade = params[Row::randomRate] > 0.0 ? 1.0 : 0.0;
    follower = 0.1;
    exciteEnv = drone && (params[Row::corelevel] > 0.0 || params[Row::detectorDensity] > 0.0) ? 1.0 : 0.0;

    for (int i = 0; i < numRoutes; ++i)
    {
        const auto& r = routes[i];
        auto& a = activeRoutes[i];
        a.source = r.source;
        a.target = r.target;
        a.depth = r.depth;
        a.enabled = r.enabled;
        const bool plays = r.enabled && isRouteCompatible (r.source, r.target) && ! isEventTarget (r.target)
                        && std::isfinite (r.depth);
        // Depths start at their final value, scaled from -100..100 to -1..1, so 50 becomes 0.5.
        // Disabled, incompatible, event and non-finite routes start at 0.
        a.smoothedDepth = plays ? clamp (r.depth, -100.0, 100.0) / 100.0 : 0.0;
    }

    // Restarting from the seed makes the random sequence repeat after each reset with the same
    // seed.
    rng.state = rngSeed;
    gate = false;
    note = -1;
    coriumMix = coreType == 1 ? 1.0 : 0.0;

    material.prepareCore (internalRate);
    material.reset (params[Row::coriumHeat] / 100.0);

    // Cached results go before the first control tick, so that it cannot pick up values from the
    // previous rate or parameters.
    invalidateCaches();
    modulationTick();
}

void SoundEngine::applySnapshot (const ParameterSnapshot& s)
{
    // During the fade-out of a preset change the live parameters stay as they are; the newest
    // snapshot replaces the waiting one and takes effect at the reset.
    if (pendingValid)
    {
        pending = s;
        return;
    }

    for (int k = 0; k < numParameterRows; ++k)
    {
        const double v = s.rows[(size_t) k];
        const auto& info = parameterTable[k];
        // A non-finite value falls back to the row's default, a finite one to the nearest limit.
        params[k] = std::isfinite (v) ? clamp (v, info.minimum, info.maximum) : info.defaultValue;

        if (params[k] != smoothed[k])
            smoothingActive = true;
    }

    envelopeArgsDirty = true;

    drone = s.drone;
    lfoSync = s.lfoSync;
    randomSampleHold = s.randomSampleHold;
    mute = s.mute;
    damp = s.damp;
    evolutionHold = s.evolutionHold;
    archivePlay = s.archivePlay;
    archiveRetrigger = s.archiveRetrigger;
    archiveStop = s.archiveStop;
    structureNormal = s.structureNormal;

    division = std::clamp (s.division, 0, 4);
    coreType = std::clamp (s.coreType, 0, 1);
    detectorType = std::clamp (s.detectorType, 0, 1);
    archiveMode = s.archiveMode;
    archiveClip = s.archiveClip;

    // Uses the lfoSync assigned above, so the order matters: 400 bpm stays 400 with sync on and
    // becomes 300 with it off.
    bpm = ! std::isfinite (s.bpm) ? 120.0 : (lfoSync ? clamp (s.bpm, 1.0, 999.0) : clamp (s.bpm, 30.0, 300.0));
    wave = std::isfinite (s.wave) ? clamp (s.wave, 0.0, 2.0) : 0.0;

    for (int i = 0; i < numRoutes; ++i)
    {
        auto r = s.routes[(size_t) i];

        // The check comes before source and target serve as array indices. A depth of 80 with an
        // input depth of 50 becomes 40, and a source depth of 50 then makes it 20.
        if (isRouteCompatible (r.source, r.target))
        {
            // Older states kept per-target and per-source depth scales; they fold into the depth.
            if (! isEventTarget (r.target))
                r.depth = clamp (finiteOrZero (r.depth), -100.0, 100.0)
                          * clamp (finiteOrZero (s.inputDepth[(size_t) r.target]), -100.0, 100.0) / 100.0;

            // The depth is checked again because event targets skip the step above and may still
            // carry a non-finite value.
            if (r.source >= 2 && r.source <= 6)
                r.depth = clamp (finiteOrZero (r.depth), -100.0, 100.0)
                          * clamp (finiteOrZero (s.modDepth[(size_t) r.source]), 0.0, 100.0) / 100.0;
        }

        routes[i] = r;
    }

    updateRouteQueries();
}

// The gain is left alone, so a change requested during a fade-in turns back down from the current
// level.
void SoundEngine::beginPresetChange (const ParameterSnapshot& snapshot)
{
    pending = snapshot;
    pendingValid = true;
    fadeState = 1;
}

double SoundEngine::tick()
{
    flags = 0;

    if (fadeState == 1)
    {
        // The max() lands exactly on 0.0, which makes the equality test below reliable; the
        // fade-in does the same with 1.0.
        fadeGain = std::max (fadeGain - outputFadeStep, 0.0);

        if (fadeGain == 0.0)
        {
            // reset() clears the held note and gate and sets the gain to 1. The first two are
            // restored so that a held key survives the preset change, and the gain returns to 0 so
            // that the new sound fades in.
            const int keptNote = note;
            const bool keptGate = gate;
            reset();
            gate = keptGate;
            note = keptNote >= 0 && keptNote <= 127 ? keptNote : -1;
            fadeGain = 0.0;
            fadeState = 2;
        }
    }
    else if (fadeState == 2)
    {
        fadeGain = std::min (fadeGain + outputFadeStep, 1.0);

        if (fadeGain == 1.0)
            fadeState = 0;
    }

    const double first = renderSample();
    // The next renderSample() overwrites outputFactor, so the first sample's value is copied here.
    const double firstFactor = outputFactor;
    const double second = renderSample();
    return decimatePair (first, firstFactor, second, outputFactor);
}

double SoundEngine::decimatePair (double first, double firstFactor, double second, double secondFactor)
{
    double saturatedFirst, saturatedSecond;

    if (referenceMath)
    {
        saturatedFirst = std::tanh (first);
        saturatedSecond = std::tanh (second);
    }
    else
    {
        EngineMath::fastTanhPair (first, second, saturatedFirst, saturatedSecond);
    }

    // Muting scales the signal after saturation, so it lowers the level without changing the
    // amount of distortion. Both samples must be pushed, in order, before the output is read.
    decimator.push (saturatedFirst * firstFactor);
    decimator.push (saturatedSecond * secondFactor);
    return decimator.output() * fadeGain;
}

void SoundEngine::invalidateCaches() noexcept
{
    // NaN compares unequal to everything, so the next key test fails and the value is computed
    // anew; 0 would not do, as it can be a real parameter value.
    for (auto* memo : { &baseFrequencyMemo, &structureFrequencyMemo, &cutoffMemo, &pressureMemo, &chamberDampMemo,
                        &coreFrequencyRatio, &outputGain, &driveNormaliser, &mixAngle, &eventEnvDecay,
                        &clickAmpDecay, &clickEnvDecay, &fractureCoefficient, &foldGain })
        memo->key = std::numeric_limits<double>::quiet_NaN();

    for (auto& memo : decayLogBase)
        memo.key = std::numeric_limits<double>::quiet_NaN();

    // The chamber gains also depend on the internal rate, which their decay-time key does not
    // show, so a rate change relies on this flag.
    chamberGainsValid = false;
    coreTerms.frequency = std::numeric_limits<double>::quiet_NaN();
    coreRotor.valid = fmRotor.valid = humRotor.valid = false;
    std::fill (std::begin (modeInputKey), std::end (modeInputKey), std::numeric_limits<double>::quiet_NaN());
    std::fill (std::begin (modeDecayKey), std::end (modeDecayKey), std::numeric_limits<double>::quiet_NaN());
}
