/*
 * Renders whole voices through SoundEngine and checks what comes out: pitch and purity, LFO shape
 * and tempo sync, damping, muting, recovery from non-finite values, and agreement of the fast math
 * with the reference math. Most tests change an INIT snapshot, start an engine and let it settle
 * before measuring. Where an absolute value would be hard to predict, two engines with the same
 * snapshot are ticked in lockstep and compared sample by sample, so both must receive the same
 * number of ticks.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace EngineTest;

namespace
{
    struct PitchCase
    {
        int note;
        double tune;
        double sampleRate;
    };
}

class EnginePitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P (EnginePitch, PureSineAtTheNoteFrequency)
{
    const auto c = GetParam();
    auto snapshot = EnginePatches::initDrone();
    snapshot.rows[Row::coreTune] = c.tune;

    SoundEngine engine;
    start (engine, snapshot, c.sampleRate);
    // Has to follow start(), which sets the note to -1.
    engine.setNote (c.note);

    const auto out = render (engine, (int) c.sampleRate);
    // Equal temperament around note 69 at 440 Hz, with tune in semitones: note 36 with tune 7 is
    // 26 semitones below, about 98 Hz.
    const double expected = 440.0 * std::pow (2.0, (c.note - 69 + c.tune) / 12.0);
    const size_t settle = (size_t) (c.sampleRate * 0.1);

    EXPECT_NEAR (zeroCrossingFrequency (out, c.sampleRate, settle), expected, expected * 2e-4);

    // A pure sine has a crest factor of sqrt (2).
    double peak = 0.0;

    for (size_t i = settle; i < out.size(); ++i)
        peak = std::max (peak, std::abs (out[i]));

    // Independent of the output level. Added harmonics or noise would shift the ratio even where
    // the zero crossings still give the right pitch.
    EXPECT_NEAR (peak / rms (out, settle), std::sqrt (2.0), 0.01);
}

INSTANTIATE_TEST_SUITE_P (Notes, EnginePitch, ::testing::Values (
    PitchCase { 69, 0.0, 48000.0 },
    PitchCase { 45, 0.0, 48000.0 },
    PitchCase { 36, 7.0, 44100.0 },
    PitchCase { 81, -3.5, 96000.0 },
    PitchCase { 60, 12.0, 48000.0 }));

TEST (EnginePitch, NoteMinusOnePlaysTheNoteParameter)
{
    auto snapshot = EnginePatches::initDrone();
    snapshot.rows[Row::note] = 57.0;
    SoundEngine engine;
    start (engine, snapshot);
    const auto out = render (engine, 48000);
    // Note 57 is an octave below 69, hence 220 Hz.
    EXPECT_NEAR (zeroCrossingFrequency (out, 48000.0, 4800), 220.0, 0.05);
}

TEST (EngineLfo, ShapesFollowTheMorph)
{
    SoundEngine engine;
    const double pi = 3.141592653589793;

    // The engine needs no start() here, because the accessor sets phase and morph itself on each
    // call. The phases keep clear of the square's falling edge at 0.5.
    for (double phase : { 0.0, 0.1, 0.25, 0.4, 0.6, 0.9 })
    {
        const double sine = std::sin (2.0 * pi * phase);
        // Starts at 0 and peaks at a quarter cycle, in step with the sine: phase 0.1 gives 1 - 4 *
        // 0.15 = 0.4.
        const double triangle = 1.0 - 4.0 * std::abs (std::fmod (phase + 0.25, 1.0) - 0.5);
        const double square = phase < 0.5 ? 1.0 : -1.0;

        EXPECT_NEAR (SoundEngineTestAccess::lfoValue (engine, phase, 0.0), sine, 1e-12) << phase;
        EXPECT_NEAR (SoundEngineTestAccess::lfoValue (engine, phase, 0.5), 0.5 * (sine + triangle), 1e-12) << phase;
        EXPECT_NEAR (SoundEngineTestAccess::lfoValue (engine, phase, 1.0), triangle, 1e-12) << phase;
        EXPECT_NEAR (SoundEngineTestAccess::lfoValue (engine, phase, 2.0), square, 1e-12) << phase;
    }

    // A NaN phase has to give 0, not spread into the rows the LFO modulates.
    EXPECT_EQ (SoundEngineTestAccess::lfoValue (engine, std::numeric_limits<double>::quiet_NaN(), 1.0), 0.0);
}

TEST (EngineLfo, SyncedRateFollowsTempoAndDivision)
{
    struct Case { int division; double bpm; int clocksPerTwoSeconds; };

    // At 120 bpm a beat lasts 0.5 s, so division 4 gives four clocks per beat and division 2 gives
    // one. Division 0 at 240 bpm gives one clock per four beats.
    for (const auto c : { Case { 4, 120.0, 16 }, Case { 2, 120.0, 4 }, Case { 0, 240.0, 2 } })
    {
        auto snapshot = EnginePatches::initDrone();
        snapshot.lfoSync = true;
        snapshot.division = c.division;
        snapshot.bpm = c.bpm;
        // Routes the LFO clock to an event target so that it becomes visible as bit 0 of
        // engine.flags, read after each tick.
        snapshot.routes[0] = EnginePatches::route (ModSource::lfoclock, ModTarget::archiveplay, 100.0);

        SoundEngine engine;
        start (engine, snapshot);
        int clocks = 0;

        // The last expected clock falls at about sample 96000. The extra 1000 samples absorb
        // rounding, yet end well before the next clock, which is 6000 samples away at the fastest
        // rate tested.
        for (int i = 0; i < 97000; ++i)   // just over two seconds
        {
            engine.tick();

            if ((engine.flags & 1u) != 0)
                ++clocks;
        }

        EXPECT_EQ (clocks, c.clocksPerTwoSeconds) << c.division;
    }
}

TEST (EngineDamp, ShortensResonatorAndChamberDecays)
{
    auto snapshot = EnginePatches::initDrone();
    snapshot.rows[Row::structureDecay] = 4.0;
    snapshot.rows[Row::chamberDecay] = 10.0;
    snapshot.damp = true;

    SoundEngine engine;
    start (engine, snapshot);
    // 200 ms are 40 time constants, so the smoothed value is 1 for practical purposes and the full
    // damping factors apply below.
    render (engine, 9600);   // DAMP settles with a 5 ms time constant
    ASSERT_GT (SoundEngineTestAccess::dampSmoothed (engine), 1.0 - 1e-9);

    const double R = SoundEngineTestAccess::internalRate (engine);
    // exp (-6.9078) is about 0.001, so a decay time is the time taken to fall to a thousandth.
    // DAMP scales the 4 s to 0.28 s, and the pole holds the loss per internal sample.
    EXPECT_NEAR (SoundEngineTestAccess::modePoleMagnitude (engine, 0), std::exp (-6.9078 / (R * 4.0 * 0.07)), 1e-6);

    for (int j = 0; j < 4; ++j)
    {
        // The gain applies once per pass through a line, so the line's delay is part of the
        // exponent: longer lines lose more per pass and all of them decay over the same 0.4 s. The
        // cap keeps the gain below 1.
        const double expected = std::min (std::exp (SoundEngineTestAccess::chamberDelay (engine, j) * -6.9078 / R / (10.0 * 0.04)), 0.9995);
        EXPECT_NEAR (SoundEngineTestAccess::chamberGain (engine, j), expected, 1e-6);
    }
}

TEST (EngineMute, FadesTheOutputInAboutTwoAndAHalfMilliseconds)
{
    auto snapshot = EnginePatches::initDrone();
    SoundEngine muted, open;
    start (muted, snapshot);
    start (open, snapshot);
    // Both engines run for the same time before the mute, so they are at the same point of the
    // waveform when it starts.
    render (muted, 24000);
    render (open, 24000);

    snapshot.mute = true;
    muted.applySnapshot (snapshot);

    // Gain of the muted voice against an identical open one, sample by sample.
    auto gainAround = [&] (int from, int to)
    {
        double num = 0.0, den = 0.0;

        for (int i = 0; i < to; ++i)
        {
            const double a = muted.tick(), b = open.tick();

            if (i >= from)
            {
                num += a * b;
                den += b * b;
            }
        }

        return num / den;
    };

    // Samples 40 to 56 centre on 48, which is 1 ms at 48 kHz. With a 2.5 ms time constant the gain
    // there is about 0.67.
    const double early = gainAround (40, 56);         // around 1 ms: exp (-0.4) of the level
    // Counted from the end of the first call, so this window starts 956 samples after the mute.
    const double late = gainAround (900, 960);        // 20 ms later: nothing
    EXPECT_NEAR (early, std::exp (-1.0 / 2.5), 0.1);
    EXPECT_LT (std::abs (late), 1e-3);
}

TEST (EngineNonFinite, ASampleIsSilencedCountedOnceAndTheVoiceRecovers)
{
    for (bool reference : { false, true })
    {
        auto snapshot = EnginePatches::electricalRich();
        SoundEngine engine;
        engine.setReferenceMath (reference);
        start (engine, snapshot);
        render (engine, 24000);

        const double nan = std::numeric_limits<double>::quiet_NaN();

        // Poisons each sample of all four lines. However many bad values that makes, it has to
        // count as one incident.
        for (int j = 0; j < 4; ++j)
            for (auto& x : SoundEngineTestAccess::chamberLine (engine, j))
                x = nan;

        const auto out = render (engine, 24000);

        EXPECT_EQ (engine.nonFiniteCount, 1) << reference;

        for (double x : out)
            ASSERT_TRUE (std::isfinite (x));

        // Only the second half is measured: finite output alone could also be silence, and this
        // shows that the voice sounds again.
        EXPECT_GT (rms (out, 12000), 1e-3) << reference;

        // Two different stages are hit at once, one with NaN and one with infinity, and the count
        // still rises by just one.
        SoundEngineTestAccess::pressureMemory (engine) = nan;
        SoundEngineTestAccess::modeRe (engine, 3) = std::numeric_limits<double>::infinity();
        render (engine, 4800);
        EXPECT_EQ (engine.nonFiniteCount, 2) << reference;
    }
}

TEST (EngineReferenceMath, FastPathStaysWithinOneMillionthOfTheReference)
{
    for (double rate : { 44100.0, 96000.0 })
    {
        for (const auto& patch : EnginePatches::all())
        {
            SoundEngine fast, reference;
            reference.setReferenceMath (true);
            start (fast, patch.snapshot, rate);
            start (reference, patch.snapshot, rate);

            double worst = 0.0;

            // Two seconds of audio. Both engines are ticked in the same expression, which keeps
            // them in step.
            for (int i = 0; i < (int) rate * 2; ++i)
                worst = std::max (worst, std::abs (fast.tick() - reference.tick()));

            EXPECT_LT (worst, 1e-6) << patch.name << " at " << rate;
            // A tiny numeric difference could tip a detector decision one way in one engine and
            // not in the other, so the event counts are compared as well.
            EXPECT_EQ (fast.detectorEventCount, reference.detectorEventCount) << patch.name;
        }
    }
}

TEST (EngineReferenceMath, CoriumAndFoldExtremesStayWithinOneMillionthOfTheReference)
{
    struct Variant
    {
        const char* name;
        int coreType;
        double shape, fm, coupling, fold;
    };

    // Shape 0 and 100 drop one side of the CORIUM mix; coupling 0 and 100 and full FM
    // stress the phase coupling; full fold drives the folder hardest.
    const Variant variants[] = {
        { "corium shape 0",           1, 0.0,   30.0,  70.0,  0.0   },
        { "corium shape 100",         1, 100.0, 30.0,  70.0,  0.0   },
        { "corium free phases",       1, 60.0,  100.0, 0.0,   20.0  },
        { "corium full coupling",     1, 40.0,  100.0, 100.0, 60.0  },
        { "electrical full fold",     0, 70.0,  45.0,  55.0,  100.0 },
    };

    for (const auto& v : variants)
    {
        auto snapshot = EnginePatches::initDrone();
        snapshot.coreType = v.coreType;
        snapshot.rows[Row::coreShape] = v.shape;
        snapshot.rows[Row::coreFm] = v.fm;
        snapshot.rows[Row::coriumCoupling] = v.coupling;
        snapshot.rows[Row::pressureFold] = v.fold;
        // Drive and chamber are turned up for every variant, so a deviation in the core also
        // passes through the later stages.
        snapshot.rows[Row::pressureDrive] = 40.0;
        snapshot.rows[Row::chamberMix] = 30.0;

        SoundEngine fast, reference;
        reference.setReferenceMath (true);
        start (fast, snapshot);
        start (reference, snapshot);

        double worst = 0.0, energy = 0.0;

        for (int i = 0; i < 48000; ++i)
        {
            const double a = fast.tick();
            worst = std::max (worst, std::abs (a - reference.tick()));
            energy += a * a;
        }

        EXPECT_LT (worst, 1e-6) << v.name;
        // Two silent engines would agree perfectly, so this makes sure that there was a signal to
        // compare.
        EXPECT_GT (std::sqrt (energy / 48000.0), 1e-3) << v.name;
    }
}
