/*
 * Counts the detector's events while the engine runs and checks what they set off: clicks, archive
 * starts and strikes on the structure. The tests build a snapshot, patch or clear routes, and step
 * the engine by output samples, or by single internal samples where the spacing of events matters.
 * Later tests follow the material, whose cracks and debris enter the same event count, and the
 * EXCITE input with its default connection to the detector.
 */
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace EngineTest;

namespace
{
    ParameterSnapshot geiger (double density, double cluster)
    {
        auto s = EnginePatches::initDrone();
        s.rows[Row::corelevel] = 0.0;
        s.rows[Row::detectorDensity] = density;
        s.rows[Row::detectorCluster] = cluster;
        s.rows[Row::detectorLevel] = 100.0;
        s.rows[Row::instability] = 100.0;
        return s;
    }
}

TEST (Detector, GeigerRespectsTheRateCapAndTheRefractoryTime)
{
    for (double rate : { 8000.0, 48000.0 })
    {
        SoundEngine engine;
        auto s = geiger (40.0, 100.0);
        // Density 40 with full instability gives about 40 x 1.15 = 46 events a second, short of
        // the 100 demanded below. The route and the full cluster setting have to drive the rate up
        // towards the cap.
        s.routes[0] = EnginePatches::route (ModSource::enva, ModTarget::density, 100.0);
        start (engine, s, rate);

        const double R = SoundEngineTestAccess::internalRate (engine);
        // The dead time of 0.2 ms in internal samples, the unit in which the loop counts; an
        // internal rate of 96000 would give 19.
        const int refractory = (int) std::round (R * 0.0002);
        const int seconds = 10;
        int64_t last = -1, closest = 1 << 30;
        int64_t previousCount = 0;

        for (int64_t i = 0; i < (int64_t) R * seconds; ++i)
        {
            SoundEngineTestAccess::renderSample (engine);

            if (engine.detectorEventCount != previousCount)
            {
                ASSERT_EQ (engine.detectorEventCount, previousCount + 1);

                if (last >= 0)
                    closest = std::min (closest, i - last);

                last = i;
                previousCount = engine.detectorEventCount;
            }
        }

        EXPECT_GT (engine.detectorEventCount, 100 * seconds) << rate;
        EXPECT_LE (engine.detectorEventCount, 300 * seconds) << rate;
        EXPECT_GE (closest, refractory) << rate;
    }
}

TEST (Detector, RateFollowsDensity)
{
    SoundEngine engine;
    start (engine, geiger (10.0, 0.0));
    engine.setReferenceMath (false);
    // If the events are independent, a count of 115 scatters by about 11, so the tolerance of 40
    // leaves nearly four standard deviations on each side.
    render (engine, 48000 * 10);

    // 10 / s x (1 + 0.15 instability): about 115 events in 10 s.
    EXPECT_NEAR ((double) engine.detectorEventCount, 115.0, 40.0);
}

TEST (Detector, ZeroDecayClickIsAPlusMinusPointSevenPair)
{
    SoundEngine engine;
    auto s = geiger (40.0, 0.0);
    s.rows[Row::detectorDecay] = 0.0;
    start (engine, s);

    // A real event arms the two-sample pulse and plays its first half in the same sample.
    while (engine.detectorEventCount == 0)
        SoundEngineTestAccess::renderSample (engine);

    // One of the two samples has already been played, so one is left.
    EXPECT_EQ (SoundEngineTestAccess::pulseCount (engine), 1);
    const double amp = SoundEngineTestAccess::clickAmp (engine);
    EXPECT_GE (amp, 0.8);
    EXPECT_LE (amp, 1.0);

    // At amplitude 0.9 the pair is +0.252 and -0.252, and the third call must return exactly 0
    // because the pulse is used up.
    const auto sends = SoundEngineTestAccess::pulseClickSends (engine, 0.9);
    EXPECT_DOUBLE_EQ (sends[0], 0.7 * 0.9 * 0.4);
    EXPECT_DOUBLE_EQ (sends[1], -0.7 * 0.9 * 0.4);
    EXPECT_EQ (sends[2], 0.0);
}

TEST (Detector, EventRouteStartsTheArchiveOnEveryEvent)
{
    SoundEngine engine;
    auto s = geiger (20.0, 0.0);
    s.routes[5] = EnginePatches::route (ModSource::trig, ModTarget::archiveplay, 1.0);
    start (engine, s);

    int starts = 0;

    for (int i = 0; i < 48000 * 5; ++i)
    {
        engine.tick();

        // Bit 0 must be set for one tick per event: a flag that stayed up would be counted again.
        // The refractory time of 0.2 ms is 9.6 samples at 48000, so two events can't share a tick
        // and hide a start.
        if ((engine.flags & 1u) != 0)
            ++starts;
    }

    EXPECT_GT (engine.detectorEventCount, 0);
    EXPECT_EQ (starts, engine.detectorEventCount);
}

TEST (Detector, FractureCracksBecomeEvents)
{
    auto s = EnginePatches::coriumFracture();

    // Clears the patch's own cables, so that none of them can influence the event count compared
    // below.
    for (auto& r : s.routes)
        r = RouteSlot {};

    SoundEngine engine;
    start (engine, s);
    render (engine, 48000 * 5);

    EXPECT_GT (engine.material.crackCount, 0);
    EXPECT_EQ (engine.detectorEventCount, engine.material.crackCount + engine.material.debrisCount);
}

TEST (Detector, MaterialPersistsAcrossNotesButNotAcrossPresetChanges)
{
    auto s = EnginePatches::coriumFracture();
    SoundEngine engine;
    start (engine, s);
    render (engine, 48000 * 3);
    ASSERT_GT (engine.material.crackCount, 0);

    const auto cracks = engine.material.crackCount;
    engine.setNote (40);
    engine.setGate (true);
    engine.tick();
    // The tick itself may add a crack, so the count may grow but must not fall back.
    EXPECT_GE (engine.material.crackCount, cracks);

    engine.beginPresetChange (s);
    // The 8 ms fade-out takes 384 samples at 48000, so 400 is just past the reset at its lowest
    // point. The material has had only a few samples to change since, hence the small tolerance on
    // heat.
    render (engine, 400);
    EXPECT_EQ (engine.material.crackCount, 0);
    EXPECT_NEAR (engine.material.heat, 0.65, 1e-3);

    // RESET MATERIAL takes the heat it is given.
    engine.resetMaterial (0.6);
    EXPECT_DOUBLE_EQ (engine.material.heat, 0.6);
    EXPECT_NEAR (engine.material.melt, 0.82, 1e-12);
}

TEST (Detector, ExciteInputIsNormalledToTheDetectorUntilPatched)
{
    // An enabled cable into EXCITE replaces the default connection, and then the detector feeds
    // the structure only if the cable comes from trig. Without one, structureNormal decides.
    struct Case
    {
        bool structureNormal;
        int exciteSource;   // 0: nothing patched into EXCITE
        bool enabled;
        bool feeds;
    };

    const Case cases[] = {
        { true, 0, true, true },
        { true, ModSource::lfoclock, true, false },
        { true, ModSource::lfoclock, false, true },   // a disabled cable is no cable
        { true, ModSource::trig, true, true },
        { false, 0, true, false },
        { false, ModSource::trig, true, true },
        { false, ModSource::randomclock, true, false },
    };

    for (const auto& c : cases)
    {
        auto s = EnginePatches::initDrone();
        s.structureNormal = c.structureNormal;

        if (c.exciteSource != 0)
        {
            s.routes[3] = EnginePatches::route (c.exciteSource, ModTarget::excite, 100.0);
            s.routes[3].enabled = c.enabled;
        }

        SoundEngine engine;
        engine.applySnapshot (s);
        EXPECT_EQ (SoundEngineTestAccess::detectorFeedsStructure (engine), c.feeds)
            << c.structureNormal << " " << c.exciteSource << " " << c.enabled;
    }
}

TEST (Detector, LfoClockIntoExciteStrikesTheStructureWithoutTheDetector)
{
    auto s = EnginePatches::initDrone();
    s.rows[Row::corelevel] = 0.0;
    s.rows[Row::structuremix] = 100.0;
    s.rows[Row::lfoRate] = 4.0;

    SoundEngine quiet;
    start (quiet, s);
    // Proves first that the structure is silent without a strike; otherwise the level measured
    // with the cable would show nothing.
    EXPECT_LT (rms (render (quiet, 48000)), 1e-9);

    s.routes[0] = EnginePatches::route (ModSource::lfoclock, ModTarget::excite, 100.0);
    SoundEngine struck;
    start (struck, s);
    EXPECT_GT (rms (render (struck, 48000)), 1e-3);
    EXPECT_EQ (struck.detectorEventCount, 0);
}
