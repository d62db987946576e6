#pragma once

/** Weighted sums of sines, the inner loop of the additive cores:
    sum over i < n of sin (arguments[i]) x weights[i] (n at most 18 here).
    The widest form the processor supports is chosen once, off the audio thread. */
namespace SineKernels
{
    using WeightedSum = double (*) (const double* arguments, const double* weights, int n);

    /** The kernel for this processor (SSE2, or AVX2 with FMA where present). */
    WeightedSum chooseWeightedSum() noexcept;

    /** The portable two-lane kernel. */
    double weightedSumBaseline (const double* arguments, const double* weights, int n) noexcept;
}
