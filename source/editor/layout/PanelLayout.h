#pragma once

#include "ParameterTable.h"

#include <array>

/** The front panel's geometry as plain data: every rectangle in panel pixels of
    the 1199 x 1312 plate (x to the right, y down). The editor, the background
    painter and the art generator all read these tables, so a control, its well
    and its printed artwork always share one rectangle. No GUI state here. */
namespace PanelLayout
{
constexpr int panelWidth = 1199;
constexpr int panelHeight = 1312;

/** The panel colour shown wherever no image covers the editor. */
constexpr unsigned int editorFillColour = 0xff182e27;

struct Box
{
    int x = 0, y = 0, width = 0, height = 0;

    juce::Rectangle<int> toRectangle() const { return { x, y, width, height }; }

    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    constexpr int centreX() const { return x + width / 2; }
    constexpr int centreY() const { return y + height / 2; }
};

/** Printed caption strip at the top of every knob and selector slot. */
constexpr int slotCaptionHeight = 18;

/** One slot per parameterTable row, indexed by row. */
extern const Box knobSlotTable[numParameterRows];

struct SelectorSlot
{
    const char* id;
    Box box;
};

constexpr int numSelectors = 7;

/** core_type, detector_type, wave, division, bpm, random_mode, archive_clip. */
extern const SelectorSlot selectorSlotTable[numSelectors];

/** The slot of a parameter id among the knob rows and selectors; nullptr when none. */
const Box* slotForId (const char* id);

//==============================================================================
// Patch jacks

struct JackRow
{
    int section;        // 0..8: core, detector, structure, pressure, envelopes, modulation, chamber, archive, instability
    bool isOutput;
    int number;         // ModTarget index for an input, ModSource index for an output
    const char* label;
};

constexpr int numJacks = 45;
constexpr int jackWidth = 36;
constexpr int jackHeight = 42;
constexpr int jackAnchorDrop = 20;   // anchor = (x + w / 2, y + 20)

extern const JackRow jackTable[numJacks];

/** Order of a jack inside its section. */
int jackSortKey (int row);

/** The 45 jack button rectangles in jackTable order. */
std::array<Box, numJacks> layoutJacks();

/** Event inputs take triggers; their printed rings are orange. */
constexpr bool isEventInputNumber (int number) { return isEventTarget (number); }

//==============================================================================
// Buttons, boxes and displays on the canvas

enum class PanelControl
{
    bpmSync, archiveDisplay, archivePlay, archiveRetrigger, archiveStop, archiveLoop,
    freeze, resetMaterial, trigNormal, damp, playHold, midiDrone, stopAll, mute,
    hideCables, guide, sequencer, presetBox, presetPrevious, presetNext, presetSave,
    presetLoad, patchView, reloadPreset, materialLabel, sizeBox, midiSettings,
    count
};

struct ControlSlot
{
    PanelControl control;
    const char* printedText;   // the text the plate carries for a reference button, else nullptr
    Box box;
    int lampX = -1, lampY = -1; // lamp centre inside the control; -1 = no lamp
};

constexpr int numPanelControls = static_cast<int> (PanelControl::count);

/** Indexed by PanelControl. */
extern const ControlSlot controlSlotTable[numPanelControls];

inline const ControlSlot& controlSlot (PanelControl c) { return controlSlotTable[static_cast<int> (c)]; }

//==============================================================================
// Live elements painted by the canvas

/** VU face window, the needle pivot below it and the needle's length. */
constexpr Box vuFace { 43, 177, 433, 98 };
constexpr float vuPivotX = 261.0f, vuPivotY = 450.0f, vuNeedleLength = 269.0f;

/** Centre x of the 20 event LEDs; each LED is 8 x 17 at y 222. */
extern const int eventLedX[20];
constexpr int eventLedTop = 222, eventLedHeight = 17;

/** Status lamps (radius 7): power, ready (dark after the first reset), activity. */
constexpr int statusLampX = 1036;
constexpr int statusLampY[3] = { 216, 241, 266 };
constexpr float statusLampRadius = 7.0f;

/** The 24 x 24 lamp sprites of the plate: lit, and dark. */
constexpr Box litLampSprite { 1024, 204, 24, 24 };
constexpr Box darkLampSprite { 1024, 254, 24, 24 };

/** Instability range lamps (radius 6) at (236, 1132 + 28 i). */
constexpr int rangeLampX = 236, rangeLampTop = 1132, rangeLampStep = 28;
constexpr float rangeLampRadius = 6.0f;

/** Output meters: 12 segments of 7 x 7 at y = 1259 - 10 i. */
constexpr int meterX[2] = { 891, 932 };
constexpr int meterBottomSegmentY = 1259, meterSegmentStep = 10, meterSegments = 12;

/** One-line info display and the status sentence strip. */
constexpr Box infoDisplay { 991, 27, 180, 18 };
constexpr Box infoText { 993, 28, 176, 16 };
constexpr Box statusStrip { 615, 150, 556, 18 };
constexpr Box statusTextBox { 617, 151, 552, 16 };

/** The random-mode lever sprite and the plain track the background copies over it. */
constexpr Box randomLever { 656, 846, 21, 19 };
constexpr Box randomTrack { 686, 846, 22, 19 };

//==============================================================================
// What the background repaints on the plate

/** Radius of the dark well painted under a knob or selector centre: 64 for the
    instability disc, 49 output, 32 note, 28 the FILE knob, 25 any other. */
int knobWellRadius (const char* id);

/** Rectangles the background in-paints from their one-pixel frame before showing
    the plate: the VU face's top, the logo strip, LOOP's cap, the MIDI / DRONE lamp
    and the four range lamps (23 x 23 squares about their centres), and 21 small
    marks above the jacks. The plate keeps plain surface on every frame. */
constexpr int numInpaintAreas = 29;
extern const Box inpaintAreas[numInpaintAreas];

/** The MIDI / DRONE caption rows the background replaces by a blend of the rows
    just above and below (x 536..589, rows 1189..1210 from rows 1188 and 1211). */
constexpr Box midiDroneCaptionBlend { 536, 1188, 54, 24 };

//==============================================================================
// Overlays and the cable editor

/** Every overlay's home rectangle (before placement scales it into view). */
constexpr Box overlayHome { 14, 190, 1170, 615 };
constexpr int overlayWidth = 1170, overlayHeight = 615;

constexpr int cableEditorWidth = 374, cableEditorHeight = 184;

enum class CableEditorChild { title, close, caption, depthKnob, value, previous, next, enabled, help, patchList, count };
extern const Box cableEditorChildTable[static_cast<int> (CableEditorChild::count)];

inline const Box& cableEditorChild (CableEditorChild c) { return cableEditorChildTable[static_cast<int> (c)]; }

/** Patch list rows: y = 51 + 34 k, height 26. */
constexpr int patchRowTop = 51, patchRowStep = 34, patchRowHeight = 26;
struct PatchRowColumns { int numberX, numberW, sourceX, sourceW, targetX, targetW, depthX, depthW, enabledX, enabledW, valueX, valueW; };
constexpr PatchRowColumns patchRowColumns { 12, 32, 48, 220, 280, 250, 548, 350, 909, 52, 973, 175 };
constexpr Box patchCloseButton { 965, 12, 185, 28 };
constexpr Box guideCloseButton { 1106, 22, 38, 38 };
} // namespace PanelLayout
