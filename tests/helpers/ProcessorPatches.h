#pragma once

// Named patches set on a real processor through its own parameter state, as a host
// or the panel would set them. Shared by the golden-output test, its writer and the
// processor benchmark.

#include "OmbrikProcessor.h"
#include "../unit/engine/EnginePatches.h"

#include <string>
#include <vector>

namespace ProcessorPatches
{
    inline void set (OmbrikProcessor& processor, const juce::String& id, float valueInUnits)
    {
        ::setParameterWithGesture (processor.parameters, id, valueInUnits);
    }

    /** Writes every value of a snapshot into the processor's parameters (the legacy
        depth scales are fixed at 100 and have no parameters). */
    inline void setParametersFrom (OmbrikProcessor& processor, const ParameterSnapshot& s)
    {
        for (int row = 0; row < numParameterRows; ++row)
            set (processor, parameterTable[row].id, (float) s.rows[(size_t) row]);

        const std::pair<const char*, bool> switches[] = {
            { "mode", s.drone }, { "sync", s.lfoSync }, { "random_mode", s.randomSampleHold },
            { "mute", s.mute }, { "damp", s.damp }, { "evolution_hold", s.evolutionHold },
            { "archive_play", s.archivePlay }, { "archive_retrigger", s.archiveRetrigger },
            { "archive_stop", s.archiveStop }, { "structure_normal", s.structureNormal }
        };

        for (const auto& [id, on] : switches)
            set (processor, id, on ? 1.0f : 0.0f);

        set (processor, "division", (float) s.division);
        set (processor, "core_type", (float) s.coreType);
        set (processor, "detector_type", (float) s.detectorType);
        set (processor, "archive_mode", (float) s.archiveMode);
        set (processor, "archive_clip", (float) s.archiveClip);
        set (processor, "wave", (float) s.wave);
        set (processor, "bpm", (float) s.bpm);

        for (int slot = 0; slot < numRoutes; ++slot)
        {
            const auto& route = s.routes[(size_t) slot];
            set (processor, routeParameterId (slot, "source"), (float) route.source);
            set (processor, routeParameterId (slot, "target"), (float) route.target);
            set (processor, routeParameterId (slot, "depth"), (float) route.depth);
            set (processor, routeParameterId (slot, "enabled"), route.enabled ? 1.0f : 0.0f);
        }
    }

    /** INIT in DRONE mode. */
    inline void initDrone (OmbrikProcessor& processor)
    {
        set (processor, "mode", 1.0f);
    }

    /** INIT in DRONE mode with the sequencer running on its own tempo: eight steps,
        a few pitches and one gate off, so notes, gates and step boundaries all occur. */
    inline void droneSequencer (OmbrikProcessor& processor)
    {
        initDrone (processor);
        set (processor, "seq_sync", 0.0f);
        set (processor, "seq_tempo", 140.0f);
        set (processor, "seq_gate_time", 60.0f);

        const int pitches[8] = { 0, 7, 12, -5, 3, 0, 19, -12 };

        for (int step = 0; step < 8; ++step)
            set (processor, stepParameterId (step, "pitch"), (float) pitches[step]);

        set (processor, stepParameterId (5, "gate"), 0.0f);
        set (processor, "seq_run", 1.0f);
    }

    /** The heavy CORIUM FRACTURE patch with all 16 routes (one of them starts the
        archive recording on detector triggers). */
    inline void heavy (OmbrikProcessor& processor)
    {
        setParametersFrom (processor, EnginePatches::coriumFracture());
    }

    struct NamedPatch
    {
        std::string name;
        void (*apply) (OmbrikProcessor&);
    };

    /** The patches the processor benchmark measures. */
    inline std::vector<NamedPatch> benchmarked()
    {
        return { { "INIT drone", initDrone }, { "DRONE sequencer", droneSequencer }, { "CORIUM FRACTURE 16 routes", heavy } };
    }
}
