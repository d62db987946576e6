#pragma once

#include "editor/layout/PanelLayout.h"

/** The sequencer plate's geometry as plain data, in the plate's own 1170 x 615
    pixels (x to the right, y down). The overlay places and draws from these
    tables, and the plate artwork leaves each of these places plain. */
namespace SequencerLayout
{
using Box = PanelLayout::Box;

constexpr int width = PanelLayout::overlayWidth;
constexpr int height = PanelLayout::overlayHeight;

constexpr Box runButton   { 430, 71, 99, 42 };
constexpr Box stopButton  { 535, 71, 99, 42 };
constexpr Box syncButton  { 642, 71, 104, 42 };
constexpr Box resetButton { 752, 71, 104, 42 };
constexpr Box closeButton { 1010, 66, 116, 36 };

constexpr Box tempoKnob    { 74, 55, 85, 81 };
constexpr Box lengthKnob   { 190, 55, 85, 81 };
constexpr Box gateTimeKnob { 306, 55, 85, 81 };
constexpr Box orderKnob    { 867, 63, 91, 72 };

/** Steps 1..8 are row A (upper), 9..16 row B (lower); index 0..15. */
constexpr Box stepKey (int index)   { return { 80 + (index % 8) * 129, index < 8 ? 211 : 397, 112, 55 }; }
constexpr Box pitchKnob (int index) { return { 99 + (index % 8) * 129, index < 8 ? 276 : 462, 73, 72 }; }

/** Plate grooves: y of each, and the x span of the dark line. */
constexpr float grooveY[3] = { 165.0f, 356.0f, 548.0f };
constexpr float grooveLeft = 61.0f, grooveRight = 1128.0f;

/** Paper labels under the transport buttons; seed picks the strip's tearing. */
struct PaperLabel
{
    const char* text;
    Box box;
    int seed;
};

constexpr PaperLabel paperLabels[4] = {
    { "START", { 430, 117, 98, 28 }, 1 },
    { "STOP",  { 535, 117, 98, 28 }, 2 },
    { "SYNC",  { 642, 117, 104, 28 }, 3 },
    { "RESET", { 752, 117, 104, 28 }, 4 },
};

/** Printed captions: UTF-8 text (through juce::CharPointer_UTF8), the bold panel
    face at fontHeight, vertically centred in box. */
enum class CaptionAlign { centred, left, right };

struct Caption
{
    const char* utf8;
    float fontHeight;
    Box box;
    CaptionAlign align;
    bool rowTitle;   // the brighter row colour instead of the caption colour
};

constexpr Caption captions[8] = {
    { "ТЕМП",        13.0f, { 75, 140, 83, 17 },   CaptionAlign::centred, false },
    { "ДЛИНА",       13.0f, { 190, 140, 85, 17 },  CaptionAlign::centred, false },
    { "ДЛИТ. ЗВУКА", 13.0f, { 296, 140, 105, 17 }, CaptionAlign::centred, false },
    { "ПОРЯДОК",     13.0f, { 862, 140, 104, 17 }, CaptionAlign::centred, false },
    { "РЯД А  ·  ШАГИ 1–8",  15.0f, { 101, 181, 495, 21 }, CaptionAlign::left, true },
    { "РЯД Б  ·  ШАГИ 9–16", 15.0f, { 101, 369, 495, 21 }, CaptionAlign::left, true },
    { "КЛАВИША: ЗВУК / ПАУЗА     РУЧКА: ПОЛУТОНЫ ОТ ОСНОВНОЙ НОТЫ", 12.0f, { 79, 560, 860, 22 }, CaptionAlign::left, false },
    { "БЛОК АВТОМАТИКИ  /  № 040", 12.0f, { 882, 560, 232, 22 }, CaptionAlign::right, false },
};

/** The run lamp's centre, and the radius of the order icons around the order knob. */
constexpr float runLampX = 976.0f, runLampY = 91.0f;
constexpr float orderIconRadius = 40.0f;
} // namespace SequencerLayout
