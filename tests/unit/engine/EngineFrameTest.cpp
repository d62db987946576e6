/*
 * Checks the frame around the sound engine: the decimator that turns two internal samples into one
 * output sample, the rates and delay lengths chosen in prepare, the repair of bad snapshot values,
 * reset, and the faded preset change. In a preset change the new snapshot waits until the fade-out
 * is complete, and only then do parameters and event counts change. The last part runs engines at
 * the limits of their parameters and demands finite output no larger than 1 in magnitude.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace EngineTest;

TEST (FirDecimator, HasUnitDcGainAndSymmetricTaps)
{
    FirDecimator decimator;
    double sum = 0.0;

    for (int k = 0; k < FirDecimator::numTaps; ++k)
    {
        sum += decimator.tap (k);
        EXPECT_NEAR (decimator.tap (k), decimator.tap (FirDecimator::numTaps - 1 - k), 1e-16);
    }

    EXPECT_NEAR (sum, 1.0, 1e-15);

    // There must be at least as many pushes as taps, or zeros left from the start would still
    // weigh on the output.
    for (int i = 0; i < 40; ++i)
        decimator.push (1.0);

    EXPECT_NEAR (decimator.output(), 1.0, 1e-15);
}

TEST (FirDecimator, DelaysByFourOutputSamples)
{
    // An impulse in the second internal sample of output sample 0 peaks at output sample 4.
    FirDecimator decimator;
    std::vector<double> out;

    for (int n = 0; n < 10; ++n)
    {
        // The impulse is the newest sample at output 0 and ages by two samples per output, so it
        // meets the even taps: output 3 equals tap 6. Pushed first in the pair, it would meet the
        // odd ones instead.
        decimator.push (0.0);
        decimator.push (n == 0 ? 1.0 : 0.0);
        out.push_back (decimator.output());
    }

    for (int n = 0; n < 9; ++n)
        EXPECT_DOUBLE_EQ (out[(size_t) n], decimator.tap (2 * n));

    const auto peak = std::max_element (out.begin(), out.end()) - out.begin();
    EXPECT_EQ (peak, 4);
}

// A requested rate and what prepare must make of it. The rate is held between 8000 and 192000, and
// NaN ends at the upper limit. The divider follows the held rate divided by 1500 with the fraction
// dropped: 44100 gives 29.4, so 29.
struct PrepareCase
{
    double requested;
    double sampleRate;
    int divider;
};

class EnginePrepare : public ::testing::TestWithParam<PrepareCase> {};

TEST_P (EnginePrepare, ClampsRateAndSizesChamber)
{
    const auto c = GetParam();
    SoundEngine engine;
    engine.prepare (c.requested);

    EXPECT_EQ (engine.getSampleRate(), c.sampleRate);
    EXPECT_EQ (engine.getControlDivider(), c.divider);

    const double base[4] = { 0.071, 0.089, 0.113, 0.149 };

    for (int j = 0; j < 4; ++j)
        EXPECT_EQ (engine.getChamberLength (j), (int) std::ceil (base[j] * 2.0 * c.sampleRate * 2.2) + 8);
}

INSTANTIATE_TEST_SUITE_P (Rates, EnginePrepare, ::testing::Values (
    PrepareCase { 48000.0, 48000.0, 32 },
    PrepareCase { 44100.0, 44100.0, 29 },
    PrepareCase { 96000.0, 96000.0, 64 },
    PrepareCase { 0.0, 8000.0, 5 },
    PrepareCase { 384000.0, 192000.0, 128 },
    PrepareCase { std::numeric_limits<double>::quiet_NaN(), 192000.0, 128 }));

TEST (EnginePrepare, ChamberLinesAt48kHz)
{
    SoundEngine engine;
    engine.prepare (48000.0);
    // Written as plain numbers, so an error repeated in both the engine's formula and the one in
    // the test above would still show.
    EXPECT_EQ (engine.getChamberLength (0), 15004);
    EXPECT_EQ (engine.getChamberLength (1), 18805);
    EXPECT_EQ (engine.getChamberLength (2), 23874);
    EXPECT_EQ (engine.getChamberLength (3), 31477);
}

TEST (EngineSnapshot, NonFiniteAndOutOfRangeValuesAreRepaired)
{
    SoundEngine engine;
    ParameterSnapshot s;
    s.rows[Row::coreShape] = std::numeric_limits<double>::quiet_NaN();
    s.rows[Row::pressureCutoff] = 1.0e9;
    s.rows[Row::output] = -std::numeric_limits<double>::infinity();
    s.bpm = 500.0;
    engine.applySnapshot (s);

    // Non-finite values fall back to the row's default, even minus infinity, which is not treated
    // as a very low number. Finite values are clamped to the row's range instead.
    EXPECT_EQ (engine.params[Row::coreShape], parameterTable[Row::coreShape].defaultValue);
    EXPECT_EQ (engine.params[Row::pressureCutoff], 20000.0);
    EXPECT_EQ (engine.params[Row::output], parameterTable[Row::output].defaultValue);
    EXPECT_EQ (SoundEngineTestAccess::bpm (engine), 300.0);

    // The tempo limit of 300 applies with sync off; with sync on, 500 passes unchanged. NaN
    // becomes 120 even then.
    s.lfoSync = true;
    engine.applySnapshot (s);
    EXPECT_EQ (SoundEngineTestAccess::bpm (engine), 500.0);

    s.bpm = std::numeric_limits<double>::quiet_NaN();
    engine.applySnapshot (s);
    EXPECT_EQ (SoundEngineTestAccess::bpm (engine), 120.0);
}

TEST (EngineDeterminism, ResetReproducesTheSameOutput)
{
    for (const auto& patch : EnginePatches::all())
    {
        SoundEngine engine;
        start (engine, patch.snapshot);
        const auto first = render (engine, 24000);

        engine.reset();
        const auto second = render (engine, 24000);

        SoundEngine other;
        start (other, patch.snapshot);
        const auto third = render (other, 24000);

        // Exact equality, sample by sample: reset has to restore all state that affects the sound,
        // and a second engine must not depend on the first. The level check keeps silent renders
        // from passing as equal.
        EXPECT_EQ (first, second) << patch.name;
        EXPECT_EQ (first, third) << patch.name;
        EXPECT_GT (rms (first), 1.0e-3) << patch.name;
    }
}

TEST (EnginePresetChange, FadesOutResetsKeepingNoteAndGateAndFadesIn)
{
    SoundEngine engine;
    start (engine, EnginePatches::initDrone());
    engine.setNote (60);
    engine.setGate (true);
    render (engine, 4800);

    auto next = EnginePatches::electricalRich();
    engine.beginPresetChange (next);
    // This must not apply the new values at once, or the old sound would jump before it has faded.
    engine.applySnapshot (next);   // the processor applies the same block's snapshot afterwards

    // Parameters stay until the fade reaches the bottom.
    EXPECT_EQ (engine.params[Row::coreShape], 0.0);

    // 48000 x 0.008 = 384 samples. Counting from 0, the first exact zero is expected at about
    // index 383; silentAt stays at -1 and fails the check if none comes.
    const int fadeSamples = (int) std::ceil (48000.0 * 0.008);
    int silentAt = -1;

    for (int i = 0; i < fadeSamples + 4; ++i)
    {
        if (engine.tick() == 0.0 && silentAt < 0)
            silentAt = i;
    }

    EXPECT_NEAR (silentAt, fadeSamples - 1, 2);
    EXPECT_EQ (engine.params[Row::coreShape], 70.0);
    EXPECT_TRUE (SoundEngineTestAccess::gate (engine));
    EXPECT_EQ (SoundEngineTestAccess::note (engine), 60);
    EXPECT_EQ (engine.detectorEventCount, 0);

    // It fades back in over the next 8 ms and then plays at full level.
    const auto after = render (engine, 9600);
    EXPECT_LT (std::abs (after[0]), 0.01);
    EXPECT_GT (rms (after, 4800), 1.0e-3);
}

TEST (EnginePresetChange, SnapshotsDuringTheFadeOnlyReplaceThePendingOne)
{
    SoundEngine engine;
    start (engine, EnginePatches::initDrone());
    render (engine, 100);

    auto first = EnginePatches::initDrone();
    first.rows[Row::coreShape] = 10.0;
    auto second = EnginePatches::initDrone();
    second.rows[Row::coreShape] = 20.0;

    engine.beginPresetChange (first);
    render (engine, 100);
    // Only 100 of the 384 fade samples have passed, so neither preset may be in force yet. The
    // 1000 samples rendered below reach the end of the fade-out whether or not this call restarts
    // it.
    engine.beginPresetChange (second);   // a second change while fading
    engine.applySnapshot (second);
    EXPECT_EQ (engine.params[Row::coreShape], 0.0);

    render (engine, 1000);
    EXPECT_EQ (engine.params[Row::coreShape], 20.0);
}

namespace
{
    /** Every route patched at the given depth: continuous sources on continuous targets, events on event targets. */
    ParameterSnapshot allRoutes (ParameterSnapshot s, double depth)
    {
        const int continuousTargets[] = { ModTarget::pitch, ModTarget::cutoff, ModTarget::feedback, ModTarget::fold,
                                          ModTarget::decay, ModTarget::chamberdecay, ModTarget::drive, ModTarget::level,
                                          ModTarget::wave, ModTarget::instability, ModTarget::heat, ModTarget::stress };
        const int eventTargets[] = { ModTarget::excite, ModTarget::sh, ModTarget::archiveplay, ModTarget::archivestop };
        const int continuousSources[] = { ModSource::eventenv, ModSource::enva, ModSource::envb, ModSource::lfo, ModSource::random };
        const int eventSources[] = { ModSource::trig, ModSource::lfoclock };

        // Fills slots 0 to 11, going round the five sources: eventenv drives pitch at i = 0 and
        // chamberdecay at i = 5. The event routes follow in slots 12 to 15, so any cables the
        // snapshot had in these slots are replaced.
        for (int i = 0; i < 12; ++i)
            s.routes[(size_t) i] = EnginePatches::route (continuousSources[i % 5], continuousTargets[i], depth);

        for (int i = 0; i < 4; ++i)
            s.routes[(size_t) (12 + i)] = EnginePatches::route (eventSources[i % 2], eventTargets[i], depth);

        return s;
    }

    // Runs one snapshot for 4800 samples with the gate on and a high note. A failed assertion
    // leaves only this function, so the caller's sweep goes on with the next case, and the text in
    // what identifies the one that failed.
    void expectFinite (const ParameterSnapshot& s, const std::string& what)
    {
        SoundEngine engine;
        start (engine, s);
        engine.setGate (true);
        engine.setNote (100);

        for (int i = 0; i < 4800; ++i)
        {
            const double y = engine.tick();
            ASSERT_TRUE (std::isfinite (y)) << what;
            ASSERT_LE (std::abs (y), 1.0) << what;
        }

        // Checked as well because finite output alone does not prove that no bad value occurred
        // inside the engine.
        EXPECT_EQ (engine.nonFiniteCount, 0) << what;
    }
}

TEST (EngineExtremes, EveryRowAtItsLimitsWithAllRoutesPatchedStaysFinite)
{
    for (double depth : { 100.0, -100.0 })
    {
        // Moves one row at a time to a limit and leaves the others at the patch's values, so a
        // failure points to a single row.
        for (int row = 0; row < numParameterRows; ++row)
        {
            for (bool maximum : { false, true })
            {
                auto s = EnginePatches::coriumFracture();
                s.rows[(size_t) row] = maximum ? parameterTable[row].maximum : parameterTable[row].minimum;
                expectFinite (allRoutes (s, depth), std::string (parameterTable[row].id) + (maximum ? " max " : " min ")
                                                        + std::to_string (depth));
            }
        }

        // Now all rows sit at the same limit together. Each core type is paired with the opposite
        // detector type, 0 with 1 and 1 with 0, which makes eight runs over both depths and both
        // limits.
        for (bool maximum : { false, true })
        {
            for (int core = 0; core < 2; ++core)
            {
                ParameterSnapshot s;
                s.drone = true;
                s.coreType = core;
                s.detectorType = 1 - core;

                for (int row = 0; row < numParameterRows; ++row)
                    s.rows[(size_t) row] = maximum ? parameterTable[row].maximum : parameterTable[row].minimum;

                expectFinite (allRoutes (s, depth), std::string ("all rows ") + (maximum ? "max" : "min"));
            }
        }
    }
}
