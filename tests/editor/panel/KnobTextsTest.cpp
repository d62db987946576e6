// The texts knobs and selectors show, the typed-value readers, the output
// knob's travel and the captions.

#include "../EditorTestSupport.h"

#include "KnobTaper.h"
#include "editor/panel/KnobTexts.h"

using namespace KnobTexts;

TEST (KnobTexts, ValuesReadInTheirUnits)
{
    // The pairs sit on either side of the switching points. Frequencies change to kHz at 1000, so
    // 999 still reads 999.0 Hz. Percentages have two decimals below 10 and one from 10 on, while
    // the x unit keeps two even at 12.5. A zero rate or density reads OFF, except for the
    // evolution rate, which reads PAUSED.
    const std::tuple<int, double, const char*> cases[] = {
        { Row::pressureCutoff, 20000.0, "20.00 kHz" }, { Row::pressureCutoff, 999.0, "999.0 Hz" },
        { Row::pressureCutoff, 1000.0, "1.00 kHz" },   { Row::note, 36.0, "36.0 MIDI" },
        { Row::coreShape, 9.99, "9.99 %" },            { Row::coreShape, 10.0, "10.0 %" },
        { Row::evolutionRate, 1.0, "1.00 x" },         { Row::evolutionRate, 12.5, "12.50 x" },
        { Row::detectorDensity, 0.0, "OFF" },          { Row::lfoRate, 0.0, "OFF" },
        { Row::randomRate, 0.0, "OFF" },               { Row::evolutionRate, 0.0, "PAUSED" },
        { Row::lfoRate, 0.2, "0.20 Hz" },              { Row::coreTune, -7.5, "-7.50 st" },
        { Row::output, -12.0, "-12.0 dB" },            { Row::aAttack, 5.0, "5.00 ms" },
    };

    // The result is a juce::String, so comparing it with the table's text compares characters and
    // not pointers. The message names the parameter because several rows share a value.
    for (auto& [row, value, text] : cases)
        EXPECT_EQ (formatParameterValue (row, value), text) << parameterTable[row].id << " " << value;
}

TEST (KnobTexts, KnobTextsDependOnSyncAndRandomMode)
{
    // These texts depend on other parameters as well as on the knob's own value, so they need a
    // live editor and processor, unlike the plain formatter above.
    EditorHarness harness (100);
    auto& editor = harness.ed();

    setParameter (harness.proc(), "sync", 1.0f);
    // Zero wins over sync: the LFO is reported as off even though sync is on.
    EXPECT_EQ (EditorTestAccess::knobValueText (editor, Row::lfoRate, 0.0), "OFF");
    EXPECT_EQ (EditorTestAccess::knobValueText (editor, Row::lfoRate, 3.0), "SYNC ON");
    // The slider is asked as well, which proves that the knob on the panel uses this text and not
    // the plain formatter.
    EXPECT_EQ (harness.find<juce::Slider> ("lfo_rate").getTextFromValue (3.0), "SYNC ON");

    setParameter (harness.proc(), "random_mode", 1.0f);
    EXPECT_EQ (EditorTestAccess::knobValueText (editor, Row::randomRate, 2.0), "S/H ON");
    // Going back to mode 0 brings the rate in Hz back without a tick, so the mode is read each
    // time the text is made.
    setParameter (harness.proc(), "random_mode", 0.0f);
    EXPECT_EQ (EditorTestAccess::knobValueText (editor, Row::randomRate, 2.0), "2.00 Hz");
}

TEST (KnobTexts, TypedValuesAreRead)
{
    // A k before the unit multiplies by 1000 in either case, so "2.5 KHZ" gives 2500. Other units
    // are ignored, and text without a number reads as 0.
    const std::pair<const char*, double> cases[] = {
        { "2.5 kHz", 2500.0 }, { "2.5 KHZ", 2500.0 }, { "440", 440.0 }, { "-3 dB", -3.0 }, { "12 %", 12.0 }, { "x", 0.0 }
    };
    for (auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ (knobValueFromText (text), value) << text;

    EXPECT_DOUBLE_EQ (bpmFromText ("87 BPM"), 87.0);
}

TEST (KnobTexts, SelectorTexts)
{
    // Between two waves the text gives the share of the way to the next one: 1.5 is 50% from TRI
    // to SQUARE. Values very near a pure wave take its name, so 0.99999 is TRI and not 100%.
    // Divisions are rounded, 2.4 to entry 2, and those beyond either end are held at the ends.
    // File numbers are shown from one, with 7 held at the last, 03.
    const std::tuple<juce::String (*) (double), double, const char*> cases[] = {
        { waveText, 0.0, "SINE" },        { waveText, 0.35, "S>T 35%" },   { waveText, 1.0, "TRI" },
        { waveText, 1.5, "T>Q 50%" },     { waveText, 2.0, "SQUARE" },     { waveText, 0.99999, "TRI" },
        { divisionText, 0.0, "1/1" },     { divisionText, 2.4, "1/4" },    { divisionText, 9.0, "1/16" },
        { divisionText, -1.0, "1/1" },    { bpmText, 119.6, "120 BPM" },   { coreTypeText, 0.4, "ELECTRICAL" },
        { coreTypeText, 0.6, "CORIUM" },  { detectorTypeText, 1.0, "FRACTURE" }, { randomModeText, 1.0, "S/H" },
        { fileNumberText, 0.0, "01" },    { fileNumberText, 2.0, "03" },   { fileNumberText, 7.0, "03" },
    };

    for (auto& [function, value, text] : cases)
        EXPECT_EQ (function (value), text) << value;
}

TEST (KnobTexts, TheOutputKnobSpendsHalfItsTravelBelowZeroDecibels)
{
    // The travel is two straight pieces that meet at 0 dB: the lower half covers 60 dB and the
    // upper half 6 dB. A proportion of 0.25 is halfway up the lower piece, -60 + 0.5 x 60 = -30,
    // and 0.75 is halfway up the upper one, 0.5 x 6 = 3.
    const std::pair<double, double> pairs[] = { { 0.0, -60.0 }, { 0.25, -30.0 }, { 0.5, 0.0 }, { 0.75, 3.0 }, { 1.0, 6.0 } };
    for (auto& [proportion, decibels] : pairs)
    {
        EXPECT_NEAR (outputFrom0to1 (proportion), decibels, 1.0e-12);
        EXPECT_NEAR (outputTo0to1 (decibels), proportion, 1.0e-12);
    }

    // Both directions hold their input to the range, so a position or level outside it lands on
    // the nearest end.
    EXPECT_DOUBLE_EQ (outputFrom0to1 (-1.0), -60.0);
    EXPECT_DOUBLE_EQ (outputFrom0to1 (2.0), 6.0);
    EXPECT_DOUBLE_EQ (outputTo0to1 (-90.0), 0.0);
    EXPECT_DOUBLE_EQ (outputTo0to1 (12.0), 1.0);

    // The functions alone do not prove that the knob uses them, so one point in each direction is
    // read back through the real slider.
    EditorHarness harness (100);
    auto& knob = harness.find<juce::Slider> ("output");
    EXPECT_NEAR (knob.proportionOfLengthToValue (0.25), -30.0, 1.0e-9);
    EXPECT_NEAR (knob.valueToProportionOfLength (3.0), 0.75, 1.0e-9);
}

TEST (KnobTexts, KnobsMeetTheirTaperCentreAtMidTravel)
{
    EditorHarness harness (100);
    for (int row = 0; row < numParameterRows; ++row)
    {
        // The output knob is left out because its middle is set by the two-piece travel tested
        // above and not by a taper centre.
        if (row == Row::output)
            continue;
        auto& knob = harness.find<juce::Slider> (parameterTable[row].id);
        // The tolerance scales with each parameter's range, so that wide and narrow ranges are
        // judged alike: a span of 20000 allows an error of 0.02.
        EXPECT_NEAR (knob.proportionOfLengthToValue (0.5), taperCentre (row),
                     1.0e-6 * (parameterTable[row].maximum - parameterTable[row].minimum)) << parameterTable[row].id;
    }

    auto& bpm = harness.find<juce::Slider> ("bpm");
    EXPECT_NEAR (bpm.proportionOfLengthToValue (0.5), 120.0, 1.0e-6);
}

TEST (KnobTexts, Captions)
{
    // The A and B rows keep their letter, as both have the same set of knobs. The two detector
    // decays get different words, CLICK and EVENT, since a bare DECAY would not tell them apart.
    const std::pair<int, const char*> cases[] = {
        { Row::aAttack, "A ATTACK" },       { Row::bRelease, "B RELEASE" },       { Row::pressureCutoff, "CUTOFF" },
        { Row::coreTune, "TUNE" },          { Row::output, "OUTPUT" },            { Row::corelevel, "LEVEL" },
        { Row::structuremix, "MIX" },       { Row::note, "DRONE NOTE" },          { Row::evolutionRate, "MATERIAL RATE" },
        { Row::detectorDecay, "CLICK DECAY" }, { Row::detectorEnvDecay, "EVENT DECAY" },
        { Row::fractureBrittle, "BRITTLENESS" }, { Row::instability, "INSTABILITY" },
        { Row::structureMaterial, "MATERIAL" },
    };
    for (auto& [row, caption] : cases)
        EXPECT_EQ (shortParameterLabel (row), caption) << parameterTable[row].id;
}
