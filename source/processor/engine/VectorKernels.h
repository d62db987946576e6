#pragma once

/** The engine's widest inner loops: weighted sums of sines for the additive
    cores, plain sines, and the four chamber saturators. The widest form the
    processor supports is chosen once, off the audio thread. */
namespace VectorKernels
{
    using WeightedSum = double (*) (const double* arguments, const double* weights, int n);
    using Sines = void (*) (const double* arguments, double* results, int n);
    using Tanh4 = void (*) (double* values);

    /** The kernel for this processor (SSE2, or AVX2 with FMA where present). */
    WeightedSum chooseWeightedSum() noexcept;

    /** results[i] = sin (arguments[i]) for i < n (n at most 20). */
    Sines chooseSines() noexcept;

    /** values[i] = tanh (values[i]) for i < 4. */
    Tanh4 chooseTanh4() noexcept;

    /** The portable two-lane kernels. */
    double weightedSumBaseline (const double* arguments, const double* weights, int n) noexcept;
    void sinesBaseline (const double* arguments, double* results, int n) noexcept;
    void tanh4Baseline (double* values) noexcept;
}
