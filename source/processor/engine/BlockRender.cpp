// Block rendering. The excitation side of a sample (controls, detector, tick, core,
// click) never reads the response side (feedback, resonator, pressure stage,
// chamber, output), and between two control ticks nothing the response reads
// changes but its per-sample inputs. So a stretch up to the next tick can run its
// excitation first, sample by sample in the usual order of generator draws, and
// its response after. While the voice is steady (no parameter smoothing, no
// preset fade, the detector at rest and no pressure feedback) even the response
// runs a stage at a time: core, resonator, pressure stage and chamber one after
// another. The formulas are those of renderSample(); sums are grouped differently
// in places and saturations run several samples at once, which changes only the
// last bits.

#include "SoundEngine.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>

namespace
{
    /** v[i] = sin (scale x v[i]) x gain + rest x v[i] over n values, in place. */
    void foldInPlace (double* v, int n, double scale, double gain, double rest) noexcept
    {
        int i = 0;

       #if VORTALUNE_ENGINE_SSE2
        const __m128d scaleLanes = _mm_set1_pd (scale), gainLanes = _mm_set1_pd (gain), restLanes = _mm_set1_pd (rest);

        for (; i + 2 <= n; i += 2)
        {
            const __m128d y = _mm_loadu_pd (v + i);
            const __m128d folded = _mm_mul_pd (EngineMath::Lanes::sin (_mm_mul_pd (scaleLanes, y)), gainLanes);
            _mm_storeu_pd (v + i, _mm_add_pd (folded, _mm_mul_pd (restLanes, y)));
        }
       #endif

        for (; i < n; ++i)
            v[i] = EngineMath::fastSin (scale * v[i]) * gain + rest * v[i];
    }
}

void SoundEngine::render (const int* notes, const bool* gates, int numSamples, RenderedSample* out)
{
    int i = 0;

    while (i < numSamples)
    {
        if (canRenderSteadily())
        {
            i += renderSteadySegment (notes + i, gates + i, numSamples - i, out + i);
            continue;
        }

        if (referenceMath || fadeState != 0 || pendingValid)
        {
            setNote (notes[i]);
            setGate (gates[i]);
            out[i].voice = tick();
            out[i].flags = flags;
            out[i].archiveLevel = modulated[Row::archiveLevel];
            ++i;
            continue;
        }

        i += renderByControlPeriods (notes + i, gates + i, numSamples - i, out + i);
    }
}

int SoundEngine::renderByControlPeriods (const int* notes, const bool* gates, int numSamples, RenderedSample* out)
{
    // tick() without a preset fade. The excitation side runs ahead up to the next
    // control tick, then the response side follows over that stretch (the tick
    // changes what the response reads); saturation and decimation run over the whole run.
    const int limit = std::min (numSamples, maxSegmentSamples);
    ResponseInput* inputs = lanes.response;
    int responded = 0;

    auto respondUpTo = [this, &responded] (int end)
    {
        respondStretch (responded, end);
        responded = end;
    };

    int count = 0;

    do
    {
        flags = 0;
        note = notes[count];
        gate = gates[count];

        for (int t = 2 * count; t < 2 * count + 2; ++t)
        {
            inputs[t] = renderExcitation();

            if (tickCounter == 0)
                respondUpTo (t + 1);   // the next sample ticks
        }

        out[count].flags = flags;
        out[count].archiveLevel = modulated[Row::archiveLevel];
        ++count;
    }
    while (count < limit && ! canRenderSteadily());

    respondUpTo (2 * count);
    saturateAndDecimate (count, out);
    return count;
}

void SoundEngine::saturateAndDecimate (int numOutput, RenderedSample* out) noexcept
{
    tanhInPlace (lanes.output, 2 * numOutput);

    for (int s = 0; s < 2 * numOutput; ++s)
        lanes.output[s] *= lanes.factor[s];

    decimator.processPairs (lanes.output, numOutput, lanes.dry);

    for (int o = 0; o < numOutput; ++o)
        out[o].voice = lanes.dry[o] * fadeGain;
}

bool SoundEngine::canRenderSteadily() const noexcept
{
    if (referenceMath || fadeState != 0 || pendingValid || smoothingActive || ! detectorIdle())
        return false;

    // Pressure feedback couples the chamber back into the resonator input, sample by sample.
    if (params[Row::pressureFeedback] != 0.0)
        return false;

    for (int i = 0; i < numRoutes; ++i)
        if ((routes[i].enabled && routes[i].target == ModTarget::feedback)
            || (activeRoutes[i].target == ModTarget::feedback && activeRoutes[i].smoothedDepth != 0.0))
            return false;

    // A non-finite state is recovered from on the sample-by-sample path.
    double sum = pressureMemory + lowpass1 + lowpass2 + dcIn + dcOut + chamberSend + feedbackLow + follower;

    for (int m = 0; m < StructureResonator::numModes; ++m)
        sum += modes.re[m] + modes.im[m];

    for (int j = 0; j < numChamberLines; ++j)
        sum += dampedRead[j];

    return std::isfinite (sum);
}

int SoundEngine::renderSteadySegment (const int* notes, const bool* gates, int numSamples, RenderedSample* out)
{
    const int numOutput = std::min (numSamples, maxSegmentSamples);
    const int numInternal = 2 * numOutput;

    // Stretches from one control tick to the next: the tick's modulation holds throughout.
    for (int begin = 0; begin < numInternal;)
    {
        const int stretch = controlDivider - tickCounter;
        const int end = std::min (begin + stretch, numInternal);

        // The detector at rest: its refractory count runs down, its sources stay 0,
        // and the click stage draws once per sample, after the tick.
        refractory = std::max (refractory - (end - begin), 0);
        sources[ModSource::trig] = 0.0;
        sources[ModSource::eventenv] = 0.0;

        stepSteadyControls (notes, gates, begin, end);
        renderSteadyAudio (begin, end);

        for (int s = begin | 1; s < end; s += 2)
            out[s >> 1].archiveLevel = modulated[Row::archiveLevel];

        begin = end;
    }

    saturateAndDecimate (numOutput, out);

    for (int o = 0; o < numOutput; ++o)
        out[o].flags = 0;

    flags = 0;
    note = notes[numOutput - 1];
    gate = gates[numOutput - 1];
    return numOutput;
}

void SoundEngine::stepSteadyControls (const int* notes, const bool* gates, int begin, int end)
{
    // The control steps of stepControls() without parameter smoothing and with the
    // detector at rest. The state lives in locals between ticks, whatever holds
    // until the next tick is taken once, and the sources are written for the tick alone.
    const double R = internalRate;
    refreshEnvelopeArgs (false);

    const double argsA[4] = { envelopeArgs[0], envelopeArgs[1], envelopeArgs[2], envelopeArgs[3] };
    const double argsB[4] = { envelopeArgs[4], envelopeArgs[5], envelopeArgs[6], envelopeArgs[7] };
    const bool lfoOn = params[Row::lfoRate] > 0.0;
    const bool randomOn = params[Row::randomRate] > 0.0;
    const bool randomDraws = randomOn && ! randomSampleHold;
    const bool coreOn = params[Row::corelevel] > 0.0;
    const double lfoFadeTarget = lfoOn ? 1.0 : 0.0, randomFadeTarget = randomOn ? 1.0 : 0.0;
    const double dampTarget = damp ? 1.0 : 0.0, muteTarget = mute ? 1.0 : 0.0;

    // What the modulation tick sets.
    struct Modulated
    {
        double lfoStep, randomStep, wave;
    };

    auto modulatedTerms = [this, R, lfoOn]
    {
        const double lfoFrequency = ! lfoOn ? 0.0 : lfoSync ? lfoDivision (division) * bpm / 60.0 : modulated[Row::lfoRate];
        return Modulated { lfoFrequency / R, modulated[Row::randomRate] / R, EngineMath::clamp (wave + waveOffset, 0.0, 2.0) };
    };

    struct State
    {
        double damp, mute, lfoFade, randomFade, lfoPhase, smoothedWave, randomPhase, heldRandom,
               exciteHold, exciteEnv, activity, follower;
        XorShift32 random;
    };

    auto load = [this] { return State { dampSmoothed, muteSmoothed, lfoFade, randomFade, lfoPhase, smoothedWave, randomPhase,
                                        heldRandom, exciteHold, exciteEnv, activity, follower, rng }; };

    auto store = [this] (const State& x)
    {
        dampSmoothed = x.damp;  muteSmoothed = x.mute;  lfoFade = x.lfoFade;  randomFade = x.randomFade;
        lfoPhase = x.lfoPhase;  smoothedWave = x.smoothedWave;  randomPhase = x.randomPhase;  heldRandom = x.heldRandom;
        exciteHold = x.exciteHold;  exciteEnv = x.exciteEnv;  activity = x.activity;  follower = x.follower;  rng = x.random;
    };

    Envelope a = envelopeA, b = envelopeB;
    double envA = 0.0, envB = 0.0;
    bool lfoClock = false, randomClock = false;

    auto step = [&] (State& x, const Modulated& m, int s)
    {
        const bool voiceGate = gates[s >> 1] || drone;

        x.damp += (dampTarget - x.damp) * c5ms;
        x.mute += (muteTarget - x.mute) * c2_5ms;

        envA = a.step (voiceGate, argsA[0], argsA[1], argsA[2], argsA[3], R, false);
        envB = b.step (voiceGate, argsB[0], argsB[1], argsB[2], argsB[3], R, false);

        // A fade or a smoother at its target stays there.
        if (x.lfoFade != lfoFadeTarget)
            x.lfoFade = moveToward (x.lfoFade, lfoOn, fadeStep20ms);

        if (x.randomFade != randomFadeTarget)
            x.randomFade = moveToward (x.randomFade, randomOn, fadeStep20ms);

        x.lfoPhase += m.lfoStep;
        lfoClock = voiceGate && lfoOn && x.lfoPhase >= 1.0;
        x.lfoPhase = EngineMath::wrapUnit (x.lfoPhase);

        if (x.smoothedWave != m.wave)
        {
            x.smoothedWave += (m.wave - x.smoothedWave) * c20ms;

            if (std::abs (m.wave - x.smoothedWave) < 1.0e-9)
                x.smoothedWave = m.wave;
        }

        randomClock = false;

        if (randomOn)
            x.randomPhase += m.randomStep;

        if (x.randomPhase >= 1.0)
        {
            x.randomPhase -= 1.0;

            if (randomDraws)
            {
                x.heldRandom = x.random.bipolar();
                randomClock = voiceGate;
            }
        }

        // Excitation (the detector at rest excites nothing) and the follower.
        if (x.exciteHold > 0.0)
            x.exciteHold = std::max (x.exciteHold - fadeStep20ms, 0.0);

        const bool excited = (coreOn && envA > 1.0e-7) || x.exciteHold > 0.0;
        x.exciteEnv = moveToward (x.exciteEnv, excited, fadeStep20ms);
        x.activity *= activityDecay;
        const double target = excited ? followerTarget (envA, x.activity, x.damp) : 0.0;
        x.follower += (target - x.follower) * (x.damp > 0.1 ? followerStepFast : followerStepSlow);

        lanes.envA[s] = envA;
        lanes.follower[s] = x.follower;
        lanes.damp[s] = x.damp;
        lanes.mute[s] = x.mute;
    };

    State state = load();
    Modulated terms = modulatedTerms();
    int s = begin;

    if (tickCounter == 0)
    {
        // The stretch opens with the tick, which sees this sample's controls.
        step (state, terms, s);
        store (state);
        envelopeA = a;
        envelopeB = b;
        note = notes[s >> 1];   // the note is read by the tick only
        writeControlSources (envA, envB, lfoClock, randomClock);
        sources[ModSource::lfo] = lfoFade * lfoValue();
        advanceControlClock();
        rng.next();   // the click stage's draw

        state = load();
        terms = modulatedTerms();
        ++s;
    }

    // No further tick falls inside the stretch: it ends where the next one is due.
    const int untilEnd = end - s;

    for (; s < end; ++s)
    {
        step (state, terms, s);
        state.random.next();   // the click stage's draw
    }

    tickCounter += untilEnd;

    if (tickCounter >= controlDivider)
        tickCounter = 0;

    store (state);
    envelopeA = a;
    envelopeB = b;
    gate = gates[(end - 1) >> 1];
    effectiveWave = terms.wave;
    writeControlSources (envA, envB, lfoClock, randomClock);
}

void SoundEngine::renderSteadyAudio (int begin, int end)
{
    // Each stage keeps its state in locals over the stretch: the lanes are members too,
    // and stores into them would otherwise make every state variable a memory round trip.
    const double g = scaled[Row::instability];
    const double coreLevel = params[Row::corelevel] > 0.0 ? modulated[Row::corelevel] : 0.0;
    const int n = end - begin;
    double* signal = lanes.signal + begin;
    double* dry = lanes.dry + begin;
    const double* envA = lanes.envA + begin;
    const double* followerAt = lanes.follower + begin;

    // Core and the resonator's input. Without shape, FM and instability the ELECTRICAL
    // core is its rotating fundamental alone; the stretch's first sample sets its terms.
    const bool plainSine = scaled[Row::coreShape] == 0.0 && modulated[Row::coreFm] == 0.0 && g == 0.0;
    const int fullCore = plainSine ? std::min (n, 1) : n;

    for (int s = 0; s < fullCore; ++s)
    {
        const double coreOut = renderCore (g, coreLevel * envA[s], followerAt[s]);
        signal[s] = coreOut * (coreLevel * envA[s] * 0.32 / 100.0);
        dry[s] = (followerAt[s] + 0.6) * signal[s] * 0.0003;
    }

    if (plainSine && n > 1)
    {
        double phase = corePhase, fm = fmPhase, hum = humPhase;
        Rotor rotor = coreRotor;
        const double increment = coreTerms.increment, fmIncrement = coreTerms.fmIncrement;

        for (int s = 1; s < n; ++s)
        {
            phase = EngineMath::wrapUnit (phase + increment);
            fm = EngineMath::wrapUnit (fm + fmIncrement);
            hum = EngineMath::wrapUnit (hum + humIncrement);
            rotor.advance();
            const double level = coreLevel * envA[s];
            const double coreOut = level != 0.0 ? rotor.value (phase) : 0.0;
            signal[s] = coreOut * (coreLevel * envA[s] * 0.32 / 100.0);
            dry[s] = (followerAt[s] + 0.6) * signal[s] * 0.0003;
        }

        // The FM and hum rotors are unused since the tick, which invalidated them; they
        // re-synchronise from their phases when next asked.
        for (auto* unused : { &fmRotor, &humRotor })
            if (unused->valid)
                for (int s = 1; s < n; ++s)
                    unused->advance();

        corePhase = phase;
        fmPhase = fm;
        humPhase = hum;
        coreRotor = rotor;
    }

    // Resonator (the detector adds nothing at rest), the dry/wet structure mix and the pressure memory.
    resonatorStretch (modes, dry, dry, n);
    updateMixAngle();
    const double drive = updateDriveNormaliser();
    const double wetGain = mixSin, dryGain = mixCos, pole = pressureCoefficient;
    double memory = pressureMemory;

    for (int s = 0; s < n; ++s)
    {
        const double v = dryGain * signal[s] + wetGain * dry[s] * 0.5;
        memory += (v - memory) * pole;
        dry[s] = memory * drive * 0.4 * g + v * drive;
    }

    pressureMemory = memory;

    // The saturation over the stretch, the fold, the two-pole cut-off.
    tanhInPlace (dry, n);
    const double normaliser = driveNormaliser.value;

    for (int s = 0; s < n; ++s)
        dry[s] *= normaliser;

    const double fold = scaled[Row::pressureFold];

    if (fold != 0.0)
    {
        updateFoldGain (fold);
        foldInPlace (dry, n, 16.0 * fold * fold + 1.0, foldGain.value, 1.0 - fold);
    }

    {
        double low1 = lowpass1, low2 = lowpass2;
        const double c = cutoffCoefficient;

        for (int s = 0; s < n; ++s)
        {
            low1 += (dry[s] - low1) * c;
            low2 += (low1 - low2) * c;
            signal[s] = low2;
        }

        lowpass1 = low1;
        lowpass2 = low2;
    }

    // Chamber and output; the feedback path's low band follows the chamber send even while unused.
    // DAMP moves one way within a stretch: when its ends agree, the chamber's gains hold
    // and the chamber runs over the whole stretch.
    const bool dampSteady = lanes.damp[begin] == lanes.damp[end - 1];

    if (! (dampSteady && chamberFitsStretch (n)))
    {
        for (int s = 0; s < n; ++s)
        {
            feedbackLow += feedbackLowCoefficient * (chamberSend - feedbackLow);
            lanes.output[begin + s] = finishSample (signal[s], lanes.damp[begin + s], lanes.mute[begin + s]);
            lanes.factor[begin + s] = outputFactor;
        }

        return;
    }

    updateChamberGains (lanes.damp[begin]);
    readChamberStretch (dry, n);
    writeChamberStretch (signal, n);

    const double mx = scaled[Row::chamberMix], outputDb = smoothed[Row::output];
    auto state = loadResponseState();

    for (int s = 0; s < n; ++s)
    {
        state.feedbackLow += feedbackLowCoefficient * (state.chamberSend - state.feedbackLow);
        const double x = chamberOutput (state, signal[s], dry[s], mx, outputDb);
        lanes.factor[begin + s] = muteFactor (lanes.mute[begin + s]);

        if (std::isnan (x))
        {
            lanes.output[begin + s] = silenceNonFinite (state);
            lanes.factor[begin + s] = 0.0;
        }
        else
        {
            lanes.output[begin + s] = x;
        }
    }

    storeResponseState (state);
}
