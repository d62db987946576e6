/*
 * Builds complete engine parameter snapshots, so that tests can start from the same named sounds
 * and alter only what they need. Each builder returns a fresh value, starting from a default
 * snapshot, so callers may change the result without affecting one another. The richer patches are
 * layered on the drone one, and the last function pairs the three patches with display names.
 * Changing a number here changes the sound of every test that starts from that patch.
 */
#pragma once

// Named parameter sets shared by the engine tests and the engine benchmark.

#include "engine/SoundEngine.h"

#include <string>
#include <vector>

namespace EnginePatches
{
    // Returns an enabled slot. To patch a route in but keep it off, clear enabled after the call.
    inline RouteSlot route (int source, int target, double depth)
    {
        RouteSlot r;
        r.source = source;
        r.target = target;
        r.depth = depth;
        r.enabled = true;
        return r;
    }

    /** The INIT values in DRONE mode. */
    inline ParameterSnapshot initDrone()
    {
        ParameterSnapshot s;
        s.drone = true;
        return s;
    }

    /** ELECTRICAL with shape, FM, instability and a long chamber. */
    inline ParameterSnapshot electricalRich()
    {
        // Core and detector type are not set, so both keep the snapshot's defaults; only the rows
        // listed here differ from the plain drone.
        auto s = initDrone();
        s.rows[Row::coreShape] = 70.0;
        s.rows[Row::coreFm] = 45.0;
        s.rows[Row::coreDrift] = 30.0;
        s.rows[Row::instability] = 20.0;
        s.rows[Row::structuremix] = 30.0;
        s.rows[Row::chamberMix] = 45.0;
        s.rows[Row::chamberDecay] = 6.0;
        s.rows[Row::chamberSize] = 70.0;
        return s;
    }

    /** CORIUM with FRACTURE, dense events, structure, pressure, chamber and all 16 routes patched. */
    inline ParameterSnapshot coriumFracture()
    {
        auto s = initDrone();
        s.coreType = 1;
        s.detectorType = 1;
        s.randomSampleHold = true;
        s.rows[Row::coreShape] = 50.0;
        s.rows[Row::coreFm] = 30.0;
        s.rows[Row::detectorDensity] = 40.0;
        s.rows[Row::detectorCluster] = 80.0;
        s.rows[Row::detectorLevel] = 70.0;
        s.rows[Row::structuremix] = 60.0;
        s.rows[Row::structureDecay] = 4.0;
        s.rows[Row::pressureDrive] = 60.0;
        s.rows[Row::pressureFold] = 40.0;
        s.rows[Row::pressureCutoff] = 3000.0;
        s.rows[Row::pressureFeedback] = 50.0;
        s.rows[Row::chamberMix] = 50.0;
        s.rows[Row::chamberDecay] = 8.0;
        s.rows[Row::evolutionRate] = 4.0;
        s.rows[Row::fractureStress] = 80.0;
        s.rows[Row::fractureBrittle] = 60.0;
        s.rows[Row::coriumCoupling] = 70.0;
        s.rows[Row::instability] = 25.0;
        s.rows[Row::lfoRate] = 2.0;
        s.rows[Row::randomRate] = 5.0;

        // Array order is slot order, and tests overwrite slots by index. The sixteen targets are
        // all different, so no two routes add up on one destination. With fewer entries than
        // numRoutes the remaining slots would be default ones, and with more the array would not
        // compile.
        const RouteSlot routes[numRoutes] = {
            route (ModSource::lfo, ModTarget::pitch, 20.0),
            route (ModSource::random, ModTarget::cutoff, 30.0),
            route (ModSource::enva, ModTarget::level, 10.0),
            route (ModSource::envb, ModTarget::fold, 40.0),
            route (ModSource::eventenv, ModTarget::drive, 50.0),
            route (ModSource::lfo, ModTarget::wave, 50.0),
            route (ModSource::random, ModTarget::decay, 30.0),
            route (ModSource::trig, ModTarget::excite, 100.0),
            route (ModSource::lfoclock, ModTarget::sh, 100.0),
            route (ModSource::eventenv, ModTarget::chamberdecay, 20.0),
            route (ModSource::lfo, ModTarget::size, 10.0),
            route (ModSource::random, ModTarget::heat, 20.0),
            route (ModSource::envb, ModTarget::coupling, 30.0),
            route (ModSource::lfo, ModTarget::stress, 20.0),
            route (ModSource::trig, ModTarget::archiveplay, 100.0),
            route (ModSource::eventenv, ModTarget::instability, 30.0),
        };

        for (int i = 0; i < numRoutes; ++i)
            s.routes[(size_t) i] = routes[i];

        return s;
    }

    // Pairs a snapshot with a readable label for whoever lists the patches.
    struct NamedPatch
    {
        std::string name;
        ParameterSnapshot snapshot;
    };

    // Builds the patches anew on each call, so the returned list belongs to the caller.
    inline std::vector<NamedPatch> all()
    {
        return { { "INIT drone", initDrone() },
                 { "ELECTRICAL shape FM chamber", electricalRich() },
                 { "CORIUM FRACTURE 16 routes", coriumFracture() } };
    }
}
