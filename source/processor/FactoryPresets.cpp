/*
 * Turns a factory preset index into parameter changes on the processor. For INIT and the built-in
 * sets, builtInPresetValues composes a full snapshot, defaults first and the set's own values on
 * top, and loadFactoryPreset writes it out one parameter at a time before it settles the archive
 * commands and the play hold. The embedded factory state takes another path: it is validated,
 * restored as one blob, and then has its sequencer and archive triggers set to 0.
 */
#include "FactoryPresets.h"
#include "OmbrikProcessor.h"
#include "StateDocument.h"

#include "BinaryData.h"

#include <algorithm>

namespace
{
    struct BuiltInPreset
    {
        // A list shorter than numParameterRows still compiles and leaves zeros at its end, so a
        // row added to the parameter table needs a value in each set below.
        std::array<double, numParameterRows> rows;
        int coreType;
        int detectorType;
        std::array<RouteSlot, 2> routes;   // routes 1 and 2; the rest stay empty
    };

    // Rows 0..41 in parameter-table order. Every set plays in DRONE mode.
    const BuiltInPreset builtInPresets[numBuiltInPresets] = {
        // ELECTRICAL LOW
        { { 85, 25, 36, 0, 25, 8, 15, 0.2, 20, 4, 0, 0, 40, 1.7, 30, 25, 0, 2200, 10, 40, 3, 55, 15,
            20, 500, 65, 1200, 100, 800, 30, 2000, 0.2, 1, 12, -9, 65, 55, 1, 45, 55, 60, 40 },
          0, 0, {} },
        // METAL EVENTS
        { { 0, 100, 40, 0, 25, 0, 10, 2.5, 35, 20, 0, 12, 75, 2.8, 35, 40, 0, 7000, 10, 40, 4, 55, 25,
            20, 500, 65, 1200, 100, 800, 30, 2000, 0.2, 1, 20, -9, 65, 55, 1, 45, 55, 60, 40 },
          0, 0, {} },
        // UNSTABLE
        { { 65, 80, 29, 0, 65, 50, 60, 8, 60, 4, 30, 7, 85, 5, 30, 65, 45, 4200, 78, 40, 6, 55, 40,
            20, 500, 65, 1200, 100, 800, 30, 2000, 0.2, 1, 80, -13, 65, 55, 1, 45, 55, 60, 40 },
          0, 0,
          { RouteSlot { ModSource::lfo, ModTarget::cutoff, 24.0, true },
            RouteSlot { ModSource::random, ModTarget::tune, 8.0, true } } },
        // CORIUM
        { { 82, 25, 30, 0, 55, 18, 20, 0.15, 65, 12, 0, 12, 70, 2.6, 40, 28, 8, 2600, 18, 40, 3, 55, 20,
            20, 500, 65, 1200, 100, 800, 30, 2000, 0.2, 1, 28, -9, 78, 68, 1, 60, 72, 60, 40 },
          1, 0, {} },
        // FRACTURE
        { { 0, 95, 38, 0, 55, 18, 20, 3.8, 65, 12, 0, 12, 70, 2.6, 40, 28, 8, 6500, 18, 40, 3, 55, 20,
            20, 500, 65, 1200, 100, 800, 30, 2000, 0.2, 1, 28, -9, 58, 68, 1, 75, 72, 60, 40 },
          0, 1, {} },
        // AFTERMATH
        { { 82, 95, 30, 0, 55, 18, 20, 3.8, 65, 12, 0, 12, 70, 2.6, 40, 28, 8, 6500, 18, 40, 3, 55, 20,
            20, 500, 65, 1200, 100, 800, 30, 2000, 0.2, 1, 28, -9, 58, 68, 1, 60, 72, 60, 40 },
          1, 1, {} },
    };

    // A bit mask, not a number of commands: it is OR-ed into archiveCommands.
    constexpr int stopArchiveCommand = 2;
}

std::array<double, numParameterRows> defaultRowValues()
{
    std::array<double, numParameterRows> rows {};

    for (int row = 0; row < numParameterRows; ++row)
        rows[(size_t) row] = parameterTable[row].defaultValue;

    return rows;
}

ParameterSnapshot engineDefaultSnapshot()
{
    ParameterSnapshot snapshot;
    snapshot.rows = defaultRowValues();
    return snapshot;
}

ParameterSnapshot builtInPresetValues (int index)
{
    // Starting from INIT gives the fields a set does not carry, such as the routes after the first
    // two, their default values.
    auto snapshot = engineDefaultSnapshot();

    if (index < 0)
        return snapshot;

    // An index past the end falls back to the last set: 9 becomes min (9, 5) = 5, AFTERMATH.
    const auto& preset = builtInPresets[std::min (index, numBuiltInPresets - 1)];
    snapshot.rows = preset.rows;
    snapshot.drone = true;
    snapshot.coreType = preset.coreType;
    snapshot.detectorType = preset.detectorType;

    // Both entries are copied even when a set gives {}, so such a set puts two default RouteSlots
    // over whatever INIT held there.
    for (size_t i = 0; i < preset.routes.size(); ++i)
        snapshot.routes[i] = preset.routes[i];

    return snapshot;
}

//==============================================================================
bool OmbrikProcessor::loadFactoryPreset (int index)
{
    index = std::clamp (index, initPresetIndex, factoryStatePresetIndex);

    auto set = [this] (const juce::String& id, float value) { ::setParameterWithGesture (parameters, id, value); };

    if (index == factoryStatePresetIndex)
    {
        // A refused embedded state changes nothing, not even the generation.
        if (! StateDocument::readBlob (BinaryData::FactoryVORTALUNE_obrk, BinaryData::FactoryVORTALUNE_obrkSize).isValid())
            return false;

        // The generation stays odd from here until every parameter is in place.
        ScopedStateWrite write (*this);
        // Read before the restore and put back after it, so the interface scale in use survives
        // whatever the restore does to it.
        const auto keptScale = uiScalePercent.load();

        if (! restoreStateBlob (BinaryData::FactoryVORTALUNE_obrk, BinaryData::FactoryVORTALUNE_obrkSize))
            return false;

        uiScalePercent.exchange (keptScale);
        presetIndex.exchange (index);
        setPresetName ({});

        // Runs after the restore so that these four end at 0 whatever the blob stored for them.
        for (auto* id : { "seq_run", "archive_play", "archive_retrigger", "archive_stop" })
            set (id, 0.0f);

        archiveCommands.exchange (0);
        playHold.exchange (false);
        resetRequest.exchange (true);
        return true;
    }

    // Lives until the function returns, so the name, index, parameters and archive commands all
    // change within one state write.
    ScopedStateWrite write (*this);
    setPresetName ({});
    presetIndex.exchange (index);

    const auto values = builtInPresetValues (index);

    // Stops at fractureBrittle; detectorEnvDecay gets its own call below. Values are in each row's
    // own units, not 0..1.
    for (int row = 0; row <= Row::fractureBrittle; ++row)
        set (parameterTable[row].id, (float) values.rows[(size_t) row]);

    set ("mode", values.drone ? 1.0f : 0.0f);
    set ("wave", 0.0f);
    set ("sync", 0.0f);
    set ("division", 2.0f);
    set ("bpm", 120.0f);
    set ("random_mode", 0.0f);
    set ("mute", 0.0f);
    set ("damp", 0.0f);
    set ("core_type", (float) values.coreType);
    set ("detector_type", (float) values.detectorType);
    set ("evolution_hold", 0.0f);
    set (parameterTable[Row::detectorEnvDecay].id, (float) values.rows[Row::detectorEnvDecay]);
    set ("structure_normal", 1.0f);

    // A route is never live with a half-written source, target or depth.
    for (int slot = 0; slot < numRoutes; ++slot)
    {
        // Slots past the second are written too, which replaces routes left by an earlier preset.
        // For UNSTABLE, slot 0 becomes lfo to cutoff at depth 24 and slot 1 random to tune at
        // depth 8.
        const auto& route = values.routes[(size_t) slot];
        set (routeParameterId (slot, "enabled"), 0.0f);
        set (routeParameterId (slot, "source"), (float) route.source);
        set (routeParameterId (slot, "target"), (float) route.target);
        set (routeParameterId (slot, "depth"), (float) route.depth);
        set (routeParameterId (slot, "enabled"), route.enabled ? 1.0f : 0.0f);
    }

    set ("archive_level", 60.0f);
    set ("archive_mode", 0.0f);
    set ("archive_clip", 0.0f);
    set ("archive_play", 0.0f);
    set ("archive_retrigger", 0.0f);
    set ("archive_stop", 0.0f);
    set ("seq_run", 0.0f);
    set ("seq_sync", 1.0f);
    set ("seq_tempo", 120.0f);
    set ("seq_length", 8.0f);
    set ("seq_gate_time", 80.0f);
    set ("seq_order", 0.0f);

    for (int step = 0; step < numSequencerSteps; ++step)
    {
        set (stepParameterId (step, "pitch"), 0.0f);
        set (stepParameterId (step, "gate"), 1.0f);
    }

    if (index == initPresetIndex)
    {
        archiveCommands.exchange (0);
        resetRequest.exchange (true);
    }
    else
    {
        // Adds the stop bit without losing commands already waiting: a pending 1 becomes 3. INIT
        // instead discards what is waiting and requests a reset.
        archiveCommands.fetch_or (stopArchiveCommand);
    }

    playHold.exchange (false);
    return true;
}
