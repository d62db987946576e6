#pragma once

/** The engine's widest inner loops: the partial sums of the additive cores and
    the four chamber saturators. The widest form the processor supports is
    chosen once, off the audio thread. */
namespace VectorKernels
{
    using Tanh4 = void (*) (double* values);

    /** The band-limited partial sum of the additive cores:
        sum over k = 1..count of sin (index / k + angle k) x w_k, w_k = sin (k pi q) / k,
        with energy = sum of w_k^2. count at most 20. */
    using AdditivePartials = double (*) (double index, double angle, double q, int count, double& energy);

    /** The kernels for this processor (SSE2, or AVX2 with FMA where present). */
    AdditivePartials chooseAdditivePartials() noexcept;

    /** values[i] = tanh (values[i]) for i < 4. */
    Tanh4 chooseTanh4() noexcept;

    /** The portable two-lane kernels. */
    void tanh4Baseline (double* values) noexcept;
    double additivePartialsBaseline (double index, double angle, double q, int count, double& energy) noexcept;
}
