/*
 * Holds the front panel's geometry tables and works out where the patch jacks sit. Most rectangles
 * are literal data, found either by index, where table order must match parameterTable or the
 * matching enum, or by parameter id. Jack rectangles are computed instead: each section's rows are
 * sorted by a key, spaced out on that section's line or grid, then nudged sideways one by one. The
 * functions only read constant tables and keep no state, so they can be called in any order and
 * give the same result each time.
 */
#include "PanelLayout.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace PanelLayout
{
// Position is the only link to parameterTable; the ids on the right are comments that nothing
// checks. Inserting or moving a parameter row means making the same change here, or every later
// knob takes its neighbour's slot. A row left off the end still compiles and becomes an empty 0 x
// 0 box.
const Box knobSlotTable[numParameterRows] = {
    { 243, 455, 66, 78 },    // corelevel
    { 499, 455, 66, 78 },    // structuremix
    { 375, 1129, 90, 108 },  // note
    { 105, 350, 66, 78 },    // core_tune
    { 175, 350, 66, 78 },    // core_shape
    { 243, 350, 66, 78 },    // core_fm
    { 31, 455, 66, 78 },     // core_drift
    { 132, 689, 66, 78 },    // detector_density
    { 229, 689, 66, 78 },    // detector_cluster
    { 132, 861, 66, 78 },    // detector_decay
    { 229, 861, 66, 78 },    // detector_level
    { 357, 349, 66, 78 },    // structure_tune
    { 441, 350, 66, 78 },    // structure_material
    { 532, 350, 66, 78 },    // structure_decay
    { 402, 455, 66, 78 },    // structure_damp
    { 685, 350, 66, 78 },    // pressure_drive
    { 794, 350, 66, 78 },    // pressure_fold
    { 685, 455, 66, 78 },    // pressure_cutoff
    { 794, 455, 66, 78 },    // pressure_feedback
    { 956, 350, 66, 78 },    // chamber_size
    { 1079, 350, 66, 78 },   // chamber_decay
    { 956, 455, 66, 78 },    // chamber_damp
    { 1079, 455, 66, 78 },   // chamber_mix
    { 339, 692, 66, 78 },    // a_attack
    { 410, 692, 66, 78 },    // a_decay
    { 481, 692, 66, 78 },    // a_sustain
    { 552, 692, 66, 78 },    // a_release
    { 339, 811, 66, 78 },    // b_attack
    { 410, 811, 66, 78 },    // b_decay
    { 481, 811, 66, 78 },    // b_sustain
    { 552, 811, 66, 78 },    // b_release
    { 737, 692, 66, 78 },    // lfo_rate
    { 739, 807, 66, 78 },    // random_rate
    { 50, 1110, 160, 178 },  // instability
    { 1012, 1114, 156, 174 },// output
    { 105, 455, 66, 78 },    // corium_heat
    { 175, 455, 66, 78 },    // corium_coupling
    { 33, 861, 66, 78 },     // evolution_rate
    { 33, 780, 66, 78 },     // fracture_stress
    { 132, 780, 66, 78 },    // fracture_brittle
    { 996, 861, 66, 78 },    // archive_level
    { 229, 780, 66, 78 },    // detector_env_decay
};

// Found by id rather than by position, so the order is free for slotForId. Every entry needs a
// real id: with fewer than numSelectors entries the rest would hold null ids, which the strcmp in
// slotForId must not be given.
const SelectorSlot selectorSlotTable[numSelectors] = {
    { "core_type",     { 32, 350, 66, 78 } },
    { "detector_type", { 32, 689, 66, 78 } },
    { "wave",          { 654, 692, 66, 78 } },
    { "division",      { 820, 692, 66, 78 } },
    { "bpm",           { 820, 807, 66, 78 } },
    { "random_mode",   { 654, 807, 66, 78 } },
    { "archive_clip",  { 915, 849, 76, 94 } },
};

// Linear search by exact, case-sensitive id, knob rows first, so a knob row would win if both
// tables held the same id. The id must not be null. The pointer refers to a static table, so it
// stays valid and the caller must not free it.
const Box* slotForId (const char* id)
{
    // The ids live in parameterTable and the boxes in knobSlotTable; the shared row number joins
    // them.
    for (int row = 0; row < numParameterRows; ++row)
        if (std::strcmp (parameterTable[row].id, id) == 0)
            return &knobSlotTable[row];

    for (auto& selector : selectorSlotTable)
        if (std::strcmp (selector.id, id) == 0)
            return &selector.box;

    return nullptr;
}

//==============================================================================
const JackRow jackTable[numJacks] = {
    { 0, false, 1, "PITCH" },       { 0, false, 2, "SHAPE" },       { 0, false, 3, "FM" },
    { 1, false, 4, "DENSITY" },     { 2, false, 5, "EXCITE" },      { 2, false, 6, "TUNE" },
    { 2, false, 7, "DECAY" },       { 3, false, 8, "DRIVE" },       { 3, false, 9, "CUTOFF" },
    { 3, false, 10, "FEEDBACK" },   { 5, false, 11, "S/H TRIG" },   { 6, false, 12, "SIZE" },
    { 6, false, 13, "MIX" },        { 3, false, 14, "FOLD" },       { 0, false, 15, "LEVEL" },
    { 0, false, 16, "DRIFT" },      { 0, false, 17, "HEAT" },       { 0, false, 18, "COUPLING" },
    { 1, false, 19, "CLUSTER" },    { 1, false, 20, "CLICK TIME" }, { 1, false, 21, "CLICK LVL" },
    { 1, false, 22, "ENV TIME" },   { 1, false, 23, "STRESS" },     { 1, false, 24, "BRITTLE" },
    { 1, false, 25, "MAT RATE" },   { 2, false, 26, "MATERIAL" },   { 2, false, 27, "DAMP" },
    { 2, false, 28, "MIX" },        { 6, false, 29, "DECAY" },      { 6, false, 30, "DAMP" },
    { 5, false, 31, "RATE" },       { 5, false, 32, "MORPH" },      { 5, false, 33, "RAND RATE" },
    { 7, false, 34, "LEVEL CV" },   { 7, false, 35, "TRIG" },       { 7, false, 36, "STOP" },
    { 8, false, 37, "INSTAB CV" },
    { 1, true, 1, "TRIG" },         { 1, true, 2, "EVENT ENV" },    { 4, true, 3, "ENV A / AMP" },
    { 4, true, 4, "ENV B / CV" },   { 5, true, 5, "LFO" },          { 5, true, 6, "RANDOM" },
    { 5, true, 7, "LFO CLK" },      { 5, true, 8, "RAND CLK" },
};

// Row is an index into jackTable and must be within 0..numJacks - 1. Keys only rank jacks of the
// same section, so values repeat freely between sections. The result is a rank, not a position:
// layoutJacks turns the sorted order into k = 0, 1, 2 and so on, and gaps between keys leave no
// gaps on the panel.
int jackSortKey (int row)
{
    const auto& jack = jackTable[row];

    // Inputs and outputs are both numbered from 1, so outputs must leave before the switch or
    // output 1 would take input 1's key. Adding 100 puts them after every input of their section,
    // whose keys reach 47 at most (input 37).
    if (jack.isOutput)
        return jack.number + 100;

    // Inputs added to a section later have high numbers but belong among the earlier ones, so
    // their order is spelled out. In section 0, inputs 1, 2, 3, 16, 17, 18, 15 get keys 0 to 6,
    // which places LEVEL last although its number is lower than DRIFT's.
    switch (jack.number)
    {
        case 1: case 4: case 5: case 8: case 12:    return 0;
        case 2: case 6: case 14: case 19: case 29:  return 1;
        case 3: case 9: case 23: case 26: case 30:  return 2;
        case 7: case 10: case 13: case 16: case 24: return 3;
        case 17: case 25: case 27:                  return 4;
        case 18: case 20: case 28:                  return 5;
        case 15: case 22:                           return 6;
        case 21:                                    return 7;
        // Reached by inputs 11 and 31 to 37, which simply keep number order: in section 5, 11
        // gives 21 and 31 gives 41.
        default:                                    return jack.number + 10;
    }
}

namespace
{
    /** Centre of the k-th jack (sorted order) of a section. */
    void sectionCentre (int section, int k, int& x, int& y)
    {
        // Sections 1 and 5 wrap into a grid, the others run along one line. In section 1, k = 7 is
        // column 2 of the second row: x = 54 + 56 * 2 = 166, y = 985 + 46 = 1031. Section 5 wraps
        // after four, which puts its four inputs on the upper row and its four outputs below.
        switch (section)
        {
            case 0: x = 42 + 42 * k;            y = 592; break;
            case 1: x = 54 + 56 * (k % 5);      y = 985 + 46 * (k / 5); break;
            case 2: x = 362 + 46 * k;           y = 592; break;
            case 3: x = 687 + 55 * k;           y = 592; break;
            case 4: x = 428 + 100 * k;          y = 1001; break;
            case 5: x = 673 + 59 * (k % 4);     y = 969 + 61 * (k / 4); break;
            case 6: x = 953 + 61 * k;           y = 592; break;
            case 7: x = 974 + 71 * k;           y = 1005; break;
            default: x = 0; y = 0; break;
        }
    }

    /** Hand corrections that line the buttons up with the printed sockets. */
    int xCorrection (int row)
    {
        // Cases are jackTable rows, not jack numbers: row 34 is input 35, the archive TRIG.
        // Reordering jackTable therefore means renumbering these cases too.
        switch (row)
        {
            case 1: case 2: case 3: case 8: case 10: case 13: case 16: case 19: case 20: case 21:
            case 23: case 24: case 25: case 27: case 28: case 29: case 31: case 33: case 36:
            case 37: case 38: case 40: case 41: case 43:
                return -1;
            case 14: case 17: case 30: case 42: return -2;
            case 5: case 12: case 44:           return 1;
            case 11: case 32:                   return 2;
            case 34:                            return 8;
            default:                            return 0;
        }
    }
}

// Works section by section, but stores each box under its original jackTable row, so callers can
// index the result like the table. Example: LEVEL (row 14) sorts to k = 6 in section 0, its centre
// is (294, 592), its box starts at (276, 572), and the correction of -2 moves x to 274.
std::array<Box, numJacks> layoutJacks()
{
    std::array<Box, numJacks> bounds {};

    // Section 8 is left out because sectionCentre has no line for it and would return (0, 0); it
    // is placed separately below.
    for (int section = 0; section <= 7; ++section)
    {
        std::vector<int> rows;

        for (int row = 0; row < numJacks; ++row)
            if (jackTable[row].section == section)
                rows.push_back (row);

        // Sorts row indices, not the table itself. Being stable, it would keep two rows with equal
        // keys in table order.
        std::stable_sort (rows.begin(), rows.end(),
                          [] (int a, int b) { return jackSortKey (a) < jackSortKey (b); });

        for (size_t k = 0; k < rows.size(); ++k)
        {
            int x = 0, y = 0;
            sectionCentre (section, (int) k, x, y);
            // Turns the anchor point into a top-left corner. The anchor is centred across the box
            // but lies 20 pixels below its top, not at half of the 42 pixel height.
            bounds[(size_t) rows[k]] = { x - jackWidth / 2, y - jackAnchorDrop, jackWidth, jackHeight };
        }
    }

    // One fixed box serves the section, which has a single jack; a second one would land exactly
    // on top of it.
    for (int row = 0; row < numJacks; ++row)
        if (jackTable[row].section == 8)
            bounds[(size_t) row] = { 234, 1237, jackWidth, jackHeight };

    // Must come after both placement steps, since they assign whole boxes and would wipe out the
    // shift. It also applies to the section 8 jack, whose x goes from 234 to 233.
    for (int row = 0; row < numJacks; ++row)
        bounds[(size_t) row].x += xCorrection (row);

    return bounds;
}

//==============================================================================
const ControlSlot controlSlotTable[numPanelControls] = {
    { PanelControl::bpmSync,          "BPM SYNC",       { 785, 896, 103, 25 },   10, 12 },
    { PanelControl::archiveDisplay,   nullptr,          { 930, 701, 226, 117 } },
    { PanelControl::archivePlay,      "PLAY",           { 1071, 841, 103, 27 },  10, 13 },
    { PanelControl::archiveRetrigger, "RETRIGGER",      { 1071, 870, 103, 27 },  10, 13 },
    { PanelControl::archiveStop,      "STOP",           { 1071, 899, 103, 27 },  10, 13 },
    { PanelControl::archiveLoop,      "LOOP",           { 1071, 928, 103, 27 },  10, 13 },
    { PanelControl::freeze,           "FREEZE",         { 47, 939, 110, 26 },    10, 12 },
    { PanelControl::resetMaterial,    "RESET MATERIAL", { 160, 939, 129, 26 },   10, 12 },
    { PanelControl::trigNormal,       "TRIG NORMAL",    { 412, 543, 123, 27 },   11, 12 },
    { PanelControl::damp,             "DAMP (PRESS)",   { 497, 1126, 112, 46 } },
    { PanelControl::playHold,         "PLAY (HOLD)",    { 613, 1126, 108, 46 } },
    { PanelControl::midiDrone,        "MIDI / DRONE",   { 497, 1179, 112, 46 },  17, 22 },
    { PanelControl::stopAll,          "STOP ALL",       { 613, 1179, 108, 46 } },
    { PanelControl::mute,             "MUTE",           { 725, 1179, 104, 46 } },
    { PanelControl::hideCables,       "HIDE CABLES",    { 497, 1228, 147, 45 } },
    { PanelControl::guide,            "GUIDE",          { 650, 1228, 179, 45 } },
    { PanelControl::sequencer,        nullptr,          { 725, 1126, 104, 46 } },
    { PanelControl::presetBox,        nullptr,          { 682, 60, 224, 28 } },
    { PanelControl::presetPrevious,   "<",              { 615, 55, 35, 41 } },
    { PanelControl::presetNext,       ">",              { 932, 55, 37, 41 } },
    { PanelControl::presetSave,       "SAVE",           { 681, 107, 80, 35 } },
    { PanelControl::presetLoad,       "LOAD",           { 785, 107, 78, 35 } },
    { PanelControl::patchView,        "PATCH VIEW",     { 897, 120, 29, 28 } },
    { PanelControl::reloadPreset,     nullptr,          { 0, 0, 0, 0 } },
    { PanelControl::materialLabel,    nullptr,          { 0, 0, 0, 0 } },
    { PanelControl::sizeBox,          nullptr,          { 1062, 54, 105, 31 } },
    { PanelControl::midiSettings,     nullptr,          { 982, 54, 72, 31 } },
};

// Takes both knob and selector ids, and the id must not be null. An unknown id is not reported; it
// gets the standard 25.
int knobWellRadius (const char* id)
{
    if (std::strcmp (id, "instability") == 0)  return 64;
    if (std::strcmp (id, "output") == 0)       return 49;
    if (std::strcmp (id, "note") == 0)         return 32;
    if (std::strcmp (id, "archive_clip") == 0) return 28;
    return 25;
}

// Lamp squares are centre minus 11: the first range lamp at (236, 1132) gives (225, 1121). The
// MIDI / DRONE square follows from its control slot, 497 + 17 - 11 = 503 and 1179 + 22 - 11 =
// 1190, so moving that control or its lamp means changing this entry as well.
const Box inpaintAreas[numInpaintAreas] = {
    { 198, 180, 134, 20 }, { 61, 38, 510, 54 }, { 1120, 935, 27, 14 },
    { 503, 1190, 23, 23 }, { 225, 1121, 23, 23 }, { 225, 1149, 23, 23 }, { 225, 1177, 23, 23 }, { 225, 1205, 23, 23 },
    { 39, 566, 10, 9 }, { 79, 567, 10, 8 }, { 121, 566, 10, 9 }, { 165, 566, 10, 9 }, { 205, 566, 10, 9 },
    { 246, 566, 10, 9 }, { 288, 566, 10, 9 }, { 357, 567, 11, 8 }, { 405, 567, 10, 8 }, { 542, 567, 10, 8 },
    { 587, 567, 10, 8 }, { 682, 566, 11, 9 }, { 737, 566, 10, 8 }, { 791, 566, 10, 8 }, { 848, 566, 10, 9 },
    { 951, 566, 10, 8 }, { 1009, 566, 10, 8 }, { 1070, 566, 10, 8 }, { 1132, 566, 12, 8 },
    { 50, 964, 9, 7 }, { 163, 963, 8, 7 },
};

// Listed one by one because the spacing alternates between 20 and 21 pixels, so no whole-number
// step would hit every centre.
const int eventLedX[20] = { 552, 573, 593, 613, 633, 654, 674, 694, 714, 735,
                            755, 775, 795, 816, 836, 856, 877, 897, 917, 938 };

// Entries must follow the order of CableEditorChild, which is the index. Coordinates are relative
// to the 374 x 184 editor, not the panel.
const Box cableEditorChildTable[static_cast<int> (CableEditorChild::count)] = {
    { 12, 7, 286, 24 },    // title
    { 305, 9, 57, 21 },    // CLOSE
    { 12, 40, 100, 18 },   // depth caption
    { 12, 58, 100, 94 },   // depth knob
    { 12, 151, 100, 24 },  // depth value
    { 126, 49, 54, 25 },   // PREV
    { 186, 49, 54, 25 },   // NEXT
    { 270, 49, 90, 25 },   // ON
    { 126, 84, 234, 54 },  // help
    { 244, 146, 116, 27 }, // PATCH 16
};
} // namespace PanelLayout
