#pragma once

/** Weighted sums of sines, the inner loop of the additive cores:
    sum over i < n of sin (arguments[i]) x weights[i] (n at most 18 here).
    The widest form the processor supports is chosen once, off the audio thread. */
namespace SineKernels
{
    using WeightedSum = double (*) (const double* arguments, const double* weights, int n);
    using Sines = void (*) (const double* arguments, double* results, int n);

    /** The kernel for this processor (SSE2, or AVX2 with FMA where present). */
    WeightedSum chooseWeightedSum() noexcept;

    /** results[i] = sin (arguments[i]) for i < n (n at most 20). */
    Sines chooseSines() noexcept;

    /** The portable two-lane kernels. */
    double weightedSumBaseline (const double* arguments, const double* weights, int n) noexcept;
    void sinesBaseline (const double* arguments, double* results, int n) noexcept;
}
