#pragma once

/** The engine's widest inner loops: the partial sums of the additive cores and
    the four chamber saturators. The widest form the processor supports is
    chosen once, off the audio thread. */
namespace VectorKernels
{
    using Tanh4 = void (*) (double* values);

    /** The four chamber lines as the engine keeps them (every array has four entries). */
    struct ChamberState
    {
        double* const* lineData;
        const int* lineLength;
        int* readIndex;
        int* writeIndex;
        const double* readNear;
        const double* readFar;
        double* dampedRead;
        double* tap;
        const double* gain;
    };

    /** One sample of the four lines: each read (interpolated, damped into dampedRead and tap),
        the Householder feedback ((0.5 sum - tap) x gain + 0.3 input, saturated by tanh) written
        back, both indices advanced. Returns the sum of the taps. */
    using ChamberStep = double (*) (ChamberState& chamber, double dampCoefficient, double input);

    /** The band-limited partial sum of the additive cores:
        sum over k = 1..count of sin (index / k + angle k) x w_k, w_k = sin (k pi q) / k,
        with energy = sum of w_k^2. count at most 20. */
    using AdditivePartials = double (*) (double index, double angle, double q, int count, double& energy);

    /** The kernels for this processor (SSE2, or AVX2 with FMA where present). */
    AdditivePartials chooseAdditivePartials() noexcept;

    /** sines[i] = sin (2 pi phase i), cosines[i] = cos (2 pi phase i) for i < 3 (both arrays hold four). */
    using PhaseSines = void (*) (double p0, double p1, double p2, double* sines, double* cosines);

    ChamberStep chooseChamberStep() noexcept;
    PhaseSines choosePhaseSines() noexcept;

    /** values[i] = tanh (values[i]) for i < 4. */
    Tanh4 chooseTanh4() noexcept;

    /** The portable two-lane kernels. */
    void tanh4Baseline (double* values) noexcept;
    double chamberStepBaseline (ChamberState& chamber, double dampCoefficient, double input) noexcept;
    void phaseSinesBaseline (double p0, double p1, double p2, double* sines, double* cosines) noexcept;
    double additivePartialsBaseline (double index, double angle, double q, int count, double& energy) noexcept;
}
