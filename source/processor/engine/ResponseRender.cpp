// The response side of a sample: feedback from the chamber, the structure resonator,
// the pressure stage, the chamber and the output stage, for one sample or over a
// stretch within one control period.

#include "SoundEngine.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>

using EngineMath::clamp;

// The pressure stage runs inside the loops of this file, where its state can stay in registers.
#if defined (__GNUC__) || defined (__clang__)
 #define VORTALUNE_INLINE_STAGE inline __attribute__ ((always_inline))
#else
 #define VORTALUNE_INLINE_STAGE inline
#endif

double SoundEngine::respond (ResponseState& state, const ResponseInput& in)
{
    if (referenceMath)
    {
        outputFactor = muteFactor (in.mute);
        return respondReference (state, in);
    }

    return respond (state, in, responseTerms());
}

double SoundEngine::respond (ResponseState& state, const ResponseInput& in, const ResponseTerms& terms)
{
    outputFactor = muteFactor (in.mute);
    const auto pressure = pressureStage (state, in, terms);
    const double chamberSum = chamberSample (pressure.out, in.damp);
    closeFeedbackLoop (state, pressure, chamberSum, terms);
    return chamberOutput (state, pressure.out, chamberSum, terms.mx, in.outputDb);
}

double SoundEngine::respondReference (ResponseState& state, const ResponseInput& in)
{
    const double g = scaled[Row::instability];

    // 12. Feedback from the chamber.
    state.feedbackLow += feedbackLowCoefficient * (state.chamberSend - state.feedbackLow);
    const double feedbackAmount = clamp (scaled[Row::pressureFeedback], 0.0, 1.0);
    const double fb = std::tanh (state.chamberSend - state.feedbackLow) * feedbackAmount * 0.00012 * (1.0 + 0.6 * g)
                      * (1.0 - 0.98 * in.damp) * in.exciteEnv;

    // 13. Resonator input.
    const double x = fb + (in.follower + 0.6) * in.coreSignal * 0.0003
                   + (1.0 - in.damp) * in.resonatorDrive * (detectorFeedsStructure() ? 1.0 : 0.0)
                   + in.exciteAmount + in.clickSend * 0.06;

    // 14. Six resonator modes.
    const double resonance = modes.process (x);

    // 15. Dry/wet structure mix.
    updateMixAngle();
    const double v = mixCos * (in.clickSend + in.coreSignal) + mixSin * resonance * 0.5;

    // 16. Pressure.
    const double drive = scaled[Row::pressureDrive] * 9.0 + 1.0;
    state.pressureMemory += (v - state.pressureMemory) * pressureCoefficient;
    const double y = std::tanh (state.pressureMemory * drive * 0.4 * g + v * drive) / std::sqrt (drive);

    // 17. Fold.
    const double fold = scaled[Row::pressureFold];
    const double z = std::sin ((16.0 * fold * fold + 1.0) * y) * fold / std::sqrt (2.0 * fold + 1.0) + (1.0 - fold) * y;

    // 18. Two-pole cut-off.
    state.lowpass1 += (z - state.lowpass1) * cutoffCoefficient;
    state.lowpass2 += (state.lowpass1 - state.lowpass2) * cutoffCoefficient;
    const double pressureOut = state.lowpass2;

    // 19.-21. Chamber; 22.-24. chamber mix, DC blocker and output gain.
    return chamberOutput (state, pressureOut, chamberSample (pressureOut, in.damp), scaled[Row::chamberMix], in.outputDb);
}

SoundEngine::ResponseTerms SoundEngine::responseTerms()
{
    ResponseTerms t;
    const double g = scaled[Row::instability];
    t.feedbackAmount = clamp (scaled[Row::pressureFeedback], 0.0, 1.0);
    t.feedbackGain = t.feedbackAmount * 0.00012 * (1.0 + 0.6 * g);
    t.structureInput = detectorFeedsStructure() ? 1.0 : 0.0;
    t.fold = scaled[Row::pressureFold];
    t.mx = scaled[Row::chamberMix];

    updateMixAngle();
    const double drive = updateDriveNormaliser();

    if (t.fold != 0.0)
        updateFoldGain (t.fold);

    t.highBandKeep = 1.0 - feedbackLowCoefficient;
    t.memoryKeep = 1.0 - pressureCoefficient;
    t.memoryDrive = drive * 0.4 * g;
    t.voiceDrive = pressureCoefficient * t.memoryDrive + drive;
    t.lowpassKeep = 1.0 - cutoffCoefficient;
    t.wetHalf = mixSin * 0.5;
    t.foldScale = (16.0 * t.fold * t.fold + 1.0) * driveNormaliser.value;
    t.foldScaleOverPi = t.foldScale * EngineMath::inversePi;
    t.foldRest = (1.0 - t.fold) * driveNormaliser.value;

    // chamberSend = 0.4 (0.24 sum) + lowpass2, where lowpass2 = keep^2 lowpass2 + c keep lowpass1 + c^2 z.
    const double c = cutoffCoefficient;
    t.loopKeep2 = t.highBandKeep * t.lowpassKeep;
    t.loopKeep1 = t.highBandKeep * c * t.lowpassKeep;
    t.loopChamber = t.highBandKeep * (0.4 * 0.24);
    t.loopSine = t.highBandKeep * c * c * (t.fold != 0.0 ? foldGain.value : 0.0);
    t.loopSaturated = t.highBandKeep * c * c * (t.fold != 0.0 ? t.foldRest : driveNormaliser.value);
    return t;
}

VORTALUNE_INLINE_STAGE SoundEngine::PressureOutput SoundEngine::pressureStage (ResponseState& state, const ResponseInput& in,
                                                       const ResponseTerms& terms) noexcept
{
    // The formulas of respondReference(). With pressure feedback the loop from one
    // sample's saturation to the next sample's is a long chain of dependent steps, which
    // sets the pace: the sums are grouped so that whatever does not wait for it is ready
    // first, and only a multiply-add lies between each of the loop's three functions.
    const bool feedback = terms.feedbackAmount != 0.0;
    const double rest = (in.follower + 0.6) * in.coreSignal * 0.0003
                      + (1.0 - in.damp) * in.resonatorDrive * terms.structureInput
                      + in.exciteAmount + in.clickSend * 0.06;
    const double fbGain = feedback ? terms.feedbackGain * (1.0 - 0.98 * in.damp) * in.exciteEnv : 0.0;

    // 12. Feedback from the chamber.
    state.feedbackLow += feedbackLowCoefficient * (state.chamberSend - state.feedbackLow);
    const double shaped = feedback ? EngineMath::fastTanh (state.highBand) : 0.0;
    const double fb = shaped * fbGain;

    // 13.-15. Resonator and the dry/wet structure mix; 16. pressure.
    const auto modeSum = modes.advance (fb + rest);
    const double dry = mixCos * (in.clickSend + in.coreSignal);
    const double memoryPart = state.pressureMemory * terms.memoryKeep * terms.memoryDrive;
    double v, saturatorArgument;

    if (__builtin_expect (! modeSum.limited, 1))
    {
        const double heldResonance = modeSum.held + rest * modeSum.inputGain;
        const double heldVoice = dry + terms.wetHalf * heldResonance;
        v = heldVoice + terms.wetHalf * (fb * modeSum.inputGain);
        saturatorArgument = (memoryPart + terms.voiceDrive * heldVoice)
                          + (terms.voiceDrive * terms.wetHalf * modeSum.inputGain * fbGain) * shaped;
    }
    else
    {
        v = dry + terms.wetHalf * modeSum.limitedSum;
        saturatorArgument = memoryPart + v * terms.voiceDrive;
    }

    state.pressureMemory = state.pressureMemory * terms.memoryKeep + v * pressureCoefficient;
    const double saturated = EngineMath::fastTanh (saturatorArgument);

    // 17. Fold and 18. the two-pole cut-off.
    double z, late;

    if (terms.fold != 0.0)
    {
        const double sine = EngineMath::fastSinOfProduct (saturated, terms.foldScale, terms.foldScaleOverPi);
        z = sine * foldGain.value + terms.foldRest * saturated;
        late = terms.loopSine * sine;
    }
    else
    {
        z = saturated * driveNormaliser.value;
        late = 0.0;
    }

    const double held = terms.loopKeep2 * state.lowpass2 + terms.loopKeep1 * state.lowpass1
                      - terms.highBandKeep * state.feedbackLow + terms.loopSaturated * saturated;
    state.lowpass1 = state.lowpass1 * terms.lowpassKeep + z * cutoffCoefficient;
    state.lowpass2 = state.lowpass2 * terms.lowpassKeep + state.lowpass1 * cutoffCoefficient;
    return { state.lowpass2, held, late };
}

void SoundEngine::storeResponseState (const ResponseState& state) noexcept
{
    feedbackLow = state.feedbackLow;
    chamberSend = state.chamberSend;
    pressureMemory = state.pressureMemory;
    lowpass1 = state.lowpass1;
    lowpass2 = state.lowpass2;
    dcIn = state.dcIn;
    dcOut = state.dcOut;
}

void SoundEngine::respondStretch (int begin, int end)
{
    // The response side over a stretch within one control period. With DAMP at rest
    // (it moves one way, so equal ends mean it holds) the chamber's reads run ahead of
    // the feedback loop and its writes after it; otherwise sample by sample.
    const int n = end - begin;
    const ResponseInput* inputs = lanes.response + begin;

    if (n <= 0)
        return;

    if (inputs[0].damp != inputs[n - 1].damp || ! chamberFitsStretch (n))
    {
        const auto terms = responseTerms();
        auto state = loadResponseState();

        for (int t = 0; t < n; ++t)
        {
            const double x = respond (state, inputs[t], terms);
            lanes.output[begin + t] = std::isnan (x) ? silenceNonFinite (state) : x;
            lanes.factor[begin + t] = outputFactor;
        }

        storeResponseState (state);
        return;
    }

    // respond() with the chamber's gains, reads and writes taken over the whole stretch.
    const auto terms = responseTerms();
    double* sums = lanes.dry + begin;
    double* pressureOut = lanes.signal + begin;
    updateChamberGains (inputs[0].damp);
    readChamberStretch (sums, n);

    auto state = loadResponseState();
    int nonFiniteAt = -1;

    for (int t = 0; t < n; ++t)
    {
        const auto pressure = pressureStage (state, inputs[t], terms);
        closeFeedbackLoop (state, pressure, sums[t], terms);
        sendToChamber (state, pressure.out, sums[t]);
        pressureOut[t] = pressure.out;
    }

    // The output stage feeds nothing back, so it runs after the loop, whose iterations it
    // would only lengthen. A non-finite value, which the loop carries along, shows here
    // first at the sample where it arose.
    for (int t = 0; t < n; ++t)
    {
        const double saturatorInput = outputStage (state, pressureOut[t], sums[t], terms.mx, inputs[t].outputDb);

        if (std::isnan (saturatorInput))
        {
            nonFiniteAt = t;
            break;
        }

        lanes.output[begin + t] = saturatorInput;
        lanes.factor[begin + t] = muteFactor (inputs[t].mute);
    }

    storeResponseState (state);

    if (nonFiniteAt < 0)
    {
        writeChamberStretch (pressureOut, n);
        outputFactor = lanes.factor[end - 1];
        return;
    }

    // A non-finite sample silences the rest of the stretch; the chamber, cleared with
    // the rest, keeps its read and write positions apart.
    for (int j = 0; j < numChamberLines; ++j)
        writeIndex[j] = (writeIndex[j] + n) % lineLength[j];

    silenceNonFinite();

    for (int t = nonFiniteAt; t < n; ++t)
    {
        lanes.output[begin + t] = 0.0;
        lanes.factor[begin + t] = 0.0;
    }
}

bool SoundEngine::chamberFitsStretch (int n) const noexcept
{
    // Every read of a stretch must lie behind every write of it.
    int shortestDelay = delayInt[0];

    for (int j = 1; j < numChamberLines; ++j)
        shortestDelay = std::min (shortestDelay, delayInt[j]);

    return shortestDelay > n + 1;
}

double SoundEngine::chamberSample (double pressureOut, double dampNow)
{
    // 19. Chamber decay (read positions and interpolation weights are set at control rate).
    updateChamberGains (dampNow);

    // 20. Chamber read and 21. write: Householder feedback with soft saturation.
    double sum = 0.0;

    if (referenceMath)
    {
        for (int j = 0; j < numChamberLines; ++j)
        {
            const double* line = lineData[j];
            const int i1 = readIndex[j];
            const int i0 = i1 == 0 ? lineLength[j] - 1 : i1 - 1;
            const double read = readNear[j] * line[i1] + readFar[j] * line[i0];
            dampedRead[j] += (read - dampedRead[j]) * chamberDampCoefficient;
            tap[j] = dampedRead[j];
            sum += tap[j];
        }

        double written[numChamberLines];

        for (int j = 0; j < numChamberLines; ++j)
            written[j] = std::tanh ((0.5 * sum - tap[j]) * chamberGain[j] + 0.3 * pressureOut);

        for (int j = 0; j < numChamberLines; ++j)
        {
            const int length = lineLength[j];
            lineData[j][writeIndex[j]] = written[j];
            writeIndex[j] = writeIndex[j] + 1 == length ? 0 : writeIndex[j] + 1;
            readIndex[j] = readIndex[j] + 1 == length ? 0 : readIndex[j] + 1;
        }
    }
    else
    {
        VectorKernels::ChamberState chamber { lineData, lineLength, readIndex, writeIndex, readNear, readFar,
                                              dampedRead, tap, chamberGain };
        sum = chamberStep (chamber, chamberDampCoefficient, pressureOut);
    }

    return sum;
}

void SoundEngine::readChamberStretch (double* sums, int n) noexcept
{
    auto& lane = lanes.reads;

    // Every read of the stretch lies behind every write of it, so the reads come first,
    // line by line, in runs that do not wrap.
    for (int j = 0; j < numChamberLines; ++j)
    {
        const double* line = lineData[j];
        const int length = lineLength[j];
        const double near = readNear[j], far = readFar[j];
        int i1 = readIndex[j];

        for (int s = 0; s < n;)
        {
            if (i1 == 0)
            {
                lane[s++][j] = near * line[0] + far * line[length - 1];
                i1 = 1;
                continue;
            }

            const int run = std::min (n - s, length - i1);

            for (int k = 0; k < run; ++k)
                lane[s + k][j] = near * line[i1 + k] + far * line[i1 + k - 1];

            s += run;
            i1 += run;

            if (i1 == length)
                i1 = 0;
        }

        readIndex[j] = i1;
    }

    // The damped taps and the Householder feedback, sample by sample; the feedback replaces the reads.
   #if VORTALUNE_ENGINE_SSE2
    __m128d damped01 = _mm_loadu_pd (dampedRead), damped23 = _mm_loadu_pd (dampedRead + 2);
    const __m128d c = _mm_set1_pd (chamberDampCoefficient);
    const __m128d gain01 = _mm_loadu_pd (chamberGain), gain23 = _mm_loadu_pd (chamberGain + 2);

    for (int s = 0; s < n; ++s)
    {
        double* values = lane[s];
        damped01 = _mm_add_pd (damped01, _mm_mul_pd (_mm_sub_pd (_mm_loadu_pd (values), damped01), c));
        damped23 = _mm_add_pd (damped23, _mm_mul_pd (_mm_sub_pd (_mm_loadu_pd (values + 2), damped23), c));

        const double sum = ((_mm_cvtsd_f64 (damped01) + _mm_cvtsd_f64 (_mm_unpackhi_pd (damped01, damped01)))
                            + _mm_cvtsd_f64 (damped23)) + _mm_cvtsd_f64 (_mm_unpackhi_pd (damped23, damped23));
        const __m128d half = _mm_set1_pd (0.5 * sum);
        _mm_storeu_pd (values, _mm_mul_pd (_mm_sub_pd (half, damped01), gain01));
        _mm_storeu_pd (values + 2, _mm_mul_pd (_mm_sub_pd (half, damped23), gain23));
        sums[s] = sum;
    }

    _mm_storeu_pd (dampedRead, damped01);
    _mm_storeu_pd (dampedRead + 2, damped23);
   #else
    for (int s = 0; s < n; ++s)
    {
        double* values = lane[s];

        for (int j = 0; j < numChamberLines; ++j)
            dampedRead[j] += (values[j] - dampedRead[j]) * chamberDampCoefficient;

        const double sum = ((dampedRead[0] + dampedRead[1]) + dampedRead[2]) + dampedRead[3];
        const double half = 0.5 * sum;

        for (int j = 0; j < numChamberLines; ++j)
            values[j] = (half - dampedRead[j]) * chamberGain[j];

        sums[s] = sum;
    }
   #endif

    std::copy (dampedRead, dampedRead + numChamberLines, tap);
}

void SoundEngine::writeChamberStretch (const double* input, int n) noexcept
{
    auto& lane = lanes.reads;

    // The Householder feedback gets the stretch's input, then its saturation.
    for (int s = 0; s < n; ++s)
    {
        const double in = 0.3 * input[s];

        for (int j = 0; j < numChamberLines; ++j)
            lane[s][j] += in;
    }

    tanhInPlace (lane[0], numChamberLines * n);   // the rows are contiguous

    for (int j = 0; j < numChamberLines; ++j)
    {
        double* line = lineData[j];
        const int length = lineLength[j];
        int w = writeIndex[j];

        for (int s = 0; s < n;)
        {
            const int run = std::min (n - s, length - w);

            for (int k = 0; k < run; ++k)
                line[w + k] = lane[s + k][j];

            s += run;
            w += run;

            if (w == length)
                w = 0;
        }

        writeIndex[j] = w;
    }
}

double SoundEngine::finishSample (double pressureOut, double dampNow, double muteNow)
{
    auto state = loadResponseState();
    const double saturatorInput = chamberOutput (state, pressureOut, chamberSample (pressureOut, dampNow),
                                                 scaled[Row::chamberMix], smoothed[Row::output]);
    storeResponseState (state);
    outputFactor = muteFactor (muteNow);
    return std::isnan (saturatorInput) ? silenceNonFinite() : saturatorInput;
}

void SoundEngine::updateChamberGains (double dampNow) noexcept
{
    const double R = internalRate;
    const double decayTime = std::max ((1.0 - 0.96 * dampNow) * modulated[Row::chamberDecay], 0.0);

    if (referenceMath || ! chamberGainsValid || decayTime != chamberGainTime)
    {
        for (int j = 0; j < numChamberLines; ++j)
            chamberGain[j] = decayTime > 0.0 ? std::min (std::exp (delay[j] * -6.9078 / R / decayTime), 0.9995) : 0.0;

        chamberGainTime = decayTime;
        chamberGainsValid = true;
    }
}

void SoundEngine::updateMixAngle() noexcept
{
    const double mixParameter = modulated[Row::structuremix];

    if (referenceMath || mixAngle.key != mixParameter)
    {
        const double a = mixParameter / 100.0 * EngineMath::pi / 2.0;
        mixCos = std::cos (a);
        mixSin = std::sin (a);
        mixAngle.key = mixParameter;
    }
}

double SoundEngine::updateDriveNormaliser() noexcept
{
    const double drive = scaled[Row::pressureDrive] * 9.0 + 1.0;

    if (referenceMath || driveNormaliser.key != drive)
    {
        driveNormaliser.value = 1.0 / std::sqrt (drive);
        driveNormaliser.key = drive;
    }

    return drive;
}

void SoundEngine::updateFoldGain (double fold) noexcept
{
    if (foldGain.key != fold)
    {
        foldGain.value = fold / std::sqrt (2.0 * fold + 1.0);
        foldGain.key = fold;
    }
}
