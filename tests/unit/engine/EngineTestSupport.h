/*
 * Gives the engine tests access to SoundEngine's private members, plus a few signal measurements.
 * A test starts an engine with a snapshot, renders it one tick per sample, then measures level or
 * frequency on the result or reads engine state through the static accessors. Some accessors
 * return references, so a test can also overwrite live state, for example to plant a NaN.
 */
#pragma once

#include "engine/SoundEngine.h"
#include "EnginePatches.h"

#include <cmath>
#include <vector>

/** Reaches into the engine's private state for tests (befriended by SoundEngine). */
struct SoundEngineTestAccess
{
    static double renderSample (SoundEngine& e)                  { return e.renderSample(); }
    /* Overwrites the engine's phase and morph before evaluating, so the result does not hinge on
       where earlier ticks left them. Both stay changed afterwards. */
    static double lfoValue (SoundEngine& e, double phase, double wave)
    {
        e.lfoPhase = phase;
        e.smoothedWave = wave;
        return e.lfoValue();
    }
    static double& pressureMemory (SoundEngine& e)               { return e.pressureMemory; }
    static std::vector<double>& chamberLine (SoundEngine& e, int j) { return e.chamberLines[j]; }
    static double& modeRe (SoundEngine& e, int i)                { return e.modes.re[i]; }
    static double modePoleMagnitude (const SoundEngine& e, int i)
    {
        /* Length of the vector (gCos, gSin), so 0.6 and 0.8 give 1.0. The DAMP test compares it
           with the expected decay per internal sample. */
        return std::sqrt (e.modes.gCos[i] * e.modes.gCos[i] + e.modes.gSin[i] * e.modes.gSin[i]);
    }
    static double chamberGain (const SoundEngine& e, int j)      { return e.chamberGain[j]; }
    static double chamberDelay (const SoundEngine& e, int j)     { return e.delay[j]; }
    static double dampSmoothed (const SoundEngine& e)            { return e.dampSmoothed; }
    static double bpm (const SoundEngine& e)                     { return e.bpm; }
    static double internalRate (const SoundEngine& e)            { return e.internalRate; }
    static int pulseCount (const SoundEngine& e)                 { return e.pulseCount; }
    static double clickAmp (const SoundEngine& e)                { return e.clickAmp; }
    static bool gate (const SoundEngine& e)                      { return e.gate; }
    static int note (const SoundEngine& e)                       { return e.note; }
    static bool detectorFeedsStructure (const SoundEngine& e)    { return e.detectorFeedsStructure(); }

    /** Runs the click stage with a two-sample pulse armed at amplitude amp; returns the three click sends. */
    static std::vector<double> pulseClickSends (SoundEngine& e, double amp)
    {
        e.pulseCount = 2;
        /* Cleared so that leftovers of an earlier click cannot leak into the sends. */
        e.ringCount = 0;
        e.clickPrev = 0.0;
        e.clickAmp = amp;
        std::vector<double> sends;

        /* One call more than the pulse is long, so the caller also sees the sample after its end. */
        for (int i = 0; i < 3; ++i)
            sends.push_back (e.detectorClick ({}).clickSend);

        return sends;
    }
};

namespace EngineTest
{
    inline std::vector<double> render (SoundEngine& engine, int numSamples)
    {
        std::vector<double> out ((size_t) numSamples);

        for (auto& x : out)
            x = engine.tick();

        return out;
    }

    /* An end of 0 means the whole vector, and an end past the size is cut back to it. begin must
       lie below end: an empty range divides 0 by 0 and gives NaN. */
    inline double rms (const std::vector<double>& x, size_t begin = 0, size_t end = 0)
    {
        if (end == 0 || end > x.size())
            end = x.size();

        double sum = 0.0;

        for (size_t i = begin; i < end; ++i)
            sum += x[i] * x[i];

        return std::sqrt (sum / (double) (end - begin));
    }

    /** Frequency from the first and last rising zero crossings (linearly interpolated). */
    inline double zeroCrossingFrequency (const std::vector<double>& x, double sampleRate, size_t begin = 0)
    {
        double first = -1.0, last = -1.0;
        int count = 0;

        for (size_t i = begin + 1; i < x.size(); ++i)
        {
            if (x[i - 1] < 0.0 && x[i] >= 0.0)
            {
                /* Going from -0.25 to 0.75 crosses zero a quarter of the way, so t is i - 1 +
                   0.25. */
                const double t = (double) (i - 1) + (-x[i - 1]) / (x[i] - x[i - 1]);

                if (first < 0.0)
                    first = t;
                else
                    ++count;

                last = t;
            }
        }

        /* The first crossing starts the measurement without being counted, so count holds whole
           periods: crossings at 10, 110 and 210 give 2 * 48000 / 200 = 480 Hz. Fewer than two
           crossings give 0. */
        return count > 0 ? count * sampleRate / (last - first) : 0.0;
    }

    /** An engine prepared at sampleRate with the snapshot applied and reset. */
    inline void start (SoundEngine& engine, const ParameterSnapshot& snapshot, double sampleRate = 48000.0)
    {
        engine.applySnapshot (snapshot);
        engine.prepare (sampleRate);
        /* With -1 the engine plays the snapshot's note row. A test that wants another note or an
           open gate has to set it after this call. */
        engine.setNote (-1);
        engine.setGate (false);
    }
}
