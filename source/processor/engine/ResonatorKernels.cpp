/*
 * Runs a stretch of samples through six resonator modes, either by the resonator's own portable
 * loop or by a hand-vectorised AVX2 one that carries all six modes side by side. chooseStretch()
 * tests the processor and hands back a plain function pointer, so the test need not be repeated
 * for each stretch. The mode state stays in the StructureResonator between calls, which lets
 * consecutive stretches join up.
 */
#include "ResonatorKernels.h"

#include "VectorKernels.h"

#if (defined (__GNUC__) || defined (__clang__)) && defined (__x86_64__)
 #include <immintrin.h>
 // The target attribute used below belongs to these compilers; it lets a single function use AVX2
 // without building the whole file for it.
 #define VORTALUNE_RESONATOR_AVX2_KERNEL 1
#endif

namespace ResonatorKernels
{
    void stretchBaseline (StructureResonator& modes, const double* in, double* out, int n) noexcept
    {
        modes.processStretch (in, out, n);
    }

   #if VORTALUNE_RESONATOR_AVX2_KERNEL
    namespace
    {
        // Modes 0..3 in one four-lane register, modes 4 and 5 in a two-lane one; the
        // additions and the limit are those of StructureResonator::process().
        __attribute__ ((target ("avx2,fma")))
        void stretchAvx2 (StructureResonator& modes, const double* in, double* out, int n) noexcept
        {
            // The state stays in registers during the loop and returns to modes only after it, so
            // nothing else may use this resonator meanwhile.
            __m256d re03 = _mm256_loadu_pd (modes.re), im03 = _mm256_loadu_pd (modes.im);
            __m128d re45 = _mm_loadu_pd (modes.re + 4), im45 = _mm_loadu_pd (modes.im + 4);
            const __m256d c03 = _mm256_loadu_pd (modes.gCos), s03 = _mm256_loadu_pd (modes.gSin);
            const __m256d inSin03 = _mm256_loadu_pd (modes.inSin), inCos03 = _mm256_loadu_pd (modes.inCos);
            const __m128d c45 = _mm_loadu_pd (modes.gCos + 4), s45 = _mm_loadu_pd (modes.gSin + 4);
            const __m128d inSin45 = _mm_loadu_pd (modes.inSin + 4), inCos45 = _mm_loadu_pd (modes.inCos + 4);
            const __m256d limit = _mm256_set1_pd (16.0);

            for (int k = 0; k < n; ++k)
            {
                const __m256d x = _mm256_set1_pd (in[k]);
                const __m128d x2 = _mm256_castpd256_pd128 (x);

                // Each (re, im) pair is rotated by gCos and gSin, then takes its share of the
                // input. The results go to new variables because the im line still needs the old
                // re.
                __m256d newRe03 = _mm256_add_pd (_mm256_add_pd (_mm256_mul_pd (c03, re03), _mm256_mul_pd (s03, im03)),
                                                 _mm256_mul_pd (x, inSin03));
                __m256d newIm03 = _mm256_add_pd (_mm256_sub_pd (_mm256_mul_pd (c03, im03), _mm256_mul_pd (s03, re03)),
                                                 _mm256_mul_pd (x, inCos03));
                __m128d newRe45 = _mm_add_pd (_mm_add_pd (_mm_mul_pd (c45, re45), _mm_mul_pd (s45, im45)), _mm_mul_pd (x2, inSin45));
                __m128d newIm45 = _mm_add_pd (_mm_sub_pd (_mm_mul_pd (c45, im45), _mm_mul_pd (s45, re45)), _mm_mul_pd (x2, inCos45));

                const __m256d magnitude03 = _mm256_add_pd (_mm256_mul_pd (newRe03, newRe03), _mm256_mul_pd (newIm03, newIm03));
                const __m128d magnitude45 = _mm_add_pd (_mm_mul_pd (newRe45, newRe45), _mm_mul_pd (newIm45, newIm45));
                // The comparison is on the squared magnitude, so samples within the limit need no
                // square root. It is false for NaN, which therefore passes through unscaled.
                const __m256d over03 = _mm256_cmp_pd (magnitude03, limit, _CMP_GT_OQ);
                const __m128d over45 = _mm_cmpgt_pd (magnitude45, _mm256_castpd256_pd128 (limit));

                if ((_mm256_movemask_pd (over03) | _mm_movemask_pd (over45)) != 0)
                {
                    // A mode over the limit is brought back to magnitude 4 with its phase kept: re
                    // 3, im 4 gives 25 > 16, scale 4 / 5 = 0.8, hence 2.4 and 3.2. The blend gives
                    // the other lanes a factor of 1, which also discards the infinite scale of a
                    // mode at zero.
                    const __m256d scale03 = _mm256_div_pd (_mm256_set1_pd (4.0), _mm256_sqrt_pd (magnitude03));
                    const __m256d applied03 = _mm256_blendv_pd (_mm256_set1_pd (1.0), scale03, over03);
                    newRe03 = _mm256_mul_pd (newRe03, applied03);
                    newIm03 = _mm256_mul_pd (newIm03, applied03);

                    const __m128d scale45 = _mm_div_pd (_mm_set1_pd (4.0), _mm_sqrt_pd (magnitude45));
                    const __m128d applied45 = _mm_blendv_pd (_mm_set1_pd (1.0), scale45, over45);
                    newRe45 = _mm_mul_pd (newRe45, applied45);
                    newIm45 = _mm_mul_pd (newIm45, applied45);
                }

                re03 = newRe03;
                im03 = newIm03;
                re45 = newRe45;
                im45 = newIm45;

                // (r0 + r2) + r4 and (r1 + r3) + r5, then their sum: the order of process().
                const __m128d pairs = _mm_add_pd (_mm_add_pd (_mm256_castpd256_pd128 (re03), _mm256_extractf128_pd (re03, 1)), re45);
                out[k] = _mm_cvtsd_f64 (pairs) + _mm_cvtsd_f64 (_mm_unpackhi_pd (pairs, pairs));
            }

            // With n of zero the loop is skipped and the loaded state is written back unchanged.
            _mm256_storeu_pd (modes.re, re03);
            _mm256_storeu_pd (modes.im, im03);
            _mm_storeu_pd (modes.re + 4, re45);
            _mm_storeu_pd (modes.im + 4, im45);
        }
    }
   #endif

    Stretch chooseStretch() noexcept
    {
       #if VORTALUNE_RESONATOR_AVX2_KERNEL
        // Compiling the AVX2 form does not mean the processor can run it; calling it without this
        // test could stop on an illegal instruction.
        if (VectorKernels::hasAvx2AndFma())
            return stretchAvx2;
       #endif

        return stretchBaseline;
    }
}
