// The engine's modulation matrix: route smoothing, the per-row parameter laws
// and every coefficient that only changes at control rate.

#include "SoundEngine.h"

#include "EngineMath.h"

#include <algorithm>
#include <cmath>

using EngineMath::clamp;

namespace
{
    // Index into eventSourcesOf for a target that is triggered by events, or -1 for the others.
    int eventTargetSlot (int target) noexcept
    {
        switch (target)
        {
            case ModTarget::excite:      return 0;
            case ModTarget::sh:          return 1;
            case ModTarget::archiveplay: return 2;
            case ModTarget::archivestop: return 3;
            default:                     return -1;
        }
    }

    // A row added here also needs its own case in decayOffset() and decayLogRange(), whose
    // defaults carry the values of detectorEnvDecay.
    constexpr bool isDecayRow (int row) noexcept
    {
        return row == Row::detectorDecay || row == Row::structureDecay
            || row == Row::chamberDecay || row == Row::detectorEnvDecay;
    }

    // For these rows a setting of exactly zero means off, and modulation cannot raise them from
    // there.
    constexpr bool isZeroGatedRow (int row) noexcept
    {
        return row == Row::corelevel || row == Row::detectorDensity || row == Row::lfoRate
            || row == Row::randomRate || row == Row::evolutionRate;
    }

    // Constants of the laws (the table is constant-initialised, so these are ready before any engine runs).
    const double cutoffLogRange = std::log (parameterTable[Row::pressureCutoff].maximum
                                            / parameterTable[Row::pressureCutoff].minimum);
    // The order matches the cases of decayLogRange(), and each divisor has to equal the row's
    // offset in decayOffset(); otherwise full modulation would miss the maximum.
    const double decayLogRanges[4] = {
        std::log1p (parameterTable[Row::detectorDecay].maximum / 1.0),
        std::log1p (parameterTable[Row::structureDecay].maximum / 0.01),
        std::log1p (parameterTable[Row::chamberDecay].maximum / 0.02),
        std::log1p (parameterTable[Row::detectorEnvDecay].maximum / 5.0)
    };

    /** log1p (max / o) of a decay row. */
    double decayLogRange (int row) noexcept
    {
        switch (row)
        {
            case Row::detectorDecay:    return decayLogRanges[0];
            case Row::structureDecay:   return decayLogRanges[1];
            case Row::chamberDecay:     return decayLogRanges[2];
            default:                    return decayLogRanges[3];
        }
    }

    /** The route rules by table, as the tick asks them for every route. */
    struct RouteTables
    {
        static constexpr int sources = numModSources, targets = numModTargets;
        bool continuous[sources][targets] {};
        int row[targets] {};

        // The compatibility rules are asked once per pair here, leaving the tick a plain array
        // lookup.
        RouteTables()
        {
            for (int target = 0; target < targets; ++target)
            {
                row[target] = modTargetRow (target);

                for (int source = 0; source < sources; ++source)
                    continuous[source][target] = isRouteCompatible (source, target) && ! isEventTarget (target);
            }
        }

        /** Whether a route carries a continuous modulation (compatible, into a target that is not an event target). */
        bool isContinuous (int source, int target) const noexcept
        {
            // The range tests come first, so an out-of-range source or target gives false instead
            // of reading outside the table.
            return source >= 0 && source < sources && target >= 0 && target < targets && continuous[source][target];
        }
    };

    const RouteTables routeTables;

    // How a modulation sum u acts on a row: linear adds u times the range, the octave laws
    // multiply by 2 to the power 6u or 3u, cutoff multiplies by (maximum / minimum) to the power
    // u, and decay works on a logarithm shifted by an offset so that zero stays reachable.
    enum class Law : unsigned char { linear, sixOctaves, threeOctaves, cutoff, decay };

    /** The law, zero gate and decay flag of every row. */
    struct RowLaws
    {
        Law law[numParameterRows] {};
        bool zeroGated[numParameterRows] {};
        bool decay[numParameterRows] {};

        constexpr RowLaws()
        {
            for (int k = 0; k < numParameterRows; ++k)
            {
                zeroGated[k] = isZeroGatedRow (k);
                decay[k] = isDecayRow (k);
                law[k] = (k == Row::detectorDensity || k == Row::lfoRate || k == Row::randomRate) ? Law::sixOctaves
                       : k == Row::evolutionRate ? Law::threeOctaves
                       : k == Row::pressureCutoff ? Law::cutoff
                       : decay[k] ? Law::decay
                       : Law::linear;
            }
        }
    };

    constexpr RowLaws rowLaws;

    constexpr double ln2 = 0.6931471805599453;

    /** Offset o of the logarithmic decay-row law. */
    double decayOffset (int row) noexcept
    {
        switch (row)
        {
            case Row::detectorDecay:    return 1.0;
            case Row::structureDecay:   return 0.01;
            case Row::chamberDecay:     return 0.02;
            default:                    return 5.0;
        }
    }
}

// Condenses the patch into bit masks and flags. They depend on the routes and on structureNormal,
// so they are stale after a change to either until this runs again.
void SoundEngine::updateRouteQueries() noexcept
{
    bool anyExcite = false, trigExcite = false;

    for (auto& mask : eventSourcesOf)
        mask = 0;

    for (const auto& r : routes)
    {
        if (! r.enabled || ! isRouteCompatible (r.source, r.target))
            continue;

        const int slot = eventTargetSlot (r.target);

        if (slot >= 0)
            eventSourcesOf[slot] |= 1u << r.source;

        if (r.target == ModTarget::excite)
        {
            anyExcite = true;
            trigExcite = trigExcite || r.source == ModSource::trig;
        }
    }

    // The EXCITE input is normalled to the detector until something is patched into it.
    feedsStructure = structureNormal ? (! anyExcite || trigExcite) : trigExcite;
    exciteRouted = anyExcite;   // every compatible route into EXCITE has an event source
}

// Runs in a fixed order: route depths are smoothed and summed per row, the sums are turned into
// modulated row values, and the filter, resonator and chamber coefficients are derived from those.
// Later parts read modulated[], so a new coefficient belongs after the law loop.
void SoundEngine::modulationTick()
{
    const double R = internalRate;
    const double sr = sampleRate;
    const bool fast = ! referenceMath;

    // Rotating oscillators re-synchronise from their phases once per tick.
    coreRotor.valid = fmRotor.valid = humRotor.valid = false;

    double sums[numParameterRows] {};
    double waveSum = 0.0;

    effectiveWave = wave;

    for (int i = 0; i < numRoutes; ++i)
    {
        const auto& r = routes[i];
        auto& a = activeRoutes[i];
        double v = 0.0;
        bool changed = false;

        if (a.source == r.source && a.target == r.target)
        {
            // A disabled route, one that is not continuous or one with a non-finite depth aims at
            // zero and fades out. Otherwise the depth in percent becomes -1 to 1.
            if (r.enabled && routeTables.isContinuous (r.source, r.target) && std::isfinite (r.depth))
                v = clamp (r.depth, -100.0, 100.0) / 100.0;
        }
        else
        {
            changed = true;   // re-patched: the old connection fades out first
        }

        a.smoothedDepth += (v - a.smoothedDepth) * routeCoefficient;

        // The smoothing alone only creeps towards its target; snapping lets a faded route reach
        // the exact zero that is tested below.
        if (std::abs (v - a.smoothedDepth) < 1.0e-8)
            a.smoothedDepth = v;

        // The new connection is taken over once the old one is practically silent. It starts at
        // depth zero and fades in from the next tick on.
        if (changed && std::abs (a.smoothedDepth) < 1.0e-5)
        {
            a.source = r.source;
            a.target = r.target;
            a.depth = r.depth;
            a.enabled = r.enabled;
            a.smoothedDepth = 0.0;
        }

        // From here on the active route counts, not the requested one, so a connection being
        // replaced still modulates while it fades.
        if (a.smoothedDepth == 0.0 || ! routeTables.isContinuous (a.source, a.target))
            continue;

        // The peak keeps an event envelope that rose and fell between two ticks from being missed.
        const double x = a.source == ModSource::eventenv ? std::max (sources[ModSource::eventenv], eventEnvPeak)
                                                         : sources[a.source];

        const int row = routeTables.row[a.target];   // a continuous route's target is within the table

        if (a.target == ModTarget::wave)
            waveSum += x * a.smoothedDepth;
        else if (row >= 0)
            sums[row] += x * a.smoothedDepth;
    }

    // Cleared only after the loop, because several routes may read the same peak.
    eventEnvPeak = 0.0;

    // The laws; the fast path takes the engine's exponential where the reference calls the library.
    for (int k = 0; k < numParameterRows; ++k)
    {
        const auto& info = parameterTable[k];
        // The test looks at the set value, not the smoothed one, so a gated row switches off at
        // once instead of gliding down.
        const bool atZero = params[k] == 0.0;

        if (atZero && rowLaws.zeroGated[k])
        {
            modulated[k] = 0.0;
            continue;
        }

        const double base = clamp ((atZero && rowLaws.decay[k]) ? 0.0 : smoothed[k], info.minimum, info.maximum);
        const double m = sums[k];

        // Unmodulated rows take their base unchanged, without rounding from a logarithm and back;
        // a non-finite sum is treated as no modulation.
        if (m == 0.0 || ! std::isfinite (m))
        {
            modulated[k] = base;
            continue;
        }

        const double u = clamp (m, -16.0, 16.0);
        double result;

        switch (rowLaws.law[k])
        {
            case Law::sixOctaves:
                // A rate of 2 with u = 0.5 rises three octaves to 16, before the clamp to the
                // row's range.
                result = base * (fast ? EngineMath::fastExp (6.0 * u * ln2) : std::exp2 (6.0 * u));
                break;

            case Law::threeOctaves:
                result = base * (fast ? EngineMath::fastExp (3.0 * u * ln2) : std::exp2 (3.0 * u));
                break;

            case Law::cutoff:
                // At u = 1 the factor is maximum / minimum, so one full modulation carries the
                // lowest cutoff to the highest.
                result = base * (fast ? EngineMath::fastExp (cutoffLogRange * u) : std::exp (cutoffLogRange * u));
                break;

            case Law::decay:
            {
                // The result is (base + o) times exp (range x u), minus o. With base 0 and u = 1
                // that is o x (1 + maximum / o) - o, exactly the maximum; with u = 0 it is the
                // base.
                const double o = decayOffset (k);
                auto& logBase = decayLogBase[k];   // the row's base moves only with its smoothing

                if (referenceMath || logBase.key != base)
                {
                    logBase.value = std::log1p (base / o);
                    logBase.key = base;
                }

                const double exponent = logBase.value + decayLogRange (k) * u;
                result = o * (fast ? EngineMath::fastExp (exponent) - 1.0 : std::expm1 (exponent));
                break;
            }

            case Law::linear:
            default:
                result = base + (info.maximum - info.minimum) * u;
                break;
        }

        modulated[k] = clamp (result, info.minimum, info.maximum);
    }

    for (int k = 0; k < numParameterRows; ++k)
        scaled[k] = modulated[k] / 100.0;

    // The wave position runs from 0 to 2, so a full modulation of 1 covers the whole way.
    waveOffset = 2.0 * waveSum;
    effectiveWave = clamp (wave + waveOffset, 0.0, 2.0);

    // Each coefficient is recomputed only when its input has changed.
    auto memoised = [this] (Memo& memo, double key, auto&& compute)
    {
        // Keys are compared exactly and hold only the control value. R and sr are captured without
        // being part of the key, so a stored result belongs to the rates it was computed at.
        if (referenceMath || memo.key != key)
        {
            memo.value = compute (key);
            memo.key = key;
        }

        return memo.value;
    };

    // A played note takes precedence; a negative one falls back to the smoothed NOTE row.
    const double noteNumber = note >= 0 ? (double) note : smoothed[Row::note];
    baseFrequency = memoised (baseFrequencyMemo, noteNumber - 69.0 + smoothed[Row::coreTune],
                              [] (double semitones) { return clamp (440.0 * std::exp2 (semitones / 12.0), 15.0, 3000.0); });

    // The one-pole coefficient 1 - exp (-2 pi fc / R). The cutoff is limited against the output
    // rate although the filter steps at the internal one.
    cutoffCoefficient = memoised (cutoffMemo, modulated[Row::pressureCutoff], [R, sr] (double cutoff)
    {
        return 1.0 - std::exp (-EngineMath::twoPi * std::max (std::min (cutoff, 0.42 * sr), 20.0) / R);
    });

    const double g = modulated[Row::instability] / 100.0;
    // Instability slows this filter: the exponent at 96000 Hz falls from 0.0024 at 0 to 0.0004 at
    // 1.
    pressureCoefficient = memoised (pressureMemo, g, [R] (double instability)
    {
        return 1.0 - std::exp (-(0.0004 + 0.002 * (1.0 - instability)) * 96000.0 / R);
    });

    // The power keeps the damping per second equal at other rates. Damping 50 retains 0.68 per
    // sample at 96000 Hz and 0.68 squared, about 0.46, at 48000 Hz.
    chamberDampCoefficient = memoised (chamberDampMemo, modulated[Row::chamberDamp], [R] (double damping)
    {
        return 1.0 - std::pow (0.4 + 0.56 * (damping / 100.0), 96000.0 / R);
    });

    // Structure resonator modes.
    const bool fracture = detectorType == 1;
    const double structureFrequency = memoised (structureFrequencyMemo, noteNumber - 69.0 + modulated[Row::structureTune],
                                                [] (double semitones) { return clamp (440.0 * std::exp2 (semitones / 12.0), 20.0, 4000.0); });
    const double mt = modulated[Row::structureMaterial] / 100.0;
    // Material stretches the upper modes away from the fundamental; the sixth moves from 5.4 to
    // 8.0 times its frequency.
    const double ratios[6] = { 1.0, 1.414 + 0.19 * mt, 2.03 + 0.66 * mt, 2.71 + 1.3 * mt, 3.97 + 1.9 * mt, 5.4 + 2.6 * mt };
    const double h = fracture ? 1.0 - 0.35 * material.shock : 1.0;
    const double b = modulated[Row::fractureBrittle] / 100.0;

    // The mode coefficients only change with their inputs. The follower and the drift, which
    // move at every tick, enter only through their products with the instability.
    const double instabilityFollower = g * follower, instabilityDrift = g * driftNoise;
    // Any further value that the mode code below comes to depend on has to join this list, or the
    // modes would keep old coefficients when it changes.
    const double modeInputs[] = { structureFrequency, mt, g, instabilityFollower, instabilityDrift, dampSmoothed,
                                  modulated[Row::structureDecay], modulated[Row::structureDamp], h, b,
                                  fracture ? 1.0 : 0.0, sr,
                                  material.modeOffset[0], material.modeOffset[1], material.modeOffset[2],
                                  material.modeOffset[3], material.modeOffset[4], material.modeOffset[5] };
    static_assert (sizeof (modeInputs) == sizeof (modeInputKey), "one key per mode input");

    if (referenceMath || ! std::equal (std::begin (modeInputs), std::end (modeInputs), std::begin (modeInputKey)))
    {
        std::copy (std::begin (modeInputs), std::end (modeInputs), std::begin (modeInputKey));

        // Pole radii and input gains do not depend on the follower or the drift, which
        // move at every tick: they are recomputed only when their own inputs change.
        const double decayInputs[] = { modulated[Row::structureDecay], modulated[Row::structureDamp], dampSmoothed,
                                       h, b, fracture ? 1.0 : 0.0, R };
        static_assert (sizeof (decayInputs) == sizeof (modeDecayKey), "one key per decay input");

        if (referenceMath || ! std::equal (std::begin (decayInputs), std::end (decayInputs), std::begin (modeDecayKey)))
        {
            std::copy (std::begin (decayInputs), std::end (decayInputs), std::begin (modeDecayKey));

            for (int i = 0; i < 6; ++i)
            {
                // Full DAMP leaves 7 % of the decay time. Structure damping shortens the higher
                // modes more: at 90, mode i rings for 1 / (1 + i) of the time of mode 0.
                const double t = std::max (0.0, (1.0 - 0.93 * dampSmoothed) * modulated[Row::structureDecay] * h
                                                / (1.0 + i * modulated[Row::structureDamp] / 90.0));
                // The constant is -ln 1000, so the pole decays to a thousandth, or -60 dB, after t
                // seconds. At t = 0 the division gives an infinity, which the next line passes
                // over by choosing a pole of 0.
                const double poleExponent = -6.9078 / (R * t);
                modePole[i] = t > 0.0 ? (referenceMath ? std::exp (poleExponent) : EngineMath::fastExp (poleExponent)) : 0.0;
            }

            // Gains fall with (0.2 + 0.8 b)^(i / 2) under FRACTURE.
            const double x = 0.2 + 0.8 * b;
            const double root = std::sqrt (x);
            // The powers x^(i / 2) for i = 0 to 5, built from one square root in place of six
            // calls to pow.
            const double fastPowers[6] = { 1.0, root, x, x * root, x * x, x * x * root };

            for (int i = 0; i < 6; ++i)
                modeGain[i] = 0.29 / (0.5 * i + 1.0) * (fracture ? (referenceMath ? std::pow (x, 0.5 * i) : fastPowers[i]) : 1.0);
        }

        for (int i = 0; i < 6; ++i)
        {
            // The follower pushes odd modes up and even modes down, so the modes spread apart,
            // while the drift moves all six the same way.
            const double detune = ((i & 1) != 0 ? instabilityFollower : -instabilityFollower) * 0.004 + 1.0
                                  + instabilityDrift * 0.009 + (fracture ? material.modeOffset[i] : 0.0);
            const double fi = std::min (detune * structureFrequency * ratios[i], 0.43 * sr);
            const double w = EngineMath::twoPi * fi / R;
            modes.setMode (i, modePole[i], w, modeGain[i], referenceMath);
        }
    }

    // Chamber delays.
    const double size = modulated[Row::chamberSize] / 100.0 * 1.7 + 0.3;

    for (int j = 0; j < numChamberLines; ++j)
    {
        // The limit leaves room behind the delay for the second sample that the interpolation
        // reads.
        const double d = std::min (R * chamberBaseTimes[j] * size, (double) chamberLines[j].size() - 2.0);

        // The chamber gains depend on the delays, so a moved delay marks them for recomputation.
        if (d != delay[j])
            chamberGainsValid = false;

        delay[j] = d;
        delayInt[j] = (int) std::floor (d);
        // The fraction weights two neighbouring samples: a delay of 100.25 reads 0.75 of the one
        // 100 back and 0.25 of the one 101 back.
        const double frac = d - delayInt[j];
        readNear[j] = 1.0 - frac;
        readFar[j] = frac;
        // Relative to the write position of this moment. Writing at 10 with a delay of 100 gives
        // -90, which wraps to lineLength - 90; a single addition is enough while the delay does
        // not exceed the line length.
        const int i1 = writeIndex[j] - delayInt[j];
        readIndex[j] = i1 < 0 ? i1 + lineLength[j] : i1;
    }
}
