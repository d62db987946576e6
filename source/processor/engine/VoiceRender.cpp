// The excitation side of an internal sample: envelopes, LFO, random, excitation
// and follower, detector, control tick, core and click. renderSample() joins it to
// the response side (ResponseRender.cpp).

#include "SoundEngine.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>

using EngineMath::clamp;
using EngineMath::twoPi;

// The wave position picks the blend: 0 is the sine, 1 the triangle, 2 the square, so 1.5 lies
// halfway between triangle and square. A non-finite phase or position gives 0 instead of spreading
// into the modulation sources.
double SoundEngine::lfoValue() const noexcept
{
    if (! std::isfinite (lfoPhase) || ! std::isfinite (smoothedWave))
        return 0.0;

    const double ph = lfoPhase - std::floor (lfoPhase);
    const double w = clamp (smoothedWave, 0.0, 2.0);
    const double sineValue = std::sin (twoPi * ph);
    // The quarter-cycle shift lines the triangle up with the sine: phase 0 gives 0, 0.25 gives 1,
    // and 0.75 wraps to 0 and gives -1.
    const double triangle = 1.0 - 4.0 * std::abs (std::fmod (ph + 0.25, 1.0) - 0.5);
    const double square = ph < 0.5 ? 1.0 : -1.0;

    return w <= 1.0 ? sineValue + (triangle - sineValue) * w
                    : triangle + (square - triangle) * (w - 1.0);
}

// The flag passed in must be the one from before this sample's smoothing pass. The pass that snaps
// the last row clears smoothingActive but still changes values, and the envelopes would otherwise
// keep arguments one step old.
void SoundEngine::refreshEnvelopeArgs (bool smoothingWasActive) noexcept
{
    if (envelopeArgsDirty || smoothingWasActive)
    {
        auto rowValue = [this] (int k) { return params[k] == 0.0 ? 0.0 : smoothed[k]; };

        for (int e = 0; e < 2; ++e)
        {
            // The four rows of an envelope must follow its attack row directly. The third is
            // divided by 100 and the others by 1000, so 250 becomes 0.25 and a third value of 80
            // becomes 0.8.
            const int first = e == 0 ? Row::aAttack : Row::bAttack;
            envelopeArgs[4 * e + 0] = rowValue (first) / 1000.0;
            envelopeArgs[4 * e + 1] = rowValue (first + 1) / 1000.0;
            envelopeArgs[4 * e + 2] = rowValue (first + 2) / 100.0;
            envelopeArgs[4 * e + 3] = rowValue (first + 3) / 1000.0;
        }

        envelopeArgsDirty = false;
    }
}

// Runs once per internal sample, in a fixed order: smoothed rows feed the envelopes, envelope A
// decides whether the core counts as active, and that drives exciteEnv and the follower.
SoundEngine::ControlStep SoundEngine::stepControls()
{
    const double R = internalRate;
    const bool voiceGate = gate || drone;

    // 1. Parameter smoothing (exact once every row has snapped to its target).
    const bool smoothingWasActive = smoothingActive;

    if (smoothingActive)
    {
        bool settled = true;

        for (int k = 0; k < numParameterRows; ++k)
        {
            const double target = params[k];
            double s = smoothed[k];
            s += (target - s) * c10ms;

            // The step only ever closes a fraction of the gap, so the snap is what lets the pass
            // end. One row still gliding keeps the pass running for all rows.
            if (std::abs (target - s) < 1.0e-9)
                s = target;
            else
                settled = false;

            smoothed[k] = s;
        }

        smoothingActive = ! settled;
    }

    dampSmoothed += ((damp ? 1.0 : 0.0) - dampSmoothed) * c5ms;
    muteSmoothed += ((mute ? 1.0 : 0.0) - muteSmoothed) * c2_5ms;

    // 2. Envelopes; a time or level set to exactly 0 acts at once.
    refreshEnvelopeArgs (smoothingWasActive);

    const double envA = envelopeA.step (voiceGate, envelopeArgs[0], envelopeArgs[1], envelopeArgs[2], envelopeArgs[3], R, referenceMath);
    const double envB = envelopeB.step (voiceGate, envelopeArgs[4], envelopeArgs[5], envelopeArgs[6], envelopeArgs[7], R, referenceMath);

    // The continuous sources are only read by the modulation tick.
    const bool tickHere = tickCounter == 0 || referenceMath;

    if (tickHere)
    {
        sources[ModSource::enva] = envA;
        sources[ModSource::envb] = envB;
    }

    // 3. LFO and random fades (a fade at its end stays there).
    const bool lfoOn = params[Row::lfoRate] > 0.0;
    const bool randomOn = params[Row::randomRate] > 0.0;

    if (lfoFade != (lfoOn ? 1.0 : 0.0))
        lfoFade = moveToward (lfoFade, lfoOn, fadeStep20ms);

    if (randomFade != (randomOn ? 1.0 : 0.0))
        randomFade = moveToward (randomFade, randomOn, fadeStep20ms);

    // 4. LFO with morph and tempo sync.
    double lfoFrequency = 0.0;

    // With sync on, the division factor is multiplied by beats per second: a factor of 2 at 120
    // bpm gives 4 Hz. The modulated rate is then ignored, but a rate set to 0 still stops the LFO.
    if (lfoOn)
        lfoFrequency = lfoSync ? lfoDivision (division) * bpm / 60.0 : modulated[Row::lfoRate];

    lfoPhase += lfoFrequency / R;
    // Tested before the wrap, which would erase the evidence that a cycle has ended.
    const bool lfoClock = voiceGate && lfoOn && lfoPhase >= 1.0;
    lfoPhase = EngineMath::wrapUnit (lfoPhase);

    effectiveWave = clamp (wave + waveOffset, 0.0, 2.0);

    if (smoothedWave != effectiveWave)
    {
        smoothedWave += (effectiveWave - smoothedWave) * c20ms;

        if (std::abs (effectiveWave - smoothedWave) < 1.0e-9)
            smoothedWave = effectiveWave;
    }

    if (tickHere)
        sources[ModSource::lfo] = lfoFade * lfoValue();

    // Clocks last a single sample, so both are written on every sample and not just on ticks. The
    // random clock starts at 0 and is raised below only when a new value is drawn.
    sources[ModSource::lfoclock] = lfoClock ? 1.0 : 0.0;
    sources[ModSource::randomclock] = 0.0;

    // 5. Random generator.
    if (randomOn)
        randomPhase += modulated[Row::randomRate] / R;

    if (randomPhase >= 1.0)
    {
        // Keeping the remainder preserves the average rate. Under sample-and-hold the phase still
        // wraps, but the value stays, no clock fires and no generator draw is used up.
        randomPhase -= 1.0;

        if (randomOn && ! randomSampleHold)
        {
            heldRandom = rng.bipolar();
            sources[ModSource::randomclock] = voiceGate ? 1.0 : 0.0;
        }
    }

    if (tickHere)
        sources[ModSource::random] = heldRandom * randomFade;

    // 6. Excitation envelope.
    const bool coreActive = params[Row::corelevel] > 0.0 && envA > 1.0e-7;

    if (exciteHold > 0.0)
        exciteHold = std::max (exciteHold - fadeStep20ms, 0.0);
    // The set density and the modulated density must both be above 0, so modulation cannot wake a
    // detector set to 0. A zero level still counts as active while the detector feeds the
    // structure, and types other than 0 also need the evolution running.
    const bool detectorActive = voiceGate && params[Row::detectorDensity] > 0.0
                             && (modulated[Row::detectorLevel] > 0.0 || detectorFeedsStructure())
                             && modulated[Row::detectorDensity] > 0.0
                             && (detectorType == 0 || (! evolutionHold && params[Row::evolutionRate] > 0.0));
    const bool excited = coreActive || detectorActive || exciteHold > 0.0;
    exciteEnv = moveToward (exciteEnv, excited, fadeStep20ms);

    // 7. Slow follower of the voice's activity.
    {
        activity *= activityDecay;
        const double target = excited ? followerTarget (envA, activity, dampSmoothed) : 0.0;
        const double tau = dampSmoothed > 0.1 ? 0.05 : 0.75;

        // Both branches switch speed at the same 0.1 damping threshold, so a change to one must be
        // made in the other.
        if (referenceMath)
            follower += (target - follower) / (tau * R);
        else
            follower += (target - follower) * (dampSmoothed > 0.1 ? followerStepFast : followerStepSlow);
    }

    return { envA, voiceGate, randomOn };
}

// The response state is stored before the NaN test, so that anything silenceNonFinite() resets in
// the members is not overwritten by the bad values afterwards.
double SoundEngine::renderSample()
{
    const auto in = renderExcitation();
    auto state = loadResponseState();
    const double saturatorInput = respond (state, in);
    storeResponseState (state);
    return std::isnan (saturatorInput) ? silenceNonFinite() : saturatorInput;
}

SoundEngine::ResponseInput SoundEngine::renderExcitation()
{
    const auto controls = stepControls();
    const double envA = controls.envA;
    const bool voiceGate = controls.voiceGate;
    const bool randomOn = controls.randomOn;

    // 8. Detector events.
    // With the detector switched off and all its envelopes run down, the whole
    // section reduces to its refractory count and one generator draw.
    const bool idle = ! referenceMath && detectorIdle();
    EventOutcome outcome;

    if (idle)
    {
        refractory = std::max (refractory - 1, 0);
        sources[ModSource::trig] = 0.0;
        sources[ModSource::eventenv] = 0.0;
    }
    else
    {
        outcome = detectorEvents (voiceGate, randomOn, scaled[Row::instability], envA);
    }

    // 9. Control tick.
    advanceControlClock();

    // Read again here because the control clock has run since the detector events took their
    // value.
    const double g = scaled[Row::instability];

    // 10. Core.
    const double coreLevel = params[Row::corelevel] > 0.0 ? modulated[Row::corelevel] : 0.0;
    // The level and envelope product only tells renderCore() whether the electrical waveform is
    // heard. The result comes back unscaled, and the scaling follows below.
    const double coreOut = renderCore (g, coreLevel * envA, follower);
    const double coreSignal = referenceMath ? coreOut * coreLevel * envA * 0.32 / 100.0
                                            : coreOut * (coreLevel * envA * 0.32 / 100.0);

    // 11. Detector click and the resonator's excitation.
    ClickOutcome click;

    // Skipping this draw would shift the generator's sequence, and later random values would then
    // depend on whether the idle shortcut was taken.
    if (idle)
        rng.next();   // the click stage's draw
    else
        click = detectorClick (outcome);

    return { coreSignal, click.resonatorDrive, click.exciteAmount, click.clickSend,
             follower, dampSmoothed, muteSmoothed, exciteEnv, smoothed[Row::output] };
}

double SoundEngine::renderCore (double g, double level, double followerNow)
{
    const double R = internalRate;
    const double sr = sampleRate;
    const double fmDepth = modulated[Row::coreFm];
    const double shape = scaled[Row::coreShape];
    const bool fast = ! referenceMath;

    // The ELECTRICAL waveform only matters while it is heard; its phases always run.
    const bool electricalHeard = referenceMath || (level != 0.0 && 1.0 - coriumMix > 1.0e-12);

    // Tune modulation counts only as its distance from the smoothed row, in semitones: 12 above
    // gives an exponent of 1 and doubles the frequency. Drift and instability scale the same noise
    // on top.
    const double tuneExponent = (modulated[Row::coreTune] - smoothed[Row::coreTune]
                                 + (scaled[Row::coreDrift] + g) * driftNoise * 0.9) / 12.0;

    if (referenceMath || coreFrequencyRatio.key != tuneExponent)
    {
        coreFrequencyRatio.value = std::exp2 (tuneExponent);
        coreFrequencyRatio.key = tuneExponent;
    }

    const double f = clamp (coreFrequencyRatio.value * baseFrequency, 15.0, 6000.0);

    if (referenceMath || coreTerms.frequency != f)
    {
        coreTerms.frequency = f;
        coreTerms.increment = f / R;
        coreTerms.fmIncrement = 1.997 * f / R;
        // Partials stay below 0.4 of the sample rate, with nine at most: at 48 kHz, 6000 Hz leaves
        // floor (19200 / 6000) = 3, while 100 Hz is held to 9.
        coreTerms.numPartials = std::min ((int) std::floor (0.4 * sr / f), 9);
        coreRotor.setStep (twoPi * coreTerms.increment);
        fmRotor.setStep (twoPi * coreTerms.fmIncrement);
    }

    double fmMod = 0.0;

    // The FM sine is read before the phases advance and the core after, so moving the advance
    // would shift one against the other. A depth of 100 swings the phase by 4 radians.
    if ((fmDepth != 0.0 && electricalHeard) || referenceMath)
        fmMod = (fast ? fmRotor.value (fmPhase) : std::sin (twoPi * fmPhase)) * fmDepth / 100.0 * 4.0;

    // Each rotor advances exactly once with its phase, heard or not, so that the two stay together
    // when the waveform returns.
    corePhase = EngineMath::wrapUnit (corePhase + coreTerms.increment);
    fmPhase = EngineMath::wrapUnit (fmPhase + coreTerms.fmIncrement);
    humPhase = EngineMath::wrapUnit (humPhase + humIncrement);
    coreRotor.advance();
    fmRotor.advance();
    humRotor.advance();

    double coreOut = 0.0;

    if (electricalHeard)
    {
        const int numPartials = coreTerms.numPartials;
        // The follower moves the partial weights: 0 gives 0.16 and 1 gives 0.37.
        const double q = followerNow * 0.21 + 0.16;
        const double a = twoPi * corePhase;
        double partials = 0.0;

        if (referenceMath)
        {
            for (int k = 1; k <= numPartials; ++k)
                partials += std::sin (fmMod / k + twoPi * corePhase * k) * std::sin (k * EngineMath::pi * q) / k;
        }
        else if (shape != 0.0 && numPartials > 0)
        {
            double unusedEnergy;
            partials = material.additivePartials (fmMod, a, q, numPartials, unusedEnergy);
        }

        // Every use of the hum is multiplied by shape or by g x followerNow, so leaving it at 0
        // when both are 0 changes nothing.
        const bool humHeard = referenceMath || shape != 0.0 || g * followerNow != 0.0;
        double hum = 0.0;

        if (humHeard)
            hum = fast ? humRotor.value (humPhase) : std::sin (twoPi * humPhase);

        double fundamental;

        if (referenceMath)
            fundamental = std::sin (a + fmMod);
        else if (fmMod == 0.0)
            fundamental = coreRotor.value (corePhase);
        else
            fundamental = EngineMath::fastSin (a + fmMod);

        // With g and followerNow both 1, the gain is 0.7 + 0.3 x hum and swings between 0.4 and 1.
        coreOut = (fundamental * (1.0 - shape) + partials * shape * 0.9)
                      * (1.0 - followerNow * g * 0.3 + hum * g * followerNow * 0.3)
                  + hum * 0.07 * shape;
    }

    if (coriumMix > 1.0e-8)
    {
        const double c = material.coriumSample (f, shape, fmDepth / 100.0, scaled[Row::coriumCoupling],
                                                driftNoise, sr, referenceMath);
        // At a full mix the electrical part was skipped and coreOut is still 0, so the crossfade
        // yields the CORIUM sample alone.
        coreOut = coreOut * (1.0 - coriumMix) + c * coriumMix;
    }

    return coreOut;
}

// Filters and delay lines feed their own output back, so a single NaN would keep circulating; they
// are emptied outright, finite values included.
void SoundEngine::clearNonFiniteState() noexcept
{
    lowpass1 = lowpass2 = dcIn = dcOut = chamberSend = 0.0;
    feedbackLow = pressureMemory = 0.0;

    modes.clearState();

    for (int j = 0; j < numChamberLines; ++j)
    {
        std::fill (chamberLines[j].begin(), chamberLines[j].end(), 0.0);
        dampedRead[j] = tap[j] = 0.0;
    }

    // State outside the output path only goes if it is itself corrupt.
    auto clearIfNonFinite = [] (double& x) { if (! std::isfinite (x)) x = 0.0; };

    // Phases and click envelopes that are still finite keep their values and carry on without a
    // jump.
    for (auto* x : { &corePhase, &fmPhase, &humPhase, &fractureNoise, &clickEnv, &clickAmpEnv, &clickY, &clickZ,
                     &clickPrev, &material.coriumLow, &material.meltFollower,
                     &material.phases[0], &material.phases[1], &material.phases[2] })
        clearIfNonFinite (*x);
}
