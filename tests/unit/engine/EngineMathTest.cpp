/*
 * Checks the fast math functions and the vector kernels against the standard library, each within
 * a small tolerance. A shared helper sweeps a scalar function over a range and returns its largest
 * error, while the vector forms are compared value by value on small arrays. The kernel tests run
 * both the variant picked by the chooser and the baseline, over a range of counts, so full groups
 * and leftover elements are covered. NaN, infinity and saturation are checked separately, because
 * a sweep over finite inputs does not reach them.
 */
#include "engine/EngineMath.h"
#include "engine/VectorKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    // Sweeps evenly from one end to the other, both included, and keeps the largest error.
    // Relative error divides by the reference, so it suits only functions that do not reach zero
    // in the range.
    template <typename Fast, typename Exact>
    double worstError (Fast fast, Exact exact, double from, double to, bool relative)
    {
        double worst = 0.0;
        // The odd count puts a sample exactly in the middle: over -200 to 200 the spacing is 0.002
        // and i = 100000 gives x = 0.
        const int steps = 200001;

        for (int i = 0; i < steps; ++i)
        {
            const double x = from + (to - from) * i / (steps - 1);
            const double reference = exact (x);
            const double error = std::abs (fast (x) - reference) / (relative ? std::abs (reference) : 1.0);
            worst = std::max (worst, error);
        }

        return worst;
    }
}

TEST (EngineMath, FastFunctionsMatchTheLibrary)
{
    EXPECT_LT (worstError (EngineMath::fastSin, [] (double x) { return std::sin (x); }, -200.0, 200.0, false), 1e-13);
    EXPECT_LT (worstError (EngineMath::fastCos, [] (double x) { return std::cos (x); }, -50.0, 50.0, false), 1e-13);
    // Relative, because exp spans hundreds of decades here and an absolute bound would be
    // meaningless at either end.
    EXPECT_LT (worstError (EngineMath::fastExp, [] (double x) { return std::exp (x); }, -700.0, 700.0, true), 1e-14);
    EXPECT_LT (worstError (EngineMath::fastTanh, [] (double x) { return std::tanh (x); }, -30.0, 30.0, false), 1e-14);

    EXPECT_TRUE (std::isnan (EngineMath::fastTanh (std::nan (""))));
    EXPECT_EQ (EngineMath::fastTanh (1.0e300), 1.0);
    EXPECT_EQ (EngineMath::fastTanh (-std::numeric_limits<double>::infinity()), -1.0);
}

TEST (EngineMath, VectorFormsMatchTheScalarOnes)
{
    double values[4] = { -3.0, -0.25, 0.5, 12.0 };
    double saturated[4] = { -3.0, -0.25, 0.5, 12.0 };
    // Works in place, so the inputs stay in a second array to compute the expected values from.
    EngineMath::fastTanh4 (saturated);

    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (saturated[i], std::tanh (values[i]), 1e-14);

    double a, b;
    EngineMath::fastSinPair (1.0, 100.0, a, b);
    EXPECT_NEAR (a, std::sin (1.0), 1e-14);
    EXPECT_NEAR (b, std::sin (100.0), 1e-13);

    EngineMath::fastTanhPair (std::nan (""), 0.3, a, b);
    EXPECT_TRUE (std::isnan (a));
    EXPECT_NEAR (b, std::tanh (0.3), 1e-15);
}

TEST (EngineMath, SaturatorKernelsMatchTheLibraryForEveryCount)
{
    // Counts past a multiple of four run the kernels' tails.
    for (VectorKernels::TanhInPlace saturate : { VectorKernels::chooseTanhInPlace(),
                                                 VectorKernels::TanhInPlace (VectorKernels::tanhInPlaceBaseline) })
    {
        for (int count = 0; count <= 9; ++count)
        {
            // From the nearly linear part of tanh to deep saturation: at scale 40 the last value
            // is -40 * 1.9 = -76.
            for (double scale : { 0.01, 0.7, 3.0, 40.0 })
            {
                double values[10], original[10];

                for (int i = 0; i < 10; ++i)
                    values[i] = original[i] = scale * (i % 3 == 0 ? -1.0 : 0.45) * (1.0 + 0.1 * i);

                saturate (values, count);

                // Elements from count onwards must keep their original value. With count at most 9
                // of 10 there is at least one such element, which catches a tail that writes too
                // far.
                for (int i = 0; i < 10; ++i)
                    EXPECT_NEAR (values[i], i < count ? std::tanh (original[i]) : original[i], 1e-14)
                        << "count " << count << ", value " << i << ", scale " << scale;
            }
        }

        // Five values put one NaN in the first group of four and one in the tail. The zero between
        // them must not be contaminated by its neighbour.
        double withNan[5] = { std::nan (""), 1.0, -1.0, 0.0, std::nan ("") };
        saturate (withNan, 5);
        EXPECT_TRUE (std::isnan (withNan[0]));
        EXPECT_EQ (withNan[3], 0.0);
        EXPECT_TRUE (std::isnan (withNan[4]));
    }
}

TEST (EngineMath, PartialSumKernelsAgreeWithTheLibraryForEveryCount)
{
    const auto widest = VectorKernels::chooseAdditivePartials();

    for (int count = 0; count <= 18; ++count)
    {
        for (const auto& c : { std::pair<double, double> { 0.0, 0.3 }, { 2.7, 5.9 }, { -4.0, 1.1 } })
        {
            const double index = c.first, angle = c.second, q = 0.17;
            double expectedSum = 0.0, expectedEnergy = 0.0;

            for (int k = 1; k <= count; ++k)
            {
                // Weight of partial k; the kernel returns the weighted sine sum and hands back the
                // sum of squared weights as the energy.
                const double w = std::sin (k * 3.141592653589793 * q) / k;
                expectedSum += std::sin (index / k + angle * k) * w;
                expectedEnergy += w * w;
            }

            for (VectorKernels::AdditivePartials kernel : { widest, VectorKernels::AdditivePartials (VectorKernels::additivePartialsBaseline) })
            {
                // Starts at an impossible energy, so a kernel that leaves it unwritten fails, also
                // for count 0, where both results must be 0.
                double energy = -1.0;
                EXPECT_NEAR (kernel (index, angle, q, count, energy), expectedSum, 1e-13) << count;
                EXPECT_NEAR (energy, expectedEnergy, 1e-13) << count;
            }
        }
    }
}
