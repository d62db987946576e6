#pragma once

#include "ParameterTable.h"

#include <array>

/** All parameter values of one audio block, copied by value from the raw
    parameter values and handed to the engine. A default-constructed snapshot
    holds the parameter defaults with every route cleared. */
struct ParameterSnapshot
{
    std::array<double, numParameterRows> rows {};   // each row in its own units

    bool drone = false;
    bool lfoSync = false;
    bool randomSampleHold = false;
    bool mute = false;
    bool damp = false;
    bool evolutionHold = false;
    bool archivePlay = false;
    bool archiveRetrigger = false;
    bool archiveStop = false;
    bool structureNormal = true;

    int division = 2;
    int coreType = 0;       // 0 ELECTRICAL, 1 CORIUM
    int detectorType = 0;   // 0 GEIGER, 1 FRACTURE
    int archiveMode = 0;    // 0 ONCE, 1 LOOP
    int archiveClip = 0;    // recording 0..2

    double wave = 0.0;      // LFO morph 0..2
    double bpm = 120.0;     // internal tempo, or the host's when a sync uses it

    std::array<RouteSlot, numRoutes> routes {};

    std::array<double, numModSources> modDepth;     // legacy per-source depth scale, percent
    std::array<double, numModTargets> inputDepth;   // legacy per-target depth scale, percent

    ParameterSnapshot()
    {
        for (int row = 0; row < numParameterRows; ++row)
            rows[(size_t) row] = parameterTable[row].defaultValue;

        modDepth.fill (100.0);
        inputDepth.fill (100.0);
    }
};
