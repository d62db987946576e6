#pragma once

#include "EngineMath.h"

#include <cmath>

/** The six-mode structure resonator: each mode a damped complex rotation driven
    by the same input, its state limited to a magnitude of 4. The coefficients
    are set at control rate; process() runs once per internal sample. */
struct StructureResonator
{
    static constexpr int numModes = 6;

    // Per mode, stored by field so that pairs of modes run in one SIMD lane pair.
    // Aligned so that no lane pair splits a cache line.
    alignas (16) double re[numModes] {};
    alignas (16) double im[numModes] {};
    alignas (16) double gCos[numModes] {};
    alignas (16) double gSin[numModes] {};
    alignas (16) double inSin[numModes] {};
    alignas (16) double inCos[numModes] {};

    void clearState() noexcept
    {
        for (int i = 0; i < numModes; ++i)
            re[i] = im[i] = 0.0;
    }

    void clearAll() noexcept
    {
        for (int i = 0; i < numModes; ++i)
            re[i] = im[i] = gCos[i] = gSin[i] = inSin[i] = inCos[i] = 0.0;
    }

    /** Mode i: pole radius, angle w (radians per sample), input gain. */
    void setMode (int i, double pole, double w, double gain, bool referenceMath) noexcept
    {
        const double cw = referenceMath ? std::cos (w) : EngineMath::fastCos (w);
        const double sw = referenceMath ? std::sin (w) : EngineMath::fastSin (w);
        gCos[i] = pole * cw;
        gSin[i] = pole * sw;
        inSin[i] = gain * sw;
        inCos[i] = gain * cw;
    }

    /** process() over n samples: out[i] = process (in[i]); in and out may be the same. */
    void processStretch (const double* in, double* out, int n) noexcept
    {
       #if VORTALUNE_ENGINE_SSE2
        // The state stays in registers for the whole stretch.
        __m128d r0 = _mm_loadu_pd (re), r1 = _mm_loadu_pd (re + 2), r2 = _mm_loadu_pd (re + 4);
        __m128d m0 = _mm_loadu_pd (im), m1 = _mm_loadu_pd (im + 2), m2 = _mm_loadu_pd (im + 4);

        for (int k = 0; k < n; ++k)
            out[k] = stepAll (_mm_set1_pd (in[k]), r0, r1, r2, m0, m1, m2);

        _mm_storeu_pd (re, r0);
        _mm_storeu_pd (re + 2, r1);
        _mm_storeu_pd (re + 4, r2);
        _mm_storeu_pd (im, m0);
        _mm_storeu_pd (im + 2, m1);
        _mm_storeu_pd (im + 4, m2);
       #else
        for (int k = 0; k < n; ++k)
            out[k] = processScalar (in[k]);
       #endif
    }

    /** Advances every mode by one sample with input x; returns the sum of the real parts. */
    double process (double x) noexcept
    {
       #if VORTALUNE_ENGINE_SSE2
        double out;
        processStretch (&x, &out, 1);
        return out;
       #else
        return processScalar (x);
       #endif
    }

    /** What advance() leaves: unless a mode reached its limit, the sum of the real parts
        is held + x inputGain, where neither term waits for the input x; a caller can then
        group its own sums so that only one multiply-add waits for x. */
    struct Advance
    {
        double held, inputGain;
        bool limited;
        double limitedSum;   // the sum when limited
    };

    /** process() that leaves the sum of the real parts in that form; the state is the same. */
    Advance advance (double x) noexcept
    {
       #if VORTALUNE_ENGINE_SSE2
        const __m128d input = _mm_set1_pd (x);
        __m128d held = _mm_setzero_pd(), inputGain = _mm_setzero_pd(), over = _mm_setzero_pd();

        for (int i = 0; i < numModes; i += 2)
        {
            __m128d rotated, newRe, newIm;
            rotatePair (i, input, _mm_load_pd (re + i), _mm_load_pd (im + i), rotated, newRe, newIm);
            const __m128d magnitude = _mm_add_pd (_mm_mul_pd (newRe, newRe), _mm_mul_pd (newIm, newIm));
            over = _mm_or_pd (over, _mm_cmpgt_pd (magnitude, _mm_set1_pd (16.0)));
            held = _mm_add_pd (held, rotated);
            inputGain = _mm_add_pd (inputGain, _mm_load_pd (inSin + i));
            _mm_store_pd (re + i, newRe);
            _mm_store_pd (im + i, newIm);
        }

        Advance result { laneSum (held), laneSum (inputGain), _mm_movemask_pd (over) != 0, 0.0 };

        if (__builtin_expect (result.limited, 0))
        {
            __m128d sum = _mm_setzero_pd();

            for (int i = 0; i < numModes; i += 2)
            {
                __m128d r = _mm_load_pd (re + i), m = _mm_load_pd (im + i);
                limitPair (r, m);
                _mm_store_pd (re + i, r);
                _mm_store_pd (im + i, m);
                sum = _mm_add_pd (sum, r);
            }

            result.limitedSum = laneSum (sum);
        }

        return result;
       #else
        Advance result { 0.0, 0.0, false, 0.0 };

        for (int i = 0; i < numModes; ++i)
        {
            const double rotated = gCos[i] * re[i] + gSin[i] * im[i];
            const double newRe = rotated + x * inSin[i];
            const double newIm = gCos[i] * im[i] - gSin[i] * re[i] + x * inCos[i];
            result.limited = result.limited || newRe * newRe + newIm * newIm > 16.0;
            result.held += rotated;
            result.inputGain += inSin[i];
            re[i] = newRe;
            im[i] = newIm;
        }

        if (result.limited)
        {
            for (int i = 0; i < numModes; ++i)
            {
                limitMode (re[i], im[i]);
                result.limitedSum += re[i];
            }
        }

        return result;
       #endif
    }

private:
    double processScalar (double x) noexcept
    {
        double even = 0.0, odd = 0.0;

        for (int i = 0; i < numModes; ++i)
        {
            double newRe = gCos[i] * re[i] + gSin[i] * im[i] + x * inSin[i];
            double newIm = gCos[i] * im[i] - gSin[i] * re[i] + x * inCos[i];
            limitMode (newRe, newIm);
            re[i] = newRe;
            im[i] = newIm;
            ((i & 1) == 0 ? even : odd) += newRe;
        }

        return even + odd;
    }

    /** One mode's state limited to a magnitude of 4. */
    static void limitMode (double& r, double& m) noexcept
    {
        const double magnitude = r * r + m * m;

        if (magnitude > 16.0)
        {
            const double scale = 4.0 / std::sqrt (magnitude);
            r *= scale;
            m *= scale;
        }
    }

   #if VORTALUNE_ENGINE_SSE2
    /** Modes i and i + 1 one sample on before the limit; rotated is newRe without the input's share. */
    void rotatePair (int i, __m128d input, __m128d r, __m128d m,
                     __m128d& rotated, __m128d& newRe, __m128d& newIm) const noexcept
    {
        const __m128d c = _mm_load_pd (gCos + i), s = _mm_load_pd (gSin + i);
        rotated = _mm_add_pd (_mm_mul_pd (c, r), _mm_mul_pd (s, m));
        newRe = _mm_add_pd (rotated, _mm_mul_pd (input, _mm_load_pd (inSin + i)));
        newIm = _mm_add_pd (_mm_sub_pd (_mm_mul_pd (c, m), _mm_mul_pd (s, r)), _mm_mul_pd (input, _mm_load_pd (inCos + i)));
    }

    /** Modes i and i + 1 one sample on, their state limited to a magnitude of 4. */
    void stepPair (int i, __m128d input, __m128d& r, __m128d& m) const noexcept
    {
        __m128d rotated, newRe, newIm;
        rotatePair (i, input, r, m, rotated, newRe, newIm);
        limitPair (newRe, newIm);
        r = newRe;
        m = newIm;
    }

    /** Two modes' state limited to a magnitude of 4. */
    static void limitPair (__m128d& r, __m128d& m) noexcept
    {
        const __m128d magnitude = _mm_add_pd (_mm_mul_pd (r, r), _mm_mul_pd (m, m));
        const __m128d over = _mm_cmpgt_pd (magnitude, _mm_set1_pd (16.0));

        if (_mm_movemask_pd (over) != 0)
        {
            const __m128d scale = _mm_div_pd (_mm_set1_pd (4.0), _mm_sqrt_pd (magnitude));
            const __m128d applied = _mm_or_pd (_mm_and_pd (over, scale), _mm_andnot_pd (over, _mm_set1_pd (1.0)));
            r = _mm_mul_pd (r, applied);
            m = _mm_mul_pd (m, applied);
        }
    }

    static double laneSum (__m128d v) noexcept
    {
        return _mm_cvtsd_f64 (v) + _mm_cvtsd_f64 (_mm_unpackhi_pd (v, v));
    }

    /** Every mode one sample on; the sum of the real parts, (r0 + r2 + r4) + (r1 + r3 + r5). */
    double stepAll (__m128d input, __m128d& r0, __m128d& r1, __m128d& r2, __m128d& m0, __m128d& m1, __m128d& m2) const noexcept
    {
        stepPair (0, input, r0, m0);
        stepPair (2, input, r1, m1);
        stepPair (4, input, r2, m2);

        return laneSum (_mm_add_pd (_mm_add_pd (_mm_add_pd (_mm_setzero_pd(), r0), r1), r2));
    }
   #endif
};
