/*
 * Computes per-sample synthesis work: weighted sums of partials, sines of phases, tanh limiting
 * and one step of a four-line feedback delay. Each kernel has a baseline form, using SSE2 pairs
 * where available, and on x86-64 with GCC or Clang a second form using AVX2 and fused
 * multiply-adds. The choose functions test the processor and return one of the two, so callers
 * work through a pointer and keep all state in their own structs and arrays. The two forms follow
 * the same formulas but can differ in the last bits, because fusing, summing order and the way the
 * weights are derived differ.
 */
#include "VectorKernels.h"

#include "EngineMath.h"

#include <algorithm>

#if (defined (__GNUC__) || defined (__clang__)) && defined (__x86_64__)
 #include <immintrin.h>
 // This tests the compiler and the architecture, not the instruction set. Each AVX2 function
 // carries its own target attribute, so the file needs no AVX2 build flag and the choice is left
 // to run time.
 #define VORTALUNE_ENGINE_AVX2_KERNEL 1
#endif

namespace VectorKernels
{
    namespace
    {
        // Partial numbers k = 1..20 and their reciprocals, in lane order.
        alignas (32) constexpr double partialNumber[20] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                                            11, 12, 13, 14, 15, 16, 17, 18, 19, 20 };
        // Both tables hold 20 entries, a multiple of four, so a group of four starting at 16 still
        // loads whole when count is 18. The aligned loads need a start index that is a multiple of
        // the lane count.
        alignas (32) constexpr double partialReciprocal[20] = { 1.0, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6,
                                                                1.0 / 7, 1.0 / 8, 1.0 / 9, 1.0 / 10, 1.0 / 11, 1.0 / 12,
                                                                1.0 / 13, 1.0 / 14, 1.0 / 15, 1.0 / 16, 1.0 / 17, 1.0 / 18,
                                                                1.0 / 19, 1.0 / 20 };
    }

    // Returns the sum over k = 1..count of sin (index / k + angle k) x w, with w = sin (k pi q) /
    // k, and sets energy to the sum of w squared. count may be at most 20, the length of the
    // tables; at zero or below both results are 0.
    double additivePartialsBaseline (double index, double angle, double q, int count, double& energy) noexcept
    {
        const double weightAngle = EngineMath::pi * q;
        double sum = 0.0;
        energy = 0.0;
        int i = 0;

       #if VORTALUNE_ENGINE_SSE2
        __m128d sums = _mm_setzero_pd(), energies = _mm_setzero_pd();

        // Takes whole pairs and leaves i at the first partial not done: with count 5 it covers
        // partials 1 to 4 and the scalar loop below adds the fifth.
        for (; i + 2 <= count; i += 2)
        {
            const __m128d k = _mm_load_pd (partialNumber + i);
            const __m128d reciprocal = _mm_load_pd (partialReciprocal + i);
            const __m128d w = _mm_mul_pd (EngineMath::Lanes::sin (_mm_mul_pd (k, _mm_set1_pd (weightAngle))), reciprocal);
            const __m128d argument = _mm_add_pd (_mm_mul_pd (_mm_set1_pd (index), reciprocal), _mm_mul_pd (_mm_set1_pd (angle), k));
            sums = _mm_add_pd (sums, _mm_mul_pd (EngineMath::Lanes::sin (argument), w));
            energies = _mm_add_pd (energies, _mm_mul_pd (w, w));
        }

        // The two lanes are folded into sum and energy before the scalar loop, which goes on
        // adding to the same variables.
        double lanes[2];
        _mm_storeu_pd (lanes, sums);
        sum = lanes[0] + lanes[1];
        _mm_storeu_pd (lanes, energies);
        energy = lanes[0] + lanes[1];
       #endif

        // Handles the odd last partial after the SSE2 loop, or every partial in a build without
        // SSE2.
        for (; i < count; ++i)
        {
            const double w = EngineMath::fastSin (partialNumber[i] * weightAngle) * partialReciprocal[i];
            sum += EngineMath::fastSin (index * partialReciprocal[i] + angle * partialNumber[i]) * w;
            energy += w * w;
        }

        return sum;
    }

    // The loads and stores are unaligned, so values may point anywhere in an array. A count of
    // zero touches nothing.
    void tanhInPlaceBaseline (double* values, int count) noexcept
    {
        int i = 0;

       #if VORTALUNE_ENGINE_SSE2
        for (; i + 2 <= count; i += 2)
            _mm_storeu_pd (values + i, EngineMath::Lanes::tanh (_mm_loadu_pd (values + i)));
       #endif

        for (; i < count; ++i)
            values[i] = EngineMath::fastTanh (values[i]);
    }

    // Phases are in turns, and each cosine is taken as the sine a quarter turn on: p0 = 0.25 gives
    // the angle pi / 2, so sines[0] is about 1 and cosines[0], the sine of pi, about 0. The six
    // sines are grouped into three pairs.
    void phaseSinesBaseline (double p0, double p1, double p2, double* sines, double* cosines) noexcept
    {
        using EngineMath::twoPi;
        using EngineMath::halfPi;
        const double a0 = twoPi * p0, a1 = twoPi * p1, a2 = twoPi * p2;
        EngineMath::fastSinPair (a0, a0 + halfPi, sines[0], cosines[0]);
        EngineMath::fastSinPair (a1, a2, sines[1], sines[2]);
        EngineMath::fastSinPair (a1 + halfPi, a2 + halfPi, cosines[1], cosines[2]);
    }

    // The order matters: sin1 must be known before index, sin2 before upper, and index before both
    // lower and the partials.
    void coriumStepBaseline (CoriumSines& c) noexcept
    {
        using EngineMath::twoPi;
        EngineMath::fastSinPair (twoPi * c.p1, twoPi * c.p2, c.sin1, c.sin2);
        EngineMath::fastSinPair (twoPi * (c.p1 + c.p0), twoPi * (c.p2 + c.p1), c.sum10, c.sum21);
        // The second difference takes off twice p0, not p1, so it is the sine of p2 - 2 p0 in
        // turns.
        EngineMath::fastSinPair (twoPi * (c.p1 - c.p0), twoPi * (c.p2 - 2.0 * c.p0), c.difference10, c.difference20);
        c.index = c.indexScale * c.sin1;

        const double a0 = twoPi * c.p0;
        // upper is modulated by sin2 and lower by index, which is sin1 scaled; both carriers are
        // evaluated as one pair.
        EngineMath::fastSinPair (twoPi * c.p1 + c.upperScale * c.sin2, a0 + c.index, c.upper, c.lower);

        c.energy = 0.0;
        c.sum = c.count > 0 ? additivePartialsBaseline (c.index, a0, c.q, c.count, c.energy) : 0.0;
    }

    // One sample of four delay lines that feed each other. It reads and damps all four, mixes
    // them, writes the limited mix back, and returns the sum of the damped taps, so the input
    // given here is not yet in the returned value.
    double chamberStepBaseline (ChamberState& c, double dampCoefficient, double input) noexcept
    {
        double sum = 0.0;

        for (int j = 0; j < 4; ++j)
        {
            const double* line = c.lineData[j];
            const int i1 = c.readIndex[j];
            // The sample stored just before i1, wrapping to the end of the line: with length 100,
            // index 0 gives 99 and index 7 gives 6. readNear and readFar weight the two neighbours
            // into one interpolated read.
            const int i0 = i1 == 0 ? c.lineLength[j] - 1 : i1 - 1;
            const double read = c.readNear[j] * line[i1] + c.readFar[j] * line[i0];
            // A one-pole smoother: a coefficient of 1 passes the read unchanged, and smaller
            // values follow it more slowly.
            c.dampedRead[j] += (read - c.dampedRead[j]) * dampCoefficient;
            c.tap[j] = c.dampedRead[j];
            sum += c.tap[j];
        }

        // Each written value needs the sum of all four taps, so this loop cannot be merged with
        // the one above. Half the sum minus the own tap is a reflection that keeps the total
        // energy: taps 1, 0, 0, 0 give -0.5, 0.5, 0.5, 0.5. The per-line gain then sets the decay.
        double written[4];

        for (int j = 0; j < 4; ++j)
            written[j] = (0.5 * sum - c.tap[j]) * c.gain[j] + 0.3 * input;

        // The tanh bounds what enters the lines, so the feedback loop cannot grow without limit.
        EngineMath::fastTanh4 (written);

        for (int j = 0; j < 4; ++j)
        {
            const int length = c.lineLength[j];
            // Writing comes after all reads, and both indices then move by one with the same wrap,
            // so the delay between them stays constant.
            c.lineData[j][c.writeIndex[j]] = written[j];
            c.writeIndex[j] = c.writeIndex[j] + 1 == length ? 0 : c.writeIndex[j] + 1;
            c.readIndex[j] = c.readIndex[j] + 1 == length ? 0 : c.readIndex[j] + 1;
        }

        return sum;
    }

   #if VORTALUNE_ENGINE_AVX2_KERNEL
    namespace
    {
        // Evaluates c0 + c1 x r2, the building block of both polynomials below. sin4 passes the
        // squared argument, tanhLanes the plain one.
        __attribute__ ((target ("avx2,fma")))
        inline __m256d pair (__m256d r2, double c0, double c1) noexcept
        {
            return _mm256_fmadd_pd (r2, _mm256_set1_pd (c1), _mm256_set1_pd (c0));
        }

        // The fastSin algorithm in four lanes with fused multiply-adds, for |x| < 150.
        __attribute__ ((target ("avx2,fma")))
        __m256d sin4 (__m256d x) noexcept
        {
            // Adding a number this large leaves no room for fraction bits, so shifted carries x /
            // pi rounded to an integer in its lowest bits, and subtracting it again gives that
            // integer as n. For x = 4, 4 / pi is 1.27, so n = 1 and r = 0.858.
            const __m256d magic = _mm256_set1_pd (6755399441055744.0);
            const __m256d shifted = _mm256_fmadd_pd (x, _mm256_set1_pd (0.31830988618379067154), magic);
            const __m256d n = _mm256_sub_pd (shifted, magic);
            // One fused step: leaving out pi's low part costs n x 1.2e-16, below 2e-14 for the
            // arguments of this file (|x| < 150).
            const __m256d r = _mm256_fnmadd_pd (n, _mm256_set1_pd (3.14159265358979311600), x);

            // The polynomial is split into pairs joined by powers of r2, which lets the pairs be
            // computed side by side instead of in one long dependent chain.
            const __m256d r2 = _mm256_mul_pd (r, r);
            const __m256d r4 = _mm256_mul_pd (r2, r2);
            const __m256d r8 = _mm256_mul_pd (r4, r4);
            const __m256d b0 = pair (r2, -1.0 / 6.0, 1.0 / 120.0);
            const __m256d b1 = pair (r2, -1.0 / 5040.0, 1.0 / 362880.0);
            const __m256d b2 = pair (r2, -1.0 / 39916800.0, 1.0 / 6227020800.0);
            const __m256d b3 = pair (r2, -1.0 / 1307674368000.0, 1.0 / 355687428096000.0);
            const __m256d p = _mm256_fmadd_pd (r8, _mm256_fmadd_pd (r4, b3, b2), _mm256_fmadd_pd (r4, b1, b0));
            // r is added last as its own term, so for small arguments the result keeps the full
            // precision of r.
            const __m256d sine = _mm256_fmadd_pd (_mm256_mul_pd (r, r2), p, r);
            // The sine changes sign with each half turn, so the lowest bit of n is shifted into
            // the sign position and flips the result when n is odd. For x = 4, n = 1 turns sin
            // (0.858) = 0.757 into -0.757.
            return _mm256_xor_pd (sine, _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_castpd_si256 (shifted), 63)));
        }

        /** Four partials from first on: their weighted sines (of index x indexScale / k + angle x k)
            and squared weights added to sums and energies, and the weights' rotation advanced by
            four partials. */
        struct PartialGroup
        {
            // Groups must be added in order from first = 0 in steps of four, since weightSin and
            // weightCos hold the sine and cosine of k pi q for the current group and are moved on
            // at the end of each call. first may be at most 16.
            __attribute__ ((target ("avx2,fma")))
            static void add (int first, __m256d last, __m256d indexLanes, __m256d indexScaleLanes, __m256d angleLanes, __m256d stepSin,
                             __m256d stepCos, __m256d& weightSin, __m256d& weightCos, __m256d& sums, __m256d& energies) noexcept
            {
                const __m256d k = _mm256_load_pd (partialNumber + first);
                const __m256d reciprocal = _mm256_load_pd (partialReciprocal + first);
                const __m256d inRange = _mm256_cmp_pd (k, last, _CMP_LE_OQ);   // lanes past count weigh nothing
                // The mask clears whole lanes, so an excluded partial adds nothing to either
                // total. With count 6, the group from first = 4 holds k = 5 to 8 and keeps 5 and
                // 6.
                const __m256d w = _mm256_and_pd (inRange, _mm256_mul_pd (weightSin, reciprocal));
                // The modulation is passed as a value and a scale: additivePartialsAvx2 gives the
                // finished index with a scale of 1, coriumStepAvx2 gives sin1 with indexScale.
                const __m256d argument = _mm256_fmadd_pd (indexLanes, _mm256_mul_pd (indexScaleLanes, reciprocal),
                                                          _mm256_mul_pd (angleLanes, k));
                sums = _mm256_fmadd_pd (sin4 (argument), w, sums);
                energies = _mm256_fmadd_pd (w, w, energies);

                // The angle-sum formulas need the old sine for the new cosine, so the new sine
                // waits in a temporary until weightCos is updated.
                const __m256d nextSin = _mm256_fmadd_pd (weightSin, stepCos, _mm256_mul_pd (weightCos, stepSin));
                weightCos = _mm256_fmsub_pd (weightCos, stepCos, _mm256_mul_pd (weightSin, stepSin));
                weightSin = nextSin;
            }
        };

        // The fastTanh algorithm in four lanes.
        __attribute__ ((target ("avx2,fma")))
        inline __m256d tanhLanes (__m256d x) noexcept
        {
            // Negative zero has just the sign bit set, so this mask strips the sign here and puts
            // it back at the end.
            const __m256d signMask = _mm256_set1_pd (-0.0);
            const __m256d a = _mm256_min_pd (_mm256_andnot_pd (signMask, x), _mm256_set1_pd (20.0));   // NaN becomes 20
            // The result comes from tanh a = 1 - 2 / (exp (2a) + 1), hence the doubling. The clamp
            // to 20 keeps the exponential in range, and tanh is already 1 in double precision
            // there.
            const __m256d y = _mm256_add_pd (a, a);

            const __m256d magic = _mm256_set1_pd (6755399441055744.0);
            // Splits y into k ln 2 + r, so that exp (y) is 2^k exp (r) with a small r. For x = 1,
            // y = 2 and y / ln 2 = 2.885, so k = 3 and r = -0.079; 8 x exp (r) = 7.389 and the
            // result is 1 - 2 / 8.389 = 0.762.
            const __m256d shifted = _mm256_fmadd_pd (y, _mm256_set1_pd (1.4426950408889634), magic);
            const __m256d k = _mm256_sub_pd (shifted, magic);
            const __m256d r = _mm256_fnmadd_pd (k, _mm256_set1_pd (0.6931471805599453), y);

            const __m256d r2 = _mm256_mul_pd (r, r);
            const __m256d r4 = _mm256_mul_pd (r2, r2);
            const __m256d r8 = _mm256_mul_pd (r4, r4);
            // The Taylor series of exp (r) up to the 11th power, grouped in pairs like the sine
            // above.
            const __m256d a0 = _mm256_add_pd (_mm256_set1_pd (1.0), r);
            const __m256d a1 = pair (r, 1.0 / 2.0, 1.0 / 6.0);
            const __m256d a2 = pair (r, 1.0 / 24.0, 1.0 / 120.0);
            const __m256d a3 = pair (r, 1.0 / 720.0, 1.0 / 5040.0);
            const __m256d a4 = pair (r, 1.0 / 40320.0, 1.0 / 362880.0);
            const __m256d a5 = pair (r, 1.0 / 3628800.0, 1.0 / 39916800.0);
            const __m256d p = _mm256_add_pd (_mm256_add_pd (_mm256_fmadd_pd (r2, a1, a0),
                                                            _mm256_mul_pd (r4, _mm256_fmadd_pd (r2, a3, a2))),
                                             _mm256_mul_pd (r8, _mm256_fmadd_pd (r2, a5, a4)));

            __m256i bits = _mm256_castpd_si256 (shifted);
            // The low bits of shifted hold k on top of the large constant's own bit pattern.
            // Taking that pattern off while leaving the exponent bias of 1023 in, then shifting by
            // 52, builds the double 2^k directly; k runs from 0 to 58 here.
            bits = _mm256_sub_epi64 (bits, _mm256_set1_epi64x ((long long) (0x4338000000000000ull - 1023ull)));
            bits = _mm256_slli_epi64 (bits, 52);
            const __m256d e = _mm256_mul_pd (p, _mm256_castsi256_pd (bits));

            const __m256d one = _mm256_set1_pd (1.0);
            const __m256d t = _mm256_sub_pd (one, _mm256_div_pd (_mm256_set1_pd (2.0), _mm256_add_pd (e, one)));
            // t is never negative, so setting the sign bit is enough to restore the sign, and an
            // input of -0.0 stays -0.0.
            const __m256d signedT = _mm256_or_pd (t, _mm256_and_pd (x, signMask));
            // The clamp above turned a NaN into 20, which would come out as 1 or -1. The
            // comparison is false for a NaN, so the blend returns the input itself and the NaN
            // stays visible.
            const __m256d ordered = _mm256_cmp_pd (x, x, _CMP_ORD_Q);
            return _mm256_blendv_pd (x, signedT, ordered);
        }

        __attribute__ ((target ("avx2,fma")))
        void tanhInPlaceAvx2 (double* values, int count) noexcept
        {
            // With count 7, one group of four runs here and the last three values go to the
            // baseline, so the last bits of a value can depend on its place in the array.
            int i = 0;

            for (; i + 4 <= count; i += 4)
                _mm256_storeu_pd (values + i, tanhLanes (_mm256_loadu_pd (values + i)));

            if (i < count)
                tanhInPlaceBaseline (values + i, count - i);
        }

        __attribute__ ((target ("avx2,fma")))
        void phaseSinesAvx2 (double p0, double p1, double p2, double* sines, double* cosines) noexcept
        {
            // The set call takes its highest lane first, so p0 lands in lane 0 and is stored at
            // index 0. Both stores write four doubles, so sines and cosines each need room for
            // four here, although the fourth is a filler from the phase 0.
            const __m256d angles = _mm256_mul_pd (_mm256_set_pd (0.0, p2, p1, p0), _mm256_set1_pd (EngineMath::twoPi));
            _mm256_storeu_pd (sines, sin4 (angles));
            _mm256_storeu_pd (cosines, sin4 (_mm256_add_pd (angles, _mm256_set1_pd (EngineMath::halfPi))));
        }

        __attribute__ ((target ("avx2,fma")))
        double chamberStepAvx2 (ChamberState& c, double dampCoefficient, double input) noexcept
        {
            // The four read and write indices and lengths as integer lanes.
            const __m128i lengths = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (c.lineLength));
            // The index and length fields are read as four adjacent 32-bit integers each, one lane
            // per line.
            const __m128i reads = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (c.readIndex));
            const __m128i writes = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (c.writeIndex));
            // The step back to the previous sample wraps without a branch: where a read index is
            // 0, the comparison gives all ones and lets the length through, so 0 - 1 + 100 is 99;
            // elsewhere the added term is 0.
            const __m128i one = _mm_set1_epi32 (1);
            const __m128i previous = _mm_add_epi32 (_mm_sub_epi32 (reads, one),
                                                    _mm_and_si128 (_mm_cmpeq_epi32 (reads, _mm_setzero_si128()), lengths));

            // The eight reads are gathered in registers: scalar stores reloaded as one vector
            // would stall on store forwarding.
            const int i1[4] = { _mm_cvtsi128_si32 (reads), _mm_extract_epi32 (reads, 1),
                                _mm_extract_epi32 (reads, 2), _mm_extract_epi32 (reads, 3) };
            const int i0[4] = { _mm_cvtsi128_si32 (previous), _mm_extract_epi32 (previous, 1),
                                _mm_extract_epi32 (previous, 2), _mm_extract_epi32 (previous, 3) };
            double near[4], far[4];

            for (int j = 0; j < 4; ++j)
            {
                near[j] = c.lineData[j][i1[j]];
                far[j] = c.lineData[j][i0[j]];
            }

            const __m256d nearLanes = _mm256_set_pd (near[3], near[2], near[1], near[0]);
            const __m256d farLanes = _mm256_set_pd (far[3], far[2], far[1], far[0]);
            const __m256d read = _mm256_add_pd (_mm256_mul_pd (_mm256_loadu_pd (c.readNear), nearLanes),
                                                _mm256_mul_pd (_mm256_loadu_pd (c.readFar), farLanes));
            __m256d damped = _mm256_loadu_pd (c.dampedRead);
            damped = _mm256_add_pd (damped, _mm256_mul_pd (_mm256_sub_pd (read, damped), _mm256_set1_pd (dampCoefficient)));
            _mm256_storeu_pd (c.dampedRead, damped);
            _mm256_storeu_pd (c.tap, damped);

            // The lanes are added one after another, in the same order as the baseline's loop, so
            // the summing order adds no difference between the two forms.
            const __m128d low = _mm256_castpd256_pd128 (damped), high = _mm256_extractf128_pd (damped, 1);
            const double sum = ((_mm_cvtsd_f64 (low) + _mm_cvtsd_f64 (_mm_unpackhi_pd (low, low))) + _mm_cvtsd_f64 (high))
                             + _mm_cvtsd_f64 (_mm_unpackhi_pd (high, high));

            // The same reflection as in the baseline, half the sum minus the own tap, followed by
            // gain, input and tanh.
            const __m256d feedback = _mm256_sub_pd (_mm256_set1_pd (0.5 * sum), damped);
            const __m256d written = tanhLanes (_mm256_add_pd (_mm256_mul_pd (feedback, _mm256_loadu_pd (c.gain)),
                                                              _mm256_set1_pd (0.3 * input)));
            const __m128d writtenLow = _mm256_castpd256_pd128 (written), writtenHigh = _mm256_extractf128_pd (written, 1);
            c.lineData[0][_mm_cvtsi128_si32 (writes)] = _mm_cvtsd_f64 (writtenLow);
            c.lineData[1][_mm_extract_epi32 (writes, 1)] = _mm_cvtsd_f64 (_mm_unpackhi_pd (writtenLow, writtenLow));
            c.lineData[2][_mm_extract_epi32 (writes, 2)] = _mm_cvtsd_f64 (writtenHigh);
            c.lineData[3][_mm_extract_epi32 (writes, 3)] = _mm_cvtsd_f64 (_mm_unpackhi_pd (writtenHigh, writtenHigh));

            // Both indices advance by one, wrapping at the line's length.
            const __m128i nextWrites = _mm_add_epi32 (writes, one), nextReads = _mm_add_epi32 (reads, one);
            // Where the advanced index equals the length, the comparison mask clears it to 0: 99
            // becomes 100 and then 0 for a length of 100. This relies on indices starting within 0
            // to length - 1.
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (c.writeIndex),
                              _mm_andnot_si128 (_mm_cmpeq_epi32 (nextWrites, lengths), nextWrites));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (c.readIndex),
                              _mm_andnot_si128 (_mm_cmpeq_epi32 (nextReads, lengths), nextReads));

            return sum;
        }

        // Gives the same sum as the baseline, with the weights' sines rotated from group to group
        // rather than computed for each partial. The sine arguments must stay inside sin4's range:
        // with angle near 2 pi, the 20th partial alone reaches about 125.7.
        __attribute__ ((target ("avx2,fma")))
        double additivePartialsAvx2 (double index, double angle, double q, int count, double& energy) noexcept
        {
            const __m256d weightAngle = _mm256_set1_pd (EngineMath::pi * q);
            const __m256d indexLanes = _mm256_set1_pd (index), angleLanes = _mm256_set1_pd (angle);
            const __m256d last = _mm256_set1_pd ((double) count);
            __m256d sums = _mm256_setzero_pd(), energies = _mm256_setzero_pd();

            // sin and cos of k pi q for the first four partials; each further group of four
            // is the previous one rotated by 4 pi q (a few ulp per step, far below the budget).
            const __m256d firstAngles = _mm256_mul_pd (_mm256_load_pd (partialNumber), weightAngle);
            __m256d weightSin = sin4 (firstAngles);
            __m256d weightCos = sin4 (_mm256_add_pd (firstAngles, _mm256_set1_pd (EngineMath::halfPi)));
            // Lane 3 belongs to k = 4, so copying it to all lanes gives the sine and cosine of 4
            // pi q, the step from one group to the next.
            const __m256d stepSin = _mm256_permute4x64_pd (weightSin, 0xFF);
            const __m256d stepCos = _mm256_permute4x64_pd (weightCos, 0xFF);

            // With count 18 this runs five groups, and the mask in add drops partials 19 and 20.
            // With count 0 it does not run, and both totals stay 0.
            for (int i = 0; i < count; i += 4)
            {
                PartialGroup::add (i, last, indexLanes, _mm256_set1_pd (1.0), angleLanes, stepSin, stepCos, weightSin, weightCos, sums, energies);
            }

            alignas (32) double lanes[4];
            _mm256_store_pd (lanes, energies);
            energy = (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
            _mm256_store_pd (lanes, sums);
            return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
        }

        // Adds lanes 0 and 2, lanes 1 and 3, then the two results. additivePartialsAvx2 pairs its
        // lanes differently, so the last bits can differ between them.
        __attribute__ ((target ("avx2,fma")))
        inline double horizontalSum (__m256d x) noexcept
        {
            const __m128d low = _mm256_castpd256_pd128 (x), high = _mm256_extractf128_pd (x, 1);
            const __m128d pairs = _mm_add_pd (low, high);
            return _mm_cvtsd_f64 (_mm_add_sd (pairs, _mm_unpackhi_pd (pairs, pairs)));
        }

        // Seven four-lane sines for a sample with 18 partials: the phase sines with sin and
        // cos of pi q, the sum and difference sines, four groups of partials, and a fifth
        // group whose two lanes beyond the 18th partial carry the two voice sines.
        __attribute__ ((target ("avx2,fma")))
        void coriumStepAvx2 (CoriumSines& c) noexcept
        {
            using EngineMath::twoPi;
            const double theta = EngineMath::pi * c.q;
            // From lane 0 up: the sines of p1 and p2 in turns, then the sine and cosine of pi q,
            // which seed the weights below.
            const __m256d first = sin4 (_mm256_set_pd (theta + EngineMath::halfPi, theta, twoPi * c.p2, twoPi * c.p1));
            // From lane 0 up the sums are p1 - p0, p2 - 2 p0, p1 + p0 and p2 + p1, matching the
            // order in which pairs is read out.
            const __m256d phasePairs = _mm256_add_pd (_mm256_set_pd (c.p2, c.p1, c.p2, c.p1),
                                                      _mm256_set_pd (c.p1, c.p0, -2.0 * c.p0, -c.p0));
            const __m256d second = sin4 (_mm256_mul_pd (phasePairs, _mm256_set1_pd (twoPi)));

            const __m128d firstLow = _mm256_castpd256_pd128 (first), firstHigh = _mm256_extractf128_pd (first, 1);
            const double sin1 = _mm_cvtsd_f64 (firstLow), sin2 = _mm_cvtsd_f64 (_mm_unpackhi_pd (firstLow, firstLow));
            const double s = _mm_cvtsd_f64 (firstHigh), co = _mm_cvtsd_f64 (_mm_unpackhi_pd (firstHigh, firstHigh));

            alignas (32) double pairs[4];
            _mm256_store_pd (pairs, second);
            c.difference10 = pairs[0];
            c.difference20 = pairs[1];
            c.sum10 = pairs[2];
            c.sum21 = pairs[3];
            c.sin1 = sin1;
            c.sin2 = sin2;

            const double index = c.indexScale * sin1;
            const double a0 = twoPi * c.p0;
            c.index = index;

            // sin and cos of k pi q for k = 1..4 by angle sums, each further group of four
            // rotated by 4 pi q (a few ulp in all, far below the budget).
            const double s2 = 2.0 * s * co, c2 = co * co - s * s;
            const double s3 = s2 * co + c2 * s, c3 = c2 * co - s2 * s;
            const double s4 = 2.0 * s2 * c2, c4 = c2 * c2 - s2 * s2;
            __m256d weightSin = _mm256_set_pd (s4, s3, s2, s);
            __m256d weightCos = _mm256_set_pd (c4, c3, c2, co);
            const __m256d stepSin = _mm256_set1_pd (s4), stepCos = _mm256_set1_pd (c4);

            // index / k as sin1 x (indexScale / k), so that the partials wait for sin1 alone.
            const __m256d sin1Lanes = _mm256_broadcastsd_pd (firstLow);
            const __m256d indexScaleLanes = _mm256_set1_pd (c.indexScale), angleLanes = _mm256_set1_pd (a0);
            const __m256d last = _mm256_set1_pd ((double) c.count);
            __m256d sums = _mm256_setzero_pd(), energies = _mm256_setzero_pd();
            // Rounds count up to groups of four but stops at 16 partials: 6 gives 2 groups, 18
            // gives 4, 0 gives none. The block below takes the rest and has two partial lanes, so
            // count may be at most 18 here.
            const int fullGroups = std::min ((c.count + 3) / 4, 4);

            for (int g = 0; g < fullGroups; ++g)
            {
                PartialGroup::add (4 * g, last, sin1Lanes, indexScaleLanes, angleLanes, stepSin, stepCos, weightSin, weightCos, sums, energies);
            }

            // Partials 17 and 18 (their weights are only right when the groups before ran,
            // that is when count reaches them), then the voice's upper and lower sines.
            {
                const __m256d k = _mm256_load_pd (partialNumber + 16);
                const __m256d reciprocal = _mm256_load_pd (partialReciprocal + 16);
                const __m256d inRange = _mm256_cmp_pd (k, last, _CMP_LE_OQ);
                const __m256d w = _mm256_and_pd (inRange, _mm256_mul_pd (weightSin, reciprocal));
                const __m256d partialArgument = _mm256_fmadd_pd (sin1Lanes, _mm256_mul_pd (indexScaleLanes, reciprocal),
                                                                 _mm256_mul_pd (angleLanes, k));
                const double upperArgument = twoPi * c.p1 + c.upperScale * sin2;
                // The upper argument goes to lane 2 and the lower to lane 3; the blend mask 0xC
                // takes just those two from here and keeps partials 17 and 18 in lanes 0 and 1.
                const __m256d voiceArgument = _mm256_set_pd (a0 + index, upperArgument, 0.0, 0.0);
                const __m256d sines = sin4 (_mm256_blend_pd (partialArgument, voiceArgument, 0xC));
                // The weights are already zero in the voice lanes, but zero times a NaN is still a
                // NaN. Masking the sines as well keeps such a voice value out of the sum.
                sums = _mm256_fmadd_pd (_mm256_and_pd (inRange, sines), w, sums);
                energies = _mm256_fmadd_pd (w, w, energies);

                const __m128d voice = _mm256_extractf128_pd (sines, 1);
                c.upper = _mm_cvtsd_f64 (voice);
                c.lower = _mm_cvtsd_f64 (_mm_unpackhi_pd (voice, voice));
            }

            c.sum = horizontalSum (sums);
            c.energy = horizontalSum (energies);
        }
    }
   #endif

    // Both features are required, because the kernels are compiled for the two together and a
    // processor could report one without the other.
    bool hasAvx2AndFma() noexcept
    {
       #if VORTALUNE_ENGINE_AVX2_KERNEL
        // The feature query reads data that this call fills in; making it here keeps the test
        // valid even when it runs during static initialisation.
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
       #else
        return false;
       #endif
    }

    // The processor is tested again on every call, so fetch the pointer once during setup rather
    // than per sample. The other choose functions work the same way.
    AdditivePartials chooseAdditivePartials() noexcept
    {
       #if VORTALUNE_ENGINE_AVX2_KERNEL
        if (hasAvx2AndFma())
            return additivePartialsAvx2;
       #endif

        return additivePartialsBaseline;
    }

    // Both forms keep their whole state in the ChamberState fields and lines, with the same
    // layout, so either can carry on from what the other left.
    ChamberStep chooseChamberStep() noexcept
    {
       #if VORTALUNE_ENGINE_AVX2_KERNEL
        if (hasAvx2AndFma())
            return chamberStepAvx2;
       #endif

        return chamberStepBaseline;
    }

    // The pointer may lead to the AVX2 form, so keep count at 18 or below whichever is chosen.
    CoriumStep chooseCoriumStep() noexcept
    {
       #if VORTALUNE_ENGINE_AVX2_KERNEL
        if (hasAvx2AndFma())
            return coriumStepAvx2;
       #endif

        return coriumStepBaseline;
    }

    // Callers should provide four doubles per output array, since the AVX2 form fills that many
    // and the baseline three.
    PhaseSines choosePhaseSines() noexcept
    {
       #if VORTALUNE_ENGINE_AVX2_KERNEL
        if (hasAvx2AndFma())
            return phaseSinesAvx2;
       #endif

        return phaseSinesBaseline;
    }

    // Either form accepts unaligned data and a count that is not a multiple of the lane count.
    TanhInPlace chooseTanhInPlace() noexcept
    {
       #if VORTALUNE_ENGINE_AVX2_KERNEL
        if (hasAvx2AndFma())
            return tanhInPlaceAvx2;
       #endif

        return tanhInPlaceBaseline;
    }
}
