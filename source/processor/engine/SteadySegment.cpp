// Block rendering. While the voice is steady — no parameter smoothing, no preset
// fade, the detector at rest and no pressure feedback — nothing in the audio
// chain feeds back into the control steps, so each stage can run over a whole
// stretch of internal samples: the control steps and generator draws first,
// sample by sample in their usual order, then core, resonator, pressure stage
// and chamber one after another. Every formula and its order of operations is
// the one of renderSample(); only the saturations run several samples at once.

#include "SoundEngine.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>

namespace
{
    /** tanh of n values in place. */
    void tanhInPlace (double* v, int n) noexcept
    {
        int i = 0;

       #if VORTALUNE_ENGINE_SSE2
        for (; i + 2 <= n; i += 2)
            _mm_storeu_pd (v + i, EngineMath::Lanes::tanh (_mm_loadu_pd (v + i)));
       #endif

        for (; i < n; ++i)
            v[i] = EngineMath::fastTanh (v[i]);
    }

    /** v[i] = sin (v[i] x scale) x gain + y[i] x rest over n values, in place. */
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

        setNote (notes[i]);
        setGate (gates[i]);
        out[i].voice = tick();
        out[i].flags = flags;
        out[i].archiveLevel = modulated[Row::archiveLevel];
        ++i;
    }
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

        for (int s = begin; s < end; ++s)
        {
            gate = gates[s >> 1];

            if (tickCounter == 0)
                note = notes[s >> 1];   // the note is read by the tick only

            lanes.envA[s] = stepControls().envA;

            // The detector at rest: its refractory count, and the click stage's draw after the tick.
            refractory = std::max (refractory - 1, 0);
            sources[ModSource::trig] = 0.0;
            sources[ModSource::eventenv] = 0.0;
            advanceControlClock();
            rng.next();

            lanes.follower[s] = follower;
            lanes.damp[s] = dampSmoothed;
            lanes.mute[s] = muteSmoothed;
        }

        renderSteadyAudio (begin, end);

        for (int s = begin | 1; s < end; s += 2)
            out[s >> 1].archiveLevel = modulated[Row::archiveLevel];

        begin = end;
    }

    // Output saturation and decimation over the whole segment.
    tanhInPlace (lanes.output, numInternal);

    for (int s = 0; s < numInternal; ++s)
        lanes.output[s] *= lanes.factor[s];

    decimator.processPairs (lanes.output, numOutput, lanes.dry);

    for (int o = 0; o < numOutput; ++o)
    {
        out[o].voice = lanes.dry[o] * fadeGain;
        out[o].flags = 0;
    }

    flags = 0;
    note = notes[numOutput - 1];
    gate = gates[numOutput - 1];
    return numOutput;
}

void SoundEngine::renderSteadyAudio (int begin, int end)
{
    const double g = scaled[Row::instability];
    const double coreLevel = params[Row::corelevel] > 0.0 ? modulated[Row::corelevel] : 0.0;
    double* signal = lanes.signal;
    double* dry = lanes.dry;

    // Core. Without shape, FM and instability the ELECTRICAL core is its rotating
    // fundamental alone; its frequency terms were set by the stretch's first sample.
    const bool plainSine = scaled[Row::coreShape] == 0.0 && modulated[Row::coreFm] == 0.0 && g == 0.0;

    for (int s = begin; s < end; ++s)
    {
        const double envA = lanes.envA[s];
        const double level = coreLevel * envA;
        double coreOut;

        if (plainSine && s > begin)
        {
            corePhase = EngineMath::wrapUnit (corePhase + coreTerms.increment);
            fmPhase = EngineMath::wrapUnit (fmPhase + coreTerms.fmIncrement);
            humPhase = EngineMath::wrapUnit (humPhase + humIncrement);
            coreRotor.advance();
            fmRotor.advance();
            humRotor.advance();
            coreOut = level != 0.0 ? coreRotor.value (corePhase) : 0.0;
        }
        else
        {
            coreOut = renderCore (g, level, lanes.follower[s]);
        }

        signal[s] = coreOut * (coreLevel * envA * 0.32 / 100.0);
    }

    // Resonator (the detector adds nothing at rest) and the dry/wet structure mix.
    for (int s = begin; s < end; ++s)
        dry[s] = (lanes.follower[s] + 0.6) * signal[s] * 0.0003;

    modes.processStretch (dry + begin, dry + begin, end - begin);
    updateMixAngle();

    for (int s = begin; s < end; ++s)
        signal[s] = mixCos * signal[s] + mixSin * dry[s] * 0.5;

    // Pressure: the memory runs sample by sample, the saturation over the stretch.
    const double drive = updateDriveNormaliser();

    for (int s = begin; s < end; ++s)
    {
        pressureMemory += (signal[s] - pressureMemory) * pressureCoefficient;
        dry[s] = pressureMemory * drive * 0.4 * g + signal[s] * drive;
    }

    tanhInPlace (dry + begin, end - begin);

    for (int s = begin; s < end; ++s)
        dry[s] *= driveNormaliser.value;

    const double fold = scaled[Row::pressureFold];

    if (fold != 0.0)
    {
        updateFoldGain (fold);
        foldInPlace (dry + begin, end - begin, 16.0 * fold * fold + 1.0, foldGain.value, 1.0 - fold);
    }

    // Two-pole cut-off.
    for (int s = begin; s < end; ++s)
    {
        lowpass1 += (dry[s] - lowpass1) * cutoffCoefficient;
        lowpass2 += (lowpass1 - lowpass2) * cutoffCoefficient;
        signal[s] = lowpass2;
    }

    // Chamber and output; the feedback path's low band follows the chamber send even while unused.
    for (int s = begin; s < end; ++s)
    {
        feedbackLow += feedbackLowCoefficient * (chamberSend - feedbackLow);
        lanes.output[s] = finishSample (signal[s], lanes.damp[s], lanes.mute[s]);
        lanes.factor[s] = outputFactor;
    }
}
