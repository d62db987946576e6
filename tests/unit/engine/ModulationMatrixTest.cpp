/*
 * Patches modulation routes into a snapshot, runs a SoundEngine and reads the effective row values
 * from engine.modulated. Envelopes held at 1 turn a route into a constant offset, so a row's
 * modulation law can be checked as one number. Further tests cover rows that stay shut at 0, the
 * fade when a route is repatched, and routes that must have no effect.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EngineTest;

namespace
{
    /** INIT drone with envelope A held at 1 from the first sample. */
    ParameterSnapshot withConstantEnvelopes()
    {
        // Zero attack and decay with full sustain bring envelopes A and B to 1 in their first
        // step, so a route's depth alone sets the amount.
        auto s = EnginePatches::initDrone();
        s.rows[Row::aAttack] = 0.0;
        s.rows[Row::aDecay] = 0.0;
        s.rows[Row::aSustain] = 100.0;
        s.rows[Row::bAttack] = 0.0;
        s.rows[Row::bDecay] = 0.0;
        s.rows[Row::bSustain] = 100.0;
        return s;
    }

    // The default 2400 samples are 50 ms at the 48 kHz that start() uses, time for the value to
    // settle before it is compared.
    double modulatedAfter (ParameterSnapshot s, int row, int samples = 2400)
    {
        SoundEngine engine;
        start (engine, s);
        render (engine, samples);
        return engine.modulated[row];
    }

    struct LawCase
    {
        const char* what;
        int row;
        double base;
        int target;
        double depth;
        double expected;
    };
}

class ModulationLaw : public ::testing::TestWithParam<LawCase> {};

TEST_P (ModulationLaw, EnvelopeAtOneGivesTheRowLaw)
{
    const auto c = GetParam();
    auto s = withConstantEnvelopes();
    s.rows[(size_t) c.row] = c.base;
    s.routes[0] = EnginePatches::route (ModSource::enva, c.target, c.depth);

    // A relative plus an absolute tolerance, so that the check suits 20000 as well as values near
    // zero.
    EXPECT_NEAR (modulatedAfter (s, c.row), c.expected, std::abs (c.expected) * 1e-9 + 1e-9) << c.what;
}

// Frequency and rate rows scale by a power: cutoff spans a factor of 1000, so depth 50 turns 100
// into 100 * sqrt (1000), about 3162, and full depth from 1000 runs into the limit. The decay rows
// use a shifted power that can leave 0: (0 + 1) * sqrt (501) - 1 is about 21.4, and structure
// decay goes from 2 to about 12.5. Linear rows add depth times their span: 20 + 100 * 0.3 = 50,
// while 0 + 48 is clamped to 24.
INSTANTIATE_TEST_SUITE_P (Rows, ModulationLaw, ::testing::Values (
    LawCase { "cutoff up, clamped", Row::pressureCutoff, 1000.0, ModTarget::cutoff, 100.0, 20000.0 },
    LawCase { "cutoff down", Row::pressureCutoff, 1000.0, ModTarget::cutoff, -100.0, 20.0 },
    LawCase { "cutoff half", Row::pressureCutoff, 100.0, ModTarget::cutoff, 50.0, 100.0 * std::sqrt (1000.0) },
    LawCase { "density", Row::detectorDensity, 1.0, ModTarget::density, 50.0, 8.0 },
    LawCase { "lfo rate", Row::lfoRate, 0.2, ModTarget::lforate, -50.0, 0.2 / 8.0 },
    LawCase { "evolution", Row::evolutionRate, 1.0, ModTarget::materialrate, 100.0, 8.0 },
    LawCase { "click decay from 0", Row::detectorDecay, 0.0, ModTarget::clickdecay, 50.0, std::sqrt (501.0) - 1.0 },
    LawCase { "structure decay", Row::structureDecay, 2.0, ModTarget::decay, 25.0,
              0.01 * std::expm1 (std::log1p (2.0 / 0.01) + std::log1p (15.0 / 0.01) * 0.25) },
    LawCase { "linear shape", Row::coreShape, 20.0, ModTarget::shape, 30.0, 50.0 },
    LawCase { "linear tune clamped", Row::coreTune, 0.0, ModTarget::pitch, 100.0, 24.0 }));

TEST (ModulationMatrix, SwitchedOffRowsCannotBeOpenedByModulation)
{
    for (int row : { (int) Row::corelevel, (int) Row::detectorDensity, (int) Row::lfoRate,
                     (int) Row::randomRate, (int) Row::evolutionRate })
    {
        int target = 0;

        for (int t = 1; t < numModTargets; ++t)
        {
            // Row driven by each modulation target, indexed by target number, with -1 where there
            // is none. It needs an entry for every target below numModTargets and has to follow
            // the engine's numbering, or the loop picks the wrong target.
            const int rows[] = { -1, 3, 4, 5, 7, -1, 11, 13, 15, 17, 18, -1, 19, 22, 16, 0, 6, 35, 36, 8,
                                 9, 10, 41, 38, 39, 37, 12, 14, 1, 20, 21, 31, -1, 32, 40, -1, -1, 33 };

            if (rows[t] == row)
                target = t;
        }

        auto s = withConstantEnvelopes();
        s.rows[(size_t) row] = 0.0;
        s.routes[0] = EnginePatches::route (ModSource::enva, target, 100.0);
        // Compared exactly: on these rows a base of 0 means off, and even full positive depth must
        // leave it there.
        EXPECT_EQ (modulatedAfter (s, row), 0.0) << row;
    }
}

TEST (ModulationMatrix, LfoToMorphSwingsTheEffectiveWave)
{
    auto s = withConstantEnvelopes();
    s.rows[Row::lfoRate] = 0.5;
    s.wave = 0.0;
    s.routes[0] = EnginePatches::route (ModSource::lfo, ModTarget::wave, 100.0);

    SoundEngine engine;
    start (engine, s);
    double lowest = 10.0, highest = -10.0;

    // 2.5 s, more than one full cycle of the 0.5 Hz LFO. The route feeds back into its own source,
    // since the LFO's shape depends on smoothedWave. From a base of 0 the negative half is clamped
    // at 0 and the positive half reaches toward 2.
    for (int i = 0; i < 120000; ++i)
    {
        engine.tick();
        lowest = std::min (lowest, engine.smoothedWave);
        highest = std::max (highest, engine.smoothedWave);
    }

    EXPECT_LT (lowest, 1e-6);
    EXPECT_GT (highest, 1.99);
    EXPECT_LE (highest, 2.0);
}

TEST (ModulationMatrix, RepatchingFadesTheOldConnectionOutBeforeTheNewOneComesIn)
{
    auto s = withConstantEnvelopes();
    s.routes[0] = EnginePatches::route (ModSource::enva, ModTarget::pitch, 50.0);   // 0 + 48 x 0.5 = +24 semitones

    SoundEngine engine;
    start (engine, s);
    render (engine, 2400);
    ASSERT_NEAR (engine.modulated[Row::coreTune], 24.0, 1e-9);

    // Source and sign both change, so the value has to travel from +24 to -24. Switching at once
    // would show up as a single step of 48.
    s.routes[0] = EnginePatches::route (ModSource::envb, ModTarget::pitch, -50.0);
    engine.applySnapshot (s);

    double previous = engine.modulated[Row::coreTune];
    double largestStep = 0.0, smallestMagnitude = 100.0;

    for (int i = 0; i < 9600; ++i)
    {
        engine.tick();
        const double now = engine.modulated[Row::coreTune];
        largestStep = std::max (largestStep, std::abs (now - previous));
        smallestMagnitude = std::min (smallestMagnitude, std::abs (now));
        previous = now;
    }

    EXPECT_NEAR (engine.modulated[Row::coreTune], -24.0, 1e-6);
    EXPECT_LT (smallestMagnitude, 1e-3);   // passed through zero on the way
    EXPECT_LT (largestStep, 6.0);          // never a jump
}

TEST (ModulationMatrix, RandomClockIntoSampleAndHoldIsIgnored)
{
    auto s = withConstantEnvelopes();
    s.randomSampleHold = true;
    s.rows[Row::randomRate] = 20.0;
    // The random source's own clock must not trigger its sample and hold. Without a clock the held
    // value stays at 0, so the pitch route below adds exactly nothing on each sample.
    s.routes[0] = EnginePatches::route (ModSource::randomclock, ModTarget::sh, 100.0);
    s.routes[1] = EnginePatches::route (ModSource::random, ModTarget::pitch, 50.0);

    SoundEngine engine;
    start (engine, s);

    for (int i = 0; i < 48000; ++i)
    {
        engine.tick();
        ASSERT_EQ (engine.modulated[Row::coreTune], 0.0);
    }

    // The same patch with the LFO clock does sample and hold.
    s.routes[0] = EnginePatches::route (ModSource::lfoclock, ModTarget::sh, 100.0);
    s.rows[Row::lfoRate] = 10.0;
    // start() prepares the same engine again with the changed patch. At 10 Hz the LFO gives about
    // ten clocks in the second that follows.
    start (engine, s);
    render (engine, 48000);
    EXPECT_NE (engine.modulated[Row::coreTune], 0.0);
}

TEST (ModulationMatrix, DisabledAndIncompatibleRoutesContributeNothing)
{
    auto s = withConstantEnvelopes();
    // The three routes share one target, so a single one getting through would move the row off 0.
    // The NaN depth would be caught as well, since NaN compares unequal to 0.
    s.routes[0] = EnginePatches::route (ModSource::enva, ModTarget::shape, 50.0);
    s.routes[0].enabled = false;
    s.routes[1] = EnginePatches::route (ModSource::trig, ModTarget::shape, 100.0);   // event source, continuous target
    s.routes[2] = EnginePatches::route (ModSource::enva, ModTarget::shape, std::nan (""));

    EXPECT_EQ (modulatedAfter (s, Row::coreShape), 0.0);
}
