/*
 * Pins the mapping from a knob's proportion, 0 to 1, to a parameter's value. Fixed points and a
 * list of centres hold chosen rows to known numbers; loops over parameterTable then check the
 * ends, the midpoint, steady growth, clamping and agreement with the framework's skewed range. A
 * row number is the index into parameterTable that both taper functions take, and the failure
 * messages print that row's id.
 */
#include "KnobTaper.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // One sample of the curve: taperFrom0to1 (row, proportion) must land within tolerance of
    // expected. The tolerance is wide where expected is a rounded figure, as with 985.9 and 0.05,
    // and tight where it is exact.
    struct TaperPoint
    {
        int row;
        double proportion;
        double expected;
        double tolerance;
    };

    // The curved rows follow minimum + span * p^k, with k such that 0.5 gives the centre.
    // evolutionRate runs from 0 to 8 with centre 1, so k is 3 and 0.75 gives 8 * 0.421875 = 3.375.
    // At 0.25 the centre's share of the span is squared: note gives 24 + 60 * 0.6 * 0.6 = 45.6.
    const TaperPoint taperPoints[] = {
        { Row::aAttack, 0.0, 0.0, 1e-9 },
        { Row::aAttack, 0.25, 2.0, 1e-9 },
        { Row::aAttack, 0.5, 100.0, 1e-9 },
        { Row::aAttack, 0.75, 985.9, 0.05 },
        { Row::aAttack, 1.0, 5000.0, 1e-9 },

        { Row::note, 0.0, 24.0, 1e-9 },
        { Row::note, 0.25, 45.6, 1e-9 },
        { Row::note, 0.5, 60.0, 1e-9 },
        { Row::note, 0.75, 72.54, 0.005 },
        { Row::note, 1.0, 84.0, 1e-9 },
        { Row::note, 64.0 / 127.0, 60.21, 0.005 },

        { Row::pressureCutoff, 0.0, 20.0, 1e-9 },
        { Row::pressureCutoff, 0.25, 68.07, 0.005 },
        { Row::pressureCutoff, 0.5, 1000.0, 1e-9 },
        { Row::pressureCutoff, 0.75, 5736.9, 0.05 },
        { Row::pressureCutoff, 1.0, 20000.0, 1e-9 },

        { Row::evolutionRate, 0.0, 0.0, 1e-12 },
        { Row::evolutionRate, 0.25, 0.125, 1e-12 },
        { Row::evolutionRate, 0.5, 1.0, 1e-12 },
        { Row::evolutionRate, 0.75, 3.375, 1e-12 },
        { Row::evolutionRate, 1.0, 8.0, 1e-12 },

        // The output level is two straight halves around 0 dB; out-of-range
        // proportions are clamped first.
        { Row::output, 0.0, -60.0, 1e-12 },
        { Row::output, 0.25, -30.0, 1e-12 },
        { Row::output, 0.5, 0.0, 1e-12 },
        { Row::output, 0.75, 3.0, 1e-12 },
        { Row::output, 1.0, 6.0, 1e-12 },
        { Row::output, -1.0, -60.0, 1e-12 },
        { Row::output, 2.0, 6.0, 1e-12 },

        // No centre of its own: linear.
        { Row::corelevel, 0.3, 30.0, 1e-9 },
        { Row::corelevel, 0.75, 75.0, 1e-9 },
        { Row::coreTune, 0.25, -12.0, 1e-9 },
    };
}

TEST (KnobTaper, KnownRowsLandOnTheirValues)
{
    for (const auto& point : taperPoints)
        EXPECT_NEAR (taperFrom0to1 (point.row, point.proportion), point.expected, point.tolerance)
            << parameterTable[point.row].id << " at " << point.proportion;
}

TEST (KnobTaper, CentresFollowTheFixedTableOrFallBackToTheMidpoint)
{
    // Output shows a centre that is not the midpoint: halfway from -60 to 6 would be -27, not 0.
    // For corelevel, 50 is simply the middle of 0 to 100.
    const std::pair<int, double> centres[] = {
        { Row::output, 0.0 }, { Row::corelevel, 50.0 }, { Row::pressureCutoff, 1000.0 },
        { Row::note, 60.0 }, { Row::detectorDensity, 4.0 }, { Row::detectorDecay, 6.0 },
        { Row::structureDecay, 1.0 }, { Row::chamberDecay, 1.0 }, { Row::aAttack, 100.0 },
        { Row::aDecay, 250.0 }, { Row::aRelease, 500.0 }, { Row::bAttack, 100.0 },
        { Row::bDecay, 250.0 }, { Row::bRelease, 500.0 }, { Row::lfoRate, 1.0 },
        { Row::randomRate, 1.0 }, { Row::evolutionRate, 1.0 }, { Row::detectorEnvDecay, 80.0 },
        { Row::coreTune, 0.0 }, { Row::structureTune, 0.0 }, { Row::archiveLevel, 50.0 },
    };

    for (const auto& [row, centre] : centres)
        EXPECT_DOUBLE_EQ (taperCentre (row), centre) << parameterTable[row].id;
}

TEST (KnobTaper, EveryRowSpansItsRangeThroughItsCentre)
{
    for (int row = 0; row < numParameterRows; ++row)
    {
        const auto& info = parameterTable[row];
        const auto centre = taperCentre (row);

        // Strictly inside, because a skew is worked out from the logarithm of the centre's share
        // of the range, which gives nothing usable at either end.
        EXPECT_GT (centre, info.minimum) << info.id;
        EXPECT_LT (centre, info.maximum) << info.id;
        EXPECT_NEAR (taperFrom0to1 (row, 0.0), info.minimum, 1e-9) << info.id;
        EXPECT_NEAR (taperFrom0to1 (row, 0.5), centre, 1e-9) << info.id;
        EXPECT_NEAR (taperFrom0to1 (row, 1.0), info.maximum, 1e-9) << info.id;

        double previous = taperFrom0to1 (row, 0.0);

        for (int i = 1; i <= 100; ++i)
        {
            const auto value = taperFrom0to1 (row, i / 100.0);
            // Strict growth rules out flat stretches as well as steps back, so each of the 101
            // sampled positions has a value of its own.
            EXPECT_GT (value, previous) << info.id << " at " << i;
            previous = value;
        }
    }
}

TEST (KnobTaper, MatchesTheFrameworkRangeSkewedForTheSameCentre)
{
    // The editor's knobs use the framework's range with this centre, so a knob
    // position and a controller value must agree (the piecewise output row aside).
    for (int row = 0; row < numParameterRows; ++row)
    {
        // A single skew cannot make two straight halves. With its centre at 0 dB the skewed range
        // would give about -5.5 at 0.25, where the output row gives -30.
        if (row == Row::output)
            continue;

        const auto& info = parameterTable[row];
        juce::NormalisableRange<double> range (info.minimum, info.maximum);
        range.setSkewForCentre (taperCentre (row));

        // The ends and the midpoint are left to the test above; these positions check the curve
        // between them. The tolerance grows with the span, so a row from 0 to 5000 is allowed
        // 0.000005.
        for (double x : { 0.1, 0.25, 0.4, 0.6, 0.75, 0.9 })
            EXPECT_NEAR (taperFrom0to1 (row, x), range.convertFrom0to1 (x), 1e-9 * (info.maximum - info.minimum))
                << info.id << " at " << x;
    }
}

TEST (KnobTaper, ProportionOutsideTheTravelIsClamped)
{
    for (int row = 0; row < numParameterRows; ++row)
    {
        EXPECT_DOUBLE_EQ (taperFrom0to1 (row, -0.5), taperFrom0to1 (row, 0.0)) << parameterTable[row].id;
        EXPECT_DOUBLE_EQ (taperFrom0to1 (row, 1.5), taperFrom0to1 (row, 1.0)) << parameterTable[row].id;
        // Comparisons with NaN are false, so a plain clamp can let it through; the result must
        // still be a finite number.
        EXPECT_TRUE (std::isfinite (taperFrom0to1 (row, std::nan (""))));
    }
}
