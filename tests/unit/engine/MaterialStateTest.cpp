/*
 * Drives MaterialState through update() with fixed inputs and checks its slow variables (heat,
 * melt, stress, shock) and its crack and debris events. Heat moves toward a target and melt
 * follows it along one of two lines, while a crack starts a burst whose debris is then paid out by
 * a timer. The tests of bursts start from a material that has already cracked, and change one
 * input to see what stops and what carries on. prepareCore() comes before reset() and the updates,
 * as the time constants are checked in samples at 96 kHz.
 */
#include "engine/MaterialState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // heat01 is the argument of reset(); the other fields are the state expected after it.
    struct ResetCase
    {
        double heat01, heat, melt;
        bool melted;
    };

    MaterialState::Input idleInput (double evolution = 1.0)
    {
        MaterialState::Input in;
        in.evolution = evolution;
        return in;
    }

    // Loads the material hard enough to crack. Brittle 0.5 and cluster 1 fix the burst size at (10
    // * 0.5 + 2) * 1 + 1 = 8 pieces.
    MaterialState::Input fractureInput()
    {
        MaterialState::Input in;
        in.gate = true;
        in.isFracture = true;
        in.densityOn = true;
        in.heatKnob = 0.65;
        in.stressKnob = 0.9;
        in.brittle = 0.5;
        in.evolution = 4.0;
        in.density = 40.0;
        in.cluster = 1.0;
        in.follower = 0.3;
        in.coreAmp = 0.5;
        return in;
    }

    void run (MaterialState& m, const MaterialState::Input& in, int samples)
    {
        for (int i = 0; i < samples; ++i)
            m.update (in);
    }
}

class MaterialReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P (MaterialReset, SetsHeatMeltAndClearsTheRest)
{
    const auto c = GetParam();
    MaterialState m;
    // Each field gets a value that differs from its reset value, so a field that reset() leaves
    // out shows up below.
    m.stress = 1.0;
    m.shock = 0.5;
    m.crackCount = 3;
    m.debrisCount = 7;
    m.crack[2] = 0.01;
    m.modeOffset[4] = 0.02;
    m.rng.state = 99;

    m.reset (c.heat01);

    EXPECT_DOUBLE_EQ (m.heat, c.heat);
    EXPECT_NEAR (m.melt, c.melt, 1e-12);
    EXPECT_EQ (m.melted, c.melted);
    EXPECT_EQ (m.stress, 0.0);
    EXPECT_EQ (m.shock, 0.0);
    EXPECT_EQ (m.crackCount, 0);
    EXPECT_EQ (m.debrisCount, 0);
    EXPECT_EQ (m.crack[2], 0.0);
    EXPECT_EQ (m.modeOffset[4], 0.0);
    EXPECT_EQ (m.threshold, 0.83);
    // Back at the seed, the random sequence repeats, so runs after a reset are reproducible.
    EXPECT_EQ (m.rng.state, MaterialState::seed);
}

INSTANTIATE_TEST_SUITE_P (Values, MaterialReset, ::testing::Values (
    ResetCase { 0.6, 0.6, 0.82, true },
    ResetCase { 0.52, 0.52, 0.45 * 0.52 + 0.55, true },
    ResetCase { 0.4, 0.4, 0.22, false },
    ResetCase { 1.5, 1.0, 1.0, true },
    ResetCase { -1.0, 0.0, 0.1, false }));

TEST (MaterialState, HeatRelaxesTowardIdleWithTheEvolutionTimeScale)
{
    for (double evolution : { 1.0, 2.0 })
    {
        MaterialState m;
        m.prepareCore (96000.0);
        m.reset (0.9);
        const double seconds = 2.8 / evolution;
        run (m, idleInput (evolution), (int) (96000.0 * seconds));
        // After one time constant, 2.8 s at evolution 1 or 1.4 s at 2, the distance to the idle
        // heat 0.12 has shrunk from 0.78 to about 0.287.
        EXPECT_NEAR (m.heat - 0.12, (0.9 - 0.12) * std::exp (-1.0), 0.005) << evolution;
    }
}

TEST (MaterialState, MeltFollowsHeatWithHysteresis)
{
    MaterialState m;
    m.prepareCore (96000.0);
    m.reset (0.3);
    ASSERT_FALSE (m.melted);

    // The high evolution rate lets heat settle at each knob position within the three seconds
    // given.
    auto in = idleInput (8.0);
    in.gate = true;
    in.follower = 0.3;

    // Heat up to 0.7: crosses 0.66 and switches to the melted curve.
    in.heatKnob = 0.7;
    run (m, in, 96000 * 3);
    EXPECT_GT (m.heat, 0.66);
    EXPECT_TRUE (m.melted);
    EXPECT_NEAR (m.melt, 0.45 * m.heat + 0.55, 0.01);

    // Cool to 0.45: between the thresholds, it stays melted.
    in.heatKnob = 0.45;
    run (m, in, 96000 * 3);
    EXPECT_NEAR (m.heat, 0.45, 0.01);
    // At this heat the two lines lie far apart, about 0.75 melted against 0.235 solid, so the
    // state depends on the direction heat came from.
    EXPECT_TRUE (m.melted);

    // Below 0.38 it solidifies.
    in.heatKnob = 0.3;
    run (m, in, 96000 * 3);
    EXPECT_LT (m.heat, 0.38);
    EXPECT_FALSE (m.melted);
    EXPECT_NEAR (m.melt, 0.3 * m.heat + 0.1, 0.01);
}

TEST (MaterialState, CracksThrowCountedDebrisBursts)
{
    MaterialState m;
    m.prepareCore (96000.0);
    m.reset (0.65);
    auto in = fractureInput();

    int events = 0;
    int samples = 0;

    // The sample limit makes a material that does not crack fail the assertion below instead of
    // looping forever.
    while (m.crackCount == 0 && samples < 96000 * 10)
    {
        if (m.update (in).event)
            ++events;

        ++samples;
    }

    ASSERT_EQ (m.crackCount, 1);
    const int burst = m.burstCount;
    // Holds right after the crack, before any piece has been paid out: 8 for this input.
    EXPECT_EQ (burst, (int) ((10.0 * in.brittle + 2.0) * in.cluster) + 1);
    EXPECT_LT (m.stress, m.threshold);
    EXPECT_GT (m.shock, 0.0);

    // The debris of this crack arrives spaced by the burst timer, each counted
    // (with little further load, so that no second crack interrupts it).
    in.density = 0.01;
    int debrisEvents = 0;
    int lastEvent = -1, minimumGap = 1 << 30;

    for (int i = 0; i < 96000 && m.crackCount == 1; ++i)
    {
        const auto result = m.update (in);

        if (result.event && ! result.crack)
        {
            ++debrisEvents;

            // The first piece has no predecessor, so it sets no gap.
            if (lastEvent >= 0)
                minimumGap = std::min (minimumGap, i - lastEvent);

            lastEvent = i;
        }

        // Checked after the event has been counted, so the last piece is included.
        if (m.burstCount == 0)
            break;
    }

    EXPECT_EQ (debrisEvents, burst);
    EXPECT_EQ (m.debrisCount, burst);
    // 576 samples, or 6 ms.
    EXPECT_GE (minimumGap, (int) (96000.0 * 0.012 / 2.0));   // at least the timer's floor at evolution 4
}

namespace
{
    /** A warm material under FRACTURE input that has just cracked once. */
    struct CrackedMaterial : ::testing::Test
    {
        MaterialState m;
        MaterialState::Input in = fractureInput();

        void SetUp() override
        {
            m.prepareCore (96000.0);
            m.reset (0.65);

            while (m.crackCount == 0)
                m.update (in);
        }
    };
}

TEST_F (CrackedMaterial, HoldFreezesTheSlowPartButBurstsFinish)
{
    in.hold = true;
    const double heat = m.heat, stress = m.stress, shock = m.shock;
    const int burst = m.burstCount;
    // One second is enough for the whole burst to run out. The values above were copied first and
    // are compared exactly, as a held variable must not drift at all.
    run (m, in, 96000);

    EXPECT_EQ (m.heat, heat);
    EXPECT_EQ (m.stress, stress);
    EXPECT_EQ (m.shock, shock);
    EXPECT_EQ (m.crackCount, 1);
    EXPECT_EQ (m.debrisCount, burst);
    EXPECT_EQ (m.burstCount, 0);
}

TEST_F (CrackedMaterial, ZeroEvolutionFreezesEverythingIncludingBursts)
{
    in.evolution = 0.0;
    const double heat = m.heat, timer = m.burstTimer;
    const int burst = m.burstCount;
    run (m, in, 96000);

    EXPECT_EQ (m.heat, heat);
    // The burst timer itself stands still, which is why no debris comes out here, unlike under
    // hold.
    EXPECT_EQ (m.burstTimer, timer);
    EXPECT_EQ (m.burstCount, burst);
    EXPECT_EQ (m.debrisCount, 0);
}

TEST_F (CrackedMaterial, ClosingTheGateCancelsABurst)
{
    in.gate = false;
    // A single update with the gate closed is enough to drop the pieces still pending.
    m.update (in);
    EXPECT_EQ (m.burstCount, 0);
}
