/*
 * Steps an Envelope sample by sample and checks its value and stage against hand-computed numbers.
 * The tests cover a linear attack, an exponential decay to sustain and a linear release, along
 * with zero times, a release in mid-attack and a retrigger in mid-release. Each test owns a fresh
 * envelope, and its state carries over from one step to the next, so the number of steps decides
 * where on the curve a check lands.
 */
#include "engine/Envelope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // One step is 1 ms, so a time of 0.01 s takes ten steps.
    constexpr double rate = 1000.0;

    double step (Envelope& env, bool gate, double a, double d, double s, double r)
    {
        return env.step (gate, a, d, s, r, rate, false);
    }
}

TEST (Envelope, InstantAttackAndDecayJumpToSustainInTheFirstStep)
{
    Envelope env;
    EXPECT_DOUBLE_EQ (step (env, true, 0.0, 0.0, 0.4, 0.1), 0.4);
    EXPECT_EQ (env.stage, Envelope::sustain);
    EXPECT_DOUBLE_EQ (step (env, true, 0.0, 0.0, 0.6, 0.1), 0.6);   // sustain follows its level
}

TEST (Envelope, InstantAttackStartsTheDecayBelowOne)
{
    Envelope env;
    // The attack takes no step of its own: this one already moves the decay on by 1 / (0.1 * 1000)
    // = 0.01, which gives about 0.951.
    const double first = step (env, true, 0.0, 0.1, 0.0, 0.1);
    EXPECT_LT (first, 1.0);
    EXPECT_GT (first, 0.9);
    EXPECT_EQ (env.stage, Envelope::decay);
}

TEST (Envelope, LinearAttackReachesOneAfterAttackTime)
{
    Envelope env;
    double value = 0.0;

    for (int i = 0; i < 9; ++i)
        value = step (env, true, 0.01, 0.05, 0.5, 0.1);

    EXPECT_NEAR (value, 0.9, 1e-12);
    EXPECT_EQ (env.stage, Envelope::attack);

    // The tenth step lands on 1 up to rounding; one more at the latest.
    value = step (env, true, 0.01, 0.05, 0.5, 0.1);

    if (env.stage == Envelope::attack)
        value = step (env, true, 0.01, 0.05, 0.5, 0.1);

    // Exact on purpose: the attack has to end on 1 itself, not on a sum of rounded tenths.
    EXPECT_EQ (value, 1.0);
    EXPECT_EQ (env.stage, Envelope::decay);
}

TEST (Envelope, DecayFollowsTheExponentialCurveToSustain)
{
    Envelope env;
    step (env, true, 0.0, 0.1, 0.25, 0.1);   // progress 0.01 after this step

    for (int i = 1; i < 50; ++i)
        step (env, true, 0.0, 0.1, 0.25, 0.1);

    const double progress = 0.5;
    // Subtracting exp (-5) and rescaling makes the curve run from exactly 1 to exactly the sustain
    // level. Halfway it gives 0.0759 * 0.75 + 0.25, about 0.307.
    const double expected = (std::exp (-5.0 * progress) - std::exp (-5.0)) / (1.0 - std::exp (-5.0)) * 0.75 + 0.25;
    EXPECT_NEAR (env.value, expected, 1e-12);

    for (int i = 0; i < 50; ++i)
        step (env, true, 0.0, 0.1, 0.25, 0.1);

    EXPECT_DOUBLE_EQ (env.value, 0.25);
    EXPECT_EQ (env.stage, Envelope::sustain);
}

TEST (Envelope, ReleaseDuringAttackStartsFromTheValueReached)
{
    Envelope env;

    for (int i = 0; i < 30; ++i)
        step (env, true, 0.1, 0.1, 1.0, 0.1);

    EXPECT_NEAR (env.value, 0.3, 1e-12);

    const double first = step (env, false, 0.1, 0.1, 1.0, 0.01);
    EXPECT_NEAR (env.releaseStart, 0.3, 1e-12);
    // The release is linear from the stored start value: 0.01 s is ten steps, so the first one
    // takes off a tenth and leaves 0.27.
    EXPECT_NEAR (first, 0.3 * 0.9, 1e-12);

    for (int i = 0; i < 10; ++i)   // ten steps of 0.1, one more for rounding
        step (env, false, 0.1, 0.1, 1.0, 0.01);

    EXPECT_EQ (env.value, 0.0);
    EXPECT_EQ (env.stage, Envelope::idle);
}

TEST (Envelope, RetriggerRestartsTheAttackFromTheCurrentValue)
{
    Envelope env;

    for (int i = 0; i < 5; ++i)
        step (env, true, 0.0, 0.0, 0.5, 1.0);

    step (env, false, 0.0, 0.0, 0.5, 1.0);   // release starts: 0.5 * (1 - 0.001)
    const double released = env.value;
    const double attacked = step (env, true, 0.1, 0.0, 0.5, 1.0);
    // No drop to zero on retrigger: 0.4995 plus one attack step of 1 / 100 gives 0.5095.
    EXPECT_NEAR (attacked, released + 0.01, 1e-12);
}

TEST (Envelope, InstantReleaseGoesSilentAtOnce)
{
    Envelope env;
    step (env, true, 0.0, 0.0, 0.7, 0.0);
    EXPECT_EQ (step (env, false, 0.0, 0.0, 0.7, 0.0), 0.0);
    EXPECT_EQ (env.stage, Envelope::idle);
}
