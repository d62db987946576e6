// The DETECTOR section: GEIGER clicks and FRACTURE cracks with their debris,
// the event envelope, the event routes and the click that excites the structure.

#include "SoundEngine.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>

using EngineMath::clamp;
using EngineMath::minus60dB;

// Runs once per sample, ahead of detectorClick. It decides whether an event starts, re-arms the
// shared click state on one, then publishes the event envelope and trigger and fires the routes
// that depend on them. The returned outcome and the fields set here (ringCount, pulseCount,
// clickEnv, clickAmpEnv) are what detectorClick turns into sound.
SoundEngine::EventOutcome SoundEngine::detectorEvents (bool voiceGate, bool randomOn, double g, double envA)
{
    const double R = internalRate;

    refractory = std::max (refractory - 1, 0);

    bool candidate = false;

    if (voiceGate && params[Row::detectorDensity] > 0.0 && refractory == 0)
    {
        const double r = rng.unipolar();   // drawn for either detector

        // With detectorType 1 the candidate is not read below, so the rate is worked out there
        // only in reference mode.
        if (detectorType == 0 || referenceMath)
        {
            const double eventRate = (activity * scaled[Row::detectorCluster] * 4.0 + 1.0) * modulated[Row::detectorDensity]
                                   * (g * 0.15 + 1.0) * (1.0 - 0.85 * dampSmoothed);
            // Events per second over samples per second gives the chance for this sample. With
            // density 2, cluster 1 and activity 1, and g and damping at 0, the rate is (4 + 1) * 2
            // = 10. At 48 kHz the cap of 300 means a chance of at most 0.00625.
            candidate = std::min (eventRate, 300.0) / R > r;
        }
    }

    coriumMix += ((coreType == 1 ? 1.0 : 0.0) - coriumMix) * c10ms;

    MaterialState::Result fracture;

    // The glide's tail keeps the material updating after coreType leaves 1, until the mix is
    // negligible.
    if (coreType == 1 || detectorType == 1 || coriumMix > 1.0e-8)
    {
        MaterialState::Input in;
        in.gate = voiceGate;
        in.densityOn = params[Row::detectorDensity] > 0.0;
        in.damp = dampSmoothed;
        in.brittle = scaled[Row::fractureBrittle];
        in.evolution = params[Row::evolutionRate] > 0.0 ? modulated[Row::evolutionRate] : 0.0;

        // The rest is only read by the slow step.
        if (referenceMath || material.slowStepDue())
        {
            in.hold = evolutionHold;
            in.isFracture = detectorType == 1;
            in.heatKnob = scaled[Row::coriumHeat];
            in.stressKnob = scaled[Row::fractureStress];
            in.density = modulated[Row::detectorDensity];
            in.cluster = scaled[Row::detectorCluster];
            in.follower = follower;
            in.coreAmp = (params[Row::corelevel] > 0.0 ? modulated[Row::corelevel] : 0.0) / 100.0 * envA;
        }

        fracture = material.update (in);
    }

    EventOutcome outcome;
    outcome.event = detectorType == 1 ? fracture.event : candidate;
    outcome.amplitude = detectorType == 1 ? fracture.amplitude : 1.0;

    if (outcome.event)
    {
        // The count drops before it is tested, so a new candidate is possible exactly
        // refractorySamples samples later.
        refractory = refractorySamples;
        ++detectorEventCount;
        activity = 1.0;
        eventEnv = 1.0;
        clickAmpEnv = outcome.amplitude;
        clickEnv = outcome.amplitude;

        if (detectorType == 0)
        {
            const double r = rng.bipolar();
            // Clearing the oscillator makes a new click replace one that is still ringing.
            clickY = clickZ = clickPrev = 0.0;
            ringCount = pulseCount = 0;
            // The draw varies the level between 0.8 and 1.0. The same r also sets the pitch below,
            // so higher clicks are louder.
            clickAmp = (clamp (r, -1.0, 1.0) * 0.1 + 0.9) * clamp (outcome.amplitude, 0.0, 2.8);

            const double decayMs = modulated[Row::detectorDecay];

            if (decayMs <= 0.0)
            {
                pulseCount = 2;
            }
            else
            {
                const double n = std::min (decayMs, 500.0) * 0.001 * rate;
                ringCount = std::max ((int) std::ceil (n), 1);
                // About 4.5 % either side of 2550 Hz, held below the Nyquist limit at low rates.
                const double f = std::min ((r * 0.045 + 1.0) * 2550.0, rate * 0.21);
                const double w = EngineMath::twoPi * f / rate;
                // After n steps the ring has fallen to 1/1000, since q to the power n is exp (-ln
                // 1000).
                const double q = std::exp (-minus60dB / n);
                clickCos = q * std::cos (w);
                clickSin = q * std::sin (w);
                clickZ = 1.0;
                // detectorClick outputs the difference of successive ring samples, which shrinks
                // at low frequencies. This evens out the level, and the 0.05 floor limits the gain
                // to 20.
                clickNorm = 1.0 / std::max (std::sqrt ((1.0 - clickCos) * (1.0 - clickCos) + clickSin * clickSin), 0.05);
            }
        }
    }

    // Event envelope.
    const double envDecayMs = modulated[Row::detectorEnvDecay];

    if (envDecayMs <= 0.0)
    {
        // Zero decay gives a pulse one sample long.
        eventEnv = outcome.event ? 1.0 : 0.0;
    }
    else
    {
        // The exponential is recomputed only when the decay setting changes.
        if (referenceMath || eventEnvDecay.key != envDecayMs)
        {
            eventEnvDecay.value = std::exp (-minus60dB / (envDecayMs * 0.001 * R));
            eventEnvDecay.key = envDecayMs;
        }

        eventEnv *= eventEnvDecay.value;
    }

    sources[ModSource::eventenv] = eventEnv;
    eventEnvPeak = std::max (eventEnvPeak, eventEnv);
    sources[ModSource::trig] = outcome.event ? 1.0 : 0.0;

    // Sample and hold on a patched event.
    if (randomOn && randomSampleHold && routeFires (ModTarget::sh))
    {
        const double r = rng.bipolar();
        heldRandom = r;
        sources[ModSource::random] = r * randomFade;
        sources[ModSource::randomclock] = voiceGate ? 1.0 : 0.0;
    }

    if (routeFires (ModTarget::archiveplay))
        flags |= 1u;

    if (routeFires (ModTarget::archivestop))
        flags |= 2u;

    return outcome;
}

// Renders the click for the current sample from the state detectorEvents has just updated, and
// derives the send level, the resonator drive and the structure's excitation from it.
SoundEngine::ClickOutcome SoundEngine::detectorClick (const EventOutcome& outcome)
{
    const double R = internalRate;
    const bool fracture = detectorType == 1;
    const double clickDecayMs = modulated[Row::detectorDecay];

    if (clickDecayMs <= 0.0)
    {
        clickAmpEnv = outcome.event ? outcome.amplitude : 0.0;
    }
    else
    {
        if (referenceMath || clickAmpDecay.key != clickDecayMs)
        {
            clickAmpDecay.value = std::exp (-minus60dB / (clickDecayMs * 0.001 * R));
            clickAmpDecay.key = clickDecayMs;
        }

        clickAmpEnv *= clickAmpDecay.value;
    }

    // Drawn whatever the detector type, so the generator advances equally in both modes.
    const double r = rng.bipolar();
    double click = 0.0;

    if (! fracture)
    {
        if (pulseCount > 0)
        {
            // One sample of +0.7, then one of -0.7, so the pulse sums to zero.
            click = (pulseCount == 2 ? 0.7 : -0.7) * clickAmp;
            --pulseCount;
        }
        else if (ringCount > 0)
        {
            --ringCount;
            click = (clickY - clickPrev) * clickNorm * clickAmp;
            clickPrev = clickY;
            // Both new values need the old pair, so neither field is written until both are
            // computed.
            const double newY = clickZ * clickSin + clickCos * clickY;
            const double newZ = clickCos * clickZ - clickSin * clickY;
            clickY = newY;
            clickZ = newZ;
        }
        else if (clickPrev != 0.0)
        {
            // One closing step back to zero after the ring: the differences then cancel out and
            // the click leaves no DC offset.
            click = -clickPrev * clickNorm * clickAmp;
            clickPrev = 0.0;
        }
    }
    else
    {
        click = r * clickAmpEnv;
    }

    ClickOutcome result;
    result.clickSend = click * 0.4 * scaled[Row::detectorLevel];

    const double b = scaled[Row::fractureBrittle];
    // Time constant in seconds for a fall to 1/e, not 60 dB: 0.02625 at b = 0, 0.00675 at b = 0.5
    // and 0.00025 at b = 1, so brittle cracks are shorter.
    const double t = fracture ? (1.0 - b) * (1.0 - b) * 0.026 + 0.00025 : 0.0015;

    if (referenceMath || clickEnvDecay.key != t)
    {
        clickEnvDecay.value = std::exp (-1.0 / (R * t));
        clickEnvDecay.key = t;
    }

    clickEnv *= clickEnvDecay.value;

    if (fracture)
    {
        if (referenceMath || fractureCoefficient.key != b)
        {
            // One-pole low-pass coefficient, with the cutoff rising from 180 Hz at b = 0 to 14180
            // Hz at b = 1.
            fractureCoefficient.value = 1.0 - std::exp (-(14000.0 * b * b + 180.0) * EngineMath::twoPi / R);
            fractureCoefficient.key = b;
        }

        fractureNoise += fractureCoefficient.value * (r - fractureNoise);
    }

    // A patched excite route replaces the built-in trigger, so events then excite the structure
    // only through the route.
    const bool excite = exciteRouted ? routeFires (ModTarget::excite) : (structureNormal && outcome.event);

    if (excite)
        exciteHold = 1.0;

    result.resonatorDrive = fracture ? (b * 0.045 + 0.035) * fractureNoise * clickEnv : click * 0.003;

    if (excite)
    {
        // A route can fire without a detector event, in which case full amplitude 1 stands in.
        result.exciteAmount = (outcome.event ? outcome.amplitude : 1.0) * 1.5;

        // Scales from 0.04 at b = 0 to 1 at b = 1, so soft material barely excites the structure.
        if (fracture)
            result.exciteAmount *= 0.96 * b * b + 0.04;
    }

    return result;
}
