#pragma once

/** The engine's widest inner loops: the partial sums of the additive cores, the
    sines of the CORIUM core, the chamber step and the saturators over arrays. The
    widest form the processor supports is chosen once, off the audio thread. */
namespace VectorKernels
{
    using TanhInPlace = void (*) (double* values, int count);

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

    /** Whether this processor runs the AVX2 kernels (AVX2 with FMA). */
    bool hasAvx2AndFma() noexcept;

    /** The kernels for this processor (SSE2, or AVX2 with FMA where present). */
    AdditivePartials chooseAdditivePartials() noexcept;

    /** sines[i] = sin (2 pi phase i), cosines[i] = cos (2 pi phase i) for i < 3 (both arrays hold four). */
    using PhaseSines = void (*) (double p0, double p1, double p2, double* sines, double* cosines);

    /** Every sine of one CORIUM sample, taken at its advanced phases (each 0..1). */
    struct CoriumSines
    {
        // Inputs.
        double p0 = 0.0, p1 = 0.0, p2 = 0.0;
        double q = 0.0;             // the partial weights are sin (k pi q) / k
        double indexScale = 0.0;    // index = indexScale x sin 2 pi p1
        double upperScale = 0.0;    // upper = sin (2 pi p1 + upperScale x sin 2 pi p2)
        int count = 0;              // partials, 0..18

        // Outputs.
        double sin1 = 0.0, sin2 = 0.0;              // sin 2 pi p1, sin 2 pi p2
        double sum10 = 0.0, sum21 = 0.0;            // sin 2 pi (p1 + p0), sin 2 pi (p2 + p1)
        double difference10 = 0.0, difference20 = 0.0;   // sin 2 pi (p1 - p0), sin 2 pi (p2 - 2 p0)
        double index = 0.0;
        double upper = 0.0, lower = 0.0;            // lower = sin (2 pi p0 + index)
        double sum = 0.0, energy = 0.0;             // the partial sum (as AdditivePartials with angle 2 pi p0), 0 for no partials
    };

    using CoriumStep = void (*) (CoriumSines& sines);

    ChamberStep chooseChamberStep() noexcept;
    CoriumStep chooseCoriumStep() noexcept;
    PhaseSines choosePhaseSines() noexcept;

    /** values[i] = tanh (values[i]) for i < count. */
    TanhInPlace chooseTanhInPlace() noexcept;

    /** The portable two-lane kernels. */
    void tanhInPlaceBaseline (double* values, int count) noexcept;
    double chamberStepBaseline (ChamberState& chamber, double dampCoefficient, double input) noexcept;
    void phaseSinesBaseline (double p0, double p1, double p2, double* sines, double* cosines) noexcept;
    double additivePartialsBaseline (double index, double angle, double q, int count, double& energy) noexcept;
    void coriumStepBaseline (CoriumSines& sines) noexcept;
}
