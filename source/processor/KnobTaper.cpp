#include "KnobTaper.h"
#include "ParameterTable.h"

#include <algorithm>
#include <cmath>

namespace
{
    struct FixedCentre
    {
        int row;
        double centre;
    };

    // Rows whose useful range is small get a centre of their own; every other
    // row falls back to the middle of its range and so tapers linearly.
    constexpr FixedCentre fixedCentres[] = {
        { Row::note,             60.0 },
        { Row::detectorDensity,  4.0 },
        { Row::detectorDecay,    6.0 },
        { Row::structureDecay,   1.0 },
        { Row::pressureCutoff,   1000.0 },
        { Row::chamberDecay,     1.0 },
        { Row::aAttack,          100.0 },
        { Row::aDecay,           250.0 },
        { Row::aRelease,         500.0 },
        { Row::bAttack,          100.0 },
        { Row::bDecay,           250.0 },
        { Row::bRelease,         500.0 },
        { Row::lfoRate,          1.0 },
        { Row::randomRate,       1.0 },
        { Row::output,           0.0 },
        { Row::evolutionRate,    1.0 },
        { Row::detectorEnvDecay, 80.0 },
    };

    const FixedCentre* findFixedCentre (int row)
    {
        for (const auto& entry : fixedCentres)
            if (entry.row == row)
                return &entry;

        return nullptr;
    }
}

double taperCentre (int row)
{
    jassert (row >= 0 && row < numParameterRows);
    const auto& info = parameterTable[row];

    if (const auto* fixed = findFixedCentre (row))
        if (fixed->centre > info.minimum && fixed->centre < info.maximum)
            return fixed->centre;

    if (info.geometricCentre)
        return std::sqrt (info.minimum * info.maximum);

    return (info.minimum + info.maximum) / 2.0;
}

double taperFrom0to1 (int row, double proportion)
{
    jassert (row >= 0 && row < numParameterRows);
    const auto x = std::isnan (proportion) ? 0.0 : std::clamp (proportion, 0.0, 1.0);

    // The output level knob is two straight halves: -60..0 dB below the
    // middle, 0..+6 dB above it.
    if (row == Row::output)
        return x <= 0.5 ? 120.0 * x - 60.0 : (x - 0.5) * 12.0;

    const auto& info = parameterTable[row];
    const auto centre = taperCentre (row);
    const auto span = info.maximum - info.minimum;
    const auto skew = std::log (0.5) / std::log ((centre - info.minimum) / span);

    return info.minimum + span * std::pow (x, 1.0 / skew);
}
