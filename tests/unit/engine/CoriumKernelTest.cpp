// The CORIUM sine kernels (the widest this processor runs and the portable one)
// against the library functions, for every partial count the core uses.

#include "engine/VectorKernels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr double twoPi = 6.283185307179586;
    constexpr double tolerance = 1e-13;   // the engine's fast sine, and sums of them

    // Phases p0 to p2 are in turns, so the test multiplies them by twoPi. q shapes the partial
    // weights, indexScale times the sine of p1 gives the modulation index, and upperScale sets how
    // far the sine of p2 shifts the upper sine.
    struct PhaseCase
    {
        double p0, p1, p2, q, indexScale, upperScale;
    };

    // The third case sits next to the phase wrap: p1 - p0 is -0.997 and p2 - 2 p0 is -1.498, so
    // the kernels also meet arguments more than a whole turn below zero.
    const PhaseCase phaseCases[] = {
        { 0.0, 0.0, 0.0, 0.075, 0.0, 0.0 },
        { 0.13, 0.71, 0.998, 0.17, 2.9, 0.6 },
        { 0.999, 0.002, 0.5, 0.195, -5.4, 1.1 },
        { 0.42, 0.87, 0.31, 0.12, 5.4, -0.3 },
    };
}

TEST (CoriumKernel, EverySineAndThePartialSumMatchTheLibraryForEveryCount)
{
    const auto widest = VectorKernels::chooseCoriumStep();

    for (const auto& p : phaseCases)
    {
        for (int count = 0; count <= 18; ++count)
        {
            const double sin1 = std::sin (twoPi * p.p1), sin2 = std::sin (twoPi * p.p2);
            const double index = p.indexScale * sin1;
            const double a0 = twoPi * p.p0;
            double expectedSum = 0.0, expectedEnergy = 0.0;

            for (int k = 1; k <= count; ++k)
            {
                // With q = 0.17 the first two weights are about 0.509 and 0.438, which makes the
                // energy after two partials about 0.451.
                const double w = std::sin (k * 3.141592653589793 * p.q) / k;
                expectedSum += std::sin (index / k + a0 * k) * w;
                expectedEnergy += w * w;
            }

            // The explicit conversion gives both list entries the same function pointer type.
            // Where the portable kernel is also the widest, it simply runs twice.
            for (VectorKernels::CoriumStep kernel : { widest, VectorKernels::CoriumStep (VectorKernels::coriumStepBaseline) })
            {
                VectorKernels::CoriumSines s;
                s.p0 = p.p0;
                s.p1 = p.p1;
                s.p2 = p.p2;
                s.q = p.q;
                s.indexScale = p.indexScale;
                s.upperScale = p.upperScale;
                s.count = count;
                // Energy is a sum of squares and can't be negative, so -1 exposes a kernel that
                // leaves the results unwritten, even at count 0, where both must become 0.
                s.sum = s.energy = -1.0;
                kernel (s);

                SCOPED_TRACE (testing::Message() << "count " << count << ", p0 " << p.p0
                                                 << (kernel == widest ? ", widest" : ", portable"));
                EXPECT_NEAR (s.sin1, sin1, tolerance);
                EXPECT_NEAR (s.sin2, sin2, tolerance);
                EXPECT_NEAR (s.sum10, std::sin (twoPi * (p.p1 + p.p0)), tolerance);
                EXPECT_NEAR (s.sum21, std::sin (twoPi * (p.p2 + p.p1)), tolerance);
                EXPECT_NEAR (s.difference10, std::sin (twoPi * (p.p1 - p.p0)), tolerance);
                EXPECT_NEAR (s.difference20, std::sin (twoPi * (p.p2 - 2.0 * p.p0)), tolerance);
                EXPECT_NEAR (s.index, index, tolerance);
                EXPECT_NEAR (s.upper, std::sin (twoPi * p.p1 + p.upperScale * sin2), tolerance);
                // This is also the sine of the first partial, before its weight.
                EXPECT_NEAR (s.lower, std::sin (a0 + index), tolerance);
                EXPECT_NEAR (s.sum, expectedSum, tolerance);
                EXPECT_NEAR (s.energy, expectedEnergy, tolerance);
            }
        }
    }
}

TEST (CoriumKernel, ANonFiniteIndexReachesThePartialSum)
{
    for (VectorKernels::CoriumStep kernel : { VectorKernels::chooseCoriumStep(), VectorKernels::CoriumStep (VectorKernels::coriumStepBaseline) })
    {
        VectorKernels::CoriumSines s;
        s.p1 = 0.25;
        s.q = 0.1;
        s.indexScale = std::nan ("");
        s.count = 18;
        // The NaN passes through the index into the lower sine and every partial. The energy
        // depends only on q and count, so it must stay a number.
        kernel (s);
        EXPECT_TRUE (std::isnan (s.sum));
        EXPECT_TRUE (std::isnan (s.lower));
        EXPECT_FALSE (std::isnan (s.energy));
    }
}
