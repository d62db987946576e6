#pragma once

#include "ParameterSnapshot.h"

#include <array>

/** Factory presets: -1 INIT (every parameter at its default), 0..5 the built-in
    parameter sets, 6 the embedded factory state. The processor applies them
    with OmbrikProcessor::loadFactoryPreset; the functions here are pure. */

constexpr int initPresetIndex = -1;
constexpr int numBuiltInPresets = 6;
constexpr int factoryStatePresetIndex = 6;
constexpr int numFactoryPresets = 8;

/** The names the preset box shows for the factory presets: entry
    presetIndex + 1, from INIT ("001 ZELVAR INIT") to the factory state. */
constexpr const char* factoryPresetNames[numFactoryPresets] = {
    "001 ZELVAR INIT", "002 ELECTRICAL LOW", "003 METAL EVENTS", "004 UNSTABLE",
    "005 CORIUM", "006 FRACTURE", "007 AFTERMATH", "008 VORTALUNE"
};

/** The 42 row defaults of the parameter table, by row. */
std::array<double, numParameterRows> defaultRowValues();

/** The INIT values: what a new processor and the INIT preset hold. */
ParameterSnapshot engineDefaultSnapshot();

/** INIT for an index below 0, else built-in set 0..5 written over INIT
    (an index above 5 gives set 5). */
ParameterSnapshot builtInPresetValues (int index);
