#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined (__SSE2__) || defined (_M_X64)
 #include <emmintrin.h>
 #define VORTALUNE_ENGINE_SSE2 1
#endif

/** Numeric helpers of the sound engine.

    The fast functions are accurate to 1e-13 (absolute) or better over the
    argument ranges the voice uses, far below the engine's 1e-6 output budget,
    and cost a fraction of the library calls. The engine can switch to the
    library functions at run time (SoundEngine::setReferenceMath) so that tests
    can compare both forms. None of them relies on -ffast-math. */
namespace EngineMath
{
    constexpr double pi = 3.141592653589793;
    constexpr double twoPi = 6.283185307179586;
    constexpr double halfPi = 1.5707963267948966;
    constexpr double minus60dB = 6.907755278982137;   // ln (1000)

    inline double clamp (double x, double lo, double hi) noexcept
    {
        return x < lo ? lo : (x > hi ? hi : x);
    }

    /** fmod (x, 1) for x >= 0, exact; skips the library call in the usual case x < 2. */
    inline double wrapUnit (double x) noexcept
    {
        if (x < 1.0)
            return x;

        return x < 2.0 ? x - 1.0 : std::fmod (x, 1.0);
    }

    /** sin (r) for r = x - n pi in -pi/2 .. pi/2, where shifted = x / pi + 1.5 x 2^52 holds n
        in its low mantissa bits: (-1)^n times the odd Taylor polynomial to r^17 (error below
        5e-14 on -pi/2 .. pi/2), by Estrin's scheme, the sign from n's parity at the end. */
    inline double sinFromReduced (double r, double shifted) noexcept
    {
        const double r2 = r * r;
        const double r4 = r2 * r2;
        const double r8 = r4 * r4;
        const double b0 = -1.0 / 6.0 + r2 * (1.0 / 120.0);
        const double b1 = -1.0 / 5040.0 + r2 * (1.0 / 362880.0);
        const double b2 = -1.0 / 39916800.0 + r2 * (1.0 / 6227020800.0);
        const double b3 = -1.0 / 1307674368000.0 + r2 * (1.0 / 355687428096000.0);
        const double p = (b0 + r4 * b1) + r8 * (b2 + r4 * b3);
        const double sine = r + r * r2 * p;

        uint64_t parity, bits;
        std::memcpy (&parity, &shifted, sizeof (parity));
        std::memcpy (&bits, &sine, sizeof (bits));
        bits ^= parity << 63;
        double result;
        std::memcpy (&result, &bits, sizeof (result));
        return result;
    }

    constexpr double inversePi = 0.31830988618379067154;
    constexpr double piHigh = 3.14159265358979311600;      // pi, rounded
    constexpr double piLow = 1.22464679914735317723e-16;   // pi - piHigh
    constexpr double roundingMagic = 6755399441055744.0;   // 1.5 * 2^52: rounds to an integer

    /** sin (x), with an absolute error below 1e-13 for |x| up to 1000 (1e-12 at 1e4). Reduced
        by pi, so that no reflection steps lie on the dependency chain. */
    inline double fastSin (double x) noexcept
    {
        const double shifted = x * inversePi + roundingMagic;
        const double n = shifted - roundingMagic;
        return sinFromReduced ((x - n * piHigh) - n * piLow, shifted);
    }

    /** sin (a x) for |a x| below 100, given a / pi: the product is formed beside the
        reduction instead of ahead of it (absolute error below 1e-13). */
    inline double fastSinOfProduct (double x, double a, double aOverPi) noexcept
    {
        const double shifted = x * aOverPi + roundingMagic;
        const double n = shifted - roundingMagic;
        return sinFromReduced (a * x - n * piHigh, shifted);   // n <= 32: pi's low part is below 4e-15
    }

    inline double fastCos (double x) noexcept
    {
        return fastSin (x + halfPi);
    }

    /** 2^k x exp (r), where k sits in the low mantissa bits of shifted (x log2e + 1.5 x 2^52)
        and r is the reduced argument. Degree-11 Taylor polynomial (relative error below
        1e-14), by Estrin's scheme for short latency. */
    inline double expFromReduced (double r, double shifted) noexcept
    {
        constexpr uint64_t magicBits = 0x4338000000000000ull;

        const double r2 = r * r;
        const double r4 = r2 * r2;
        const double r8 = r4 * r4;
        const double a0 = 1.0 + r;
        const double a1 = 1.0 / 2.0 + r * (1.0 / 6.0);
        const double a2 = 1.0 / 24.0 + r * (1.0 / 120.0);
        const double a3 = 1.0 / 720.0 + r * (1.0 / 5040.0);
        const double a4 = 1.0 / 40320.0 + r * (1.0 / 362880.0);
        const double a5 = 1.0 / 3628800.0 + r * (1.0 / 39916800.0);
        const double p = (a0 + r2 * a1) + r4 * (a2 + r2 * a3) + r8 * (a4 + r2 * a5);

        uint64_t bits;
        std::memcpy (&bits, &shifted, sizeof (bits));
        bits = (bits - magicBits + 1023u) << 52;
        double scale;
        std::memcpy (&scale, &bits, sizeof (scale));
        return p * scale;
    }

    /** exp (x); results below about 1e-307 flush to 0, above 1e307 saturate.
        Branch-free so that loops over it vectorise. */
    inline double fastExp (double x) noexcept
    {
        constexpr double log2e = 1.4426950408889634;
        constexpr double ln2High = 6.93147180369123816490e-01;
        constexpr double ln2Low = 1.90821492927058770002e-10;
        constexpr double magic = 6755399441055744.0;   // 1.5 * 2^52

        x = x < -708.0 ? -708.0 : x;
        x = x > 708.0 ? 708.0 : x;

        const double shifted = x * log2e + magic;    // k sits in the low mantissa bits
        const double k = shifted - magic;
        const double r = (x - k * ln2High) - k * ln2Low;   // |r| <= 0.35

        return expFromReduced (r, shifted);
    }

    /** 1 - exp (-a), for the coefficients of one-pole smoothers: a Taylor polynomial
        (absolute error below 1e-17) for 0 <= a <= 0.125, fastExp elsewhere. */
    inline double fastOneMinusExp (double a) noexcept
    {
        if (! (a >= 0.0 && a <= 0.125))
            return 1.0 - fastExp (-a);

        // a x sum over j = 0..9 of (-a)^j / (j + 1)!, by Estrin's scheme.
        const double x = -a;
        const double x2 = x * x;
        const double x4 = x2 * x2;
        const double x8 = x4 * x4;
        const double b0 = 1.0 + x * (1.0 / 2.0);
        const double b1 = 1.0 / 6.0 + x * (1.0 / 24.0);
        const double b2 = 1.0 / 120.0 + x * (1.0 / 720.0);
        const double b3 = 1.0 / 5040.0 + x * (1.0 / 40320.0);
        const double b4 = 1.0 / 362880.0 + x * (1.0 / 3628800.0);
        const double p = (b0 + x2 * b1) + x4 * (b2 + x2 * b3) + x8 * b4;
        return a * p;
    }

    /** exp (2a) for 0 <= a <= 20 only, with the shortest dependency chain for tanh: the
        doubling (exact) sits in the constant, off the chain. NaN gives NaN. */
    inline double fastExpOfTwice (double a) noexcept
    {
        constexpr double magic = 6755399441055744.0;

        const double shifted = a * (2.0 * 1.4426950408889634) + magic;
        const double k = shifted - magic;
        const double r = 2.0 * a - k * 0.6931471805599453;   // |k| <= 58 keeps this within 1e-14

        return expFromReduced (r, shifted);
    }

    /** tanh (x) with an absolute error below 1e-14; NaN passes through. Branch-free. */
    inline double fastTanh (double x) noexcept
    {
        const double a = std::abs (x);
        const double limited = 20.0 < a ? 20.0 : a;   // tanh (20) rounds to 1; NaN stays NaN
        const double e = fastExpOfTwice (limited);
        const double t = (e - 1.0) / (e + 1.0);   // both sides at once: one step shorter than 1 - 2 / (e + 1)
        return x < 0.0 ? -t : t;
    }

   #if VORTALUNE_ENGINE_SSE2
    /** Two-lane forms of the functions above (same results up to rounding). */
    namespace Lanes
    {
        inline __m128d set (double x) noexcept   { return _mm_set1_pd (x); }

        inline __m128d exp (__m128d x) noexcept
        {
            const __m128d magic = set (6755399441055744.0);
            x = _mm_max_pd (_mm_min_pd (x, set (708.0)), set (-708.0));

            const __m128d shifted = _mm_add_pd (_mm_mul_pd (x, set (1.4426950408889634)), magic);
            const __m128d k = _mm_sub_pd (shifted, magic);
            const __m128d r = _mm_sub_pd (_mm_sub_pd (x, _mm_mul_pd (k, set (6.93147180369123816490e-01))),
                                          _mm_mul_pd (k, set (1.90821492927058770002e-10)));

            const __m128d r2 = _mm_mul_pd (r, r);
            const __m128d r4 = _mm_mul_pd (r2, r2);
            const __m128d r8 = _mm_mul_pd (r4, r4);
            auto pair = [&r] (double c0, double c1) { return _mm_add_pd (set (c0), _mm_mul_pd (r, set (c1))); };
            const __m128d a0 = pair (1.0, 1.0);
            const __m128d a1 = pair (1.0 / 2.0, 1.0 / 6.0);
            const __m128d a2 = pair (1.0 / 24.0, 1.0 / 120.0);
            const __m128d a3 = pair (1.0 / 720.0, 1.0 / 5040.0);
            const __m128d a4 = pair (1.0 / 40320.0, 1.0 / 362880.0);
            const __m128d a5 = pair (1.0 / 3628800.0, 1.0 / 39916800.0);
            const __m128d p = _mm_add_pd (_mm_add_pd (_mm_add_pd (a0, _mm_mul_pd (r2, a1)),
                                                      _mm_mul_pd (r4, _mm_add_pd (a2, _mm_mul_pd (r2, a3)))),
                                          _mm_mul_pd (r8, _mm_add_pd (a4, _mm_mul_pd (r2, a5))));

            __m128i bits = _mm_castpd_si128 (shifted);
            bits = _mm_sub_epi64 (bits, _mm_set1_epi64x ((long long) (0x4338000000000000ull - 1023ull)));
            bits = _mm_slli_epi64 (bits, 52);
            return _mm_mul_pd (p, _mm_castsi128_pd (bits));
        }

        inline __m128d tanh (__m128d x) noexcept
        {
            const __m128d signMask = set (-0.0);
            const __m128d a = _mm_min_pd (_mm_andnot_pd (signMask, x), set (20.0));   // tanh (20) rounds to 1; NaN becomes 20
            const __m128d e = exp (_mm_add_pd (a, a));
            const __m128d t = _mm_sub_pd (set (1.0), _mm_div_pd (set (2.0), _mm_add_pd (e, set (1.0))));
            const __m128d signedT = _mm_or_pd (t, _mm_and_pd (x, signMask));
            const __m128d ordered = _mm_cmpord_pd (x, x);
            return _mm_or_pd (_mm_and_pd (ordered, signedT), _mm_andnot_pd (ordered, x));
        }

        inline __m128d sin (__m128d x) noexcept
        {
            const __m128d magic = set (6755399441055744.0);
            const __m128d shifted = _mm_add_pd (_mm_mul_pd (x, set (0.31830988618379067154)), magic);
            const __m128d n = _mm_sub_pd (shifted, magic);
            const __m128d r = _mm_sub_pd (_mm_sub_pd (x, _mm_mul_pd (n, set (3.14159265358979311600))),
                                          _mm_mul_pd (n, set (1.22464679914735317723e-16)));

            const __m128d r2 = _mm_mul_pd (r, r);
            const __m128d r4 = _mm_mul_pd (r2, r2);
            const __m128d r8 = _mm_mul_pd (r4, r4);
            auto pair = [&r2] (double c0, double c1) { return _mm_add_pd (set (c0), _mm_mul_pd (r2, set (c1))); };
            const __m128d b0 = pair (-1.0 / 6.0, 1.0 / 120.0);
            const __m128d b1 = pair (-1.0 / 5040.0, 1.0 / 362880.0);
            const __m128d b2 = pair (-1.0 / 39916800.0, 1.0 / 6227020800.0);
            const __m128d b3 = pair (-1.0 / 1307674368000.0, 1.0 / 355687428096000.0);
            const __m128d p = _mm_add_pd (_mm_add_pd (b0, _mm_mul_pd (r4, b1)),
                                          _mm_mul_pd (r8, _mm_add_pd (b2, _mm_mul_pd (r4, b3))));
            const __m128d sine = _mm_add_pd (r, _mm_mul_pd (_mm_mul_pd (r, r2), p));
            return _mm_xor_pd (sine, _mm_castsi128_pd (_mm_slli_epi64 (_mm_castpd_si128 (shifted), 63)));
        }
    }
   #endif

    /** tanh of four values in place. */
    inline void fastTanh4 (double* v) noexcept
    {
       #if VORTALUNE_ENGINE_SSE2
        _mm_storeu_pd (v, Lanes::tanh (_mm_loadu_pd (v)));
        _mm_storeu_pd (v + 2, Lanes::tanh (_mm_loadu_pd (v + 2)));
       #else
        for (int i = 0; i < 4; ++i)
            v[i] = fastTanh (v[i]);
       #endif
    }

    /** tanh of two values at once. */
    inline void fastTanhPair (double a, double b, double& tanhA, double& tanhB) noexcept
    {
       #if VORTALUNE_ENGINE_SSE2
        double lanes[2];
        _mm_storeu_pd (lanes, Lanes::tanh (_mm_set_pd (b, a)));
        tanhA = lanes[0];
        tanhB = lanes[1];
       #else
        tanhA = fastTanh (a);
        tanhB = fastTanh (b);
       #endif
    }

    /** sin of two values at once. */
    inline void fastSinPair (double a, double b, double& sinA, double& sinB) noexcept
    {
       #if VORTALUNE_ENGINE_SSE2
        double lanes[2];
        _mm_storeu_pd (lanes, Lanes::sin (_mm_set_pd (b, a)));
        sinA = lanes[0];
        sinB = lanes[1];
       #else
        sinA = fastSin (a);
        sinB = fastSin (b);
       #endif
    }
}
