/*
 * Pins down what a host and saved states see of the processor: parameter order, ids, names, ranges
 * and defaults, the rule for which modulation routes are allowed, the gestures around a value
 * change, and the program and latency figures. Each fixture test gets a new processor and finds
 * parameters by id or by index. No audio is rendered, so the expectations describe the state
 * straight after construction.
 */
#include "OmbrikProcessor.h"

#include <gtest/gtest.h>

namespace
{
    struct ProcessorFixture : ::testing::Test
    {
        OmbrikProcessor processor;

        juce::RangedAudioParameter& parameter (const juce::String& id)
        {
            auto* p = processor.parameters.getParameter (id);
            EXPECT_NE (p, nullptr) << id;
            return *p;
        }

        juce::String idAt (int index)
        {
            // An index whose parameter carries no id yields an empty string, so the caller's
            // comparison fails with its index instead of crashing.
            auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[index]);
            return p != nullptr ? p->paramID : juce::String();
        }
    };
}

TEST_F (ProcessorFixture, HasExactly161ParametersInCreationOrder)
{
    ASSERT_EQ (processor.getParameters().size(), numParameters);

    // These are samples at the edges of the groups, enough to catch an insertion, which shifts
    // every later index. Routes take four places each from 43, so route 7 starts at 43 + 6 * 4 =
    // 67. Steps take two each from 128, so step 7 starts at 128 + 6 * 2 = 140.
    const std::pair<int, const char*> expected[] = {
        { 0, "corelevel" }, { 2, "note" }, { 34, "output" }, { 35, "mode" }, { 36, "wave" },
        { 42, "damp" }, { 43, "route_1_source" }, { 44, "route_1_target" }, { 45, "route_1_depth" },
        { 46, "route_1_enabled" }, { 67, "route_7_source" }, { 106, "route_16_enabled" },
        { 107, "corium_heat" }, { 111, "fracture_brittle" }, { 112, "core_type" }, { 114, "evolution_hold" },
        { 115, "archive_level" }, { 117, "archive_clip" }, { 118, "detector_env_decay" },
        { 119, "archive_play" }, { 122, "archive_stop" }, { 127, "seq_gate_time" },
        { 128, "seq_pitch_01" }, { 129, "seq_gate_01" }, { 140, "seq_pitch_07" },
        { 158, "seq_pitch_16" }, { 159, "seq_gate_16" }, { 160, "seq_order" },
    };

    for (const auto& [index, id] : expected)
        EXPECT_EQ (idAt (index), juce::String (id)) << "index " << index;
}

TEST_F (ProcessorFixture, EveryParameterCarriesVersionHintOne)
{
    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (ranged, nullptr);
        // JUCE uses the version hint when it orders Audio Unit parameters, so the hint of an
        // existing parameter must not drift.
        EXPECT_EQ (ranged->getVersionHint(), 1) << ranged->paramID;
    }
}

TEST_F (ProcessorFixture, RowsTakeTheirTableNamesRangesAndDefaults)
{
    for (int row = 0; row < numParameterRows; ++row)
    {
        const auto& info = parameterTable[row];
        // The lookup goes by id, so this test does not depend on the row's place in the host
        // order.
        auto& p = parameter (info.id);
        EXPECT_EQ (p.getName (100), juce::String (info.name));
        EXPECT_FLOAT_EQ (p.getNormalisableRange().start, (float) info.minimum) << info.id;
        EXPECT_FLOAT_EQ (p.getNormalisableRange().end, (float) info.maximum) << info.id;
        // The default is stored normalised and converted back here, which costs some precision,
        // hence the wider tolerance.
        EXPECT_NEAR (p.convertFrom0to1 (p.getDefaultValue()), (float) info.defaultValue, 1.0e-3) << info.id;
    }
}

TEST_F (ProcessorFixture, CutoffCentresOnTheGeometricMean)
{
    auto& cutoff = parameter ("pressure_cutoff");
    // The figures fit a range of 20 to 20000: the geometric mean is sqrt(20 * 20000) = 632.46, and
    // the skew that puts it at the middle is log(0.5) / log(612.46 / 19980) = 0.19889. A skew of
    // 1, as for core_tune, is linear.
    EXPECT_NEAR (cutoff.getNormalisableRange().skew, 0.1988938f, 1.0e-6f);
    EXPECT_NEAR (cutoff.convertFrom0to1 (0.5f), 632.46f, 0.05f);
    EXPECT_EQ (parameter ("core_tune").getNormalisableRange().skew, 1.0f);
}

TEST_F (ProcessorFixture, HostNamesAndChoiceTexts)
{
    EXPECT_EQ (parameter ("route_7_source").getName (100), "Patch 7 Source");
    EXPECT_EQ (parameter ("route_16_enabled").getName (100), "Patch 16 Enabled");
    EXPECT_EQ (parameter ("seq_pitch_07").getName (100), "Step 07 Pitch");
    EXPECT_EQ (parameter ("seq_gate_16").getName (100), "Step 16 Gate");
    EXPECT_EQ (parameter ("mode").getName (100), "Performance Mode");

    auto* clip = dynamic_cast<juce::AudioParameterChoice*> (&parameter ("archive_clip"));
    ASSERT_NE (clip, nullptr);
    // A choice parameter's value is an index into this list, so a reordered list would make the
    // same value select another clip.
    EXPECT_EQ (clip->choices, juce::StringArray ({ "PRIPYAT EVACUATION", "CHERNOBYL TELEPHONE", "DUGA-3 / RUSSIAN WOODPECKER" }));

    auto* target = dynamic_cast<juce::AudioParameterChoice*> (&parameter ("route_1_target"));
    ASSERT_NE (target, nullptr);
    EXPECT_EQ (target->choices.size(), numModTargets);
    // The position in the list matters as well as the text, since routes refer to targets by
    // number.
    EXPECT_EQ (target->choices[11], "S/H TRIG");
}

TEST_F (ProcessorFixture, NewProcessorSwitchDefaults)
{
    const juce::StringArray onByDefault { "seq_sync", "structure_normal" };

    for (auto* p : processor.getParameters())
    {
        auto* boolean = dynamic_cast<juce::AudioParameterBool*> (p);
        if (boolean == nullptr)
            continue;

        // Switches not named here, such as route_1_enabled, must start off. The prefix also fits
        // seq_gate_time, which reaches this line only if it is a boolean.
        const bool expectedOn = onByDefault.contains (boolean->paramID) || boolean->paramID.startsWith ("seq_gate_");
        EXPECT_EQ (boolean->get(), expectedOn) << boolean->paramID;
    }

    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (parameter ("division")).getCurrentChoiceName(), "1/4");
}

TEST (RouteCompatibility, FollowsTheOneRule)
{
    struct Case { int source, target; bool compatible; };
    // Whether a target is accepted depends on the pair: 5 is open to sources 1 and 8 but not to
    // source 5. The edges are covered too: source 0, target 0, source 9, source -1 and target 38
    // are refused, while target 37 is accepted.
    const Case cases[] = {
        { 5, 9, true }, { 1, 5, true }, { 7, 11, true }, { 8, 11, false }, { 8, 5, true },
        { 5, 5, false }, { 1, 9, false }, { 0, 9, false }, { 5, 0, false }, { 5, 38, false },
        { 9, 1, false }, { 2, 37, true }, { 6, 32, true }, { 1, 35, true }, { 8, 36, true },
        { 3, 11, false }, { -1, 1, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isRouteCompatible (c.source, c.target), c.compatible) << c.source << " -> " << c.target;
}

TEST (RouteCompatibility, ContinuousSourcesReachEveryContinuousTarget)
{
    for (int source = 2; source <= 6; ++source)
    {
        int reachable = 0;
        for (int target = 0; target < numModTargets; ++target)
            reachable += isRouteCompatible (source, target) ? 1 : 0;
        // A target added, removed or given another kind can change this count, which then has to
        // be updated deliberately.
        EXPECT_EQ (reachable, 33) << source;
    }
}

TEST (ParameterIds, RoutesAreUnpaddedAndStepsTwoDigit)
{
    // The arguments count from zero and the ids from one, so 6 gives route 7 and step 07.
    EXPECT_EQ (routeParameterId (6, "source"), "route_7_source");
    EXPECT_EQ (routeParameterId (15, "enabled"), "route_16_enabled");
    EXPECT_EQ (stepParameterId (6, "pitch"), "seq_pitch_07");
    EXPECT_EQ (stepParameterId (15, "gate"), "seq_gate_16");
}

namespace
{
    /** Records the gestures and value changes a host would see. */
    struct GestureRecorder : juce::AudioProcessorListener
    {
        int begins = 0, ends = 0, changes = 0;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }
    };
}

TEST_F (ProcessorFixture, SetParameterWithGestureSnapsAndWrapsOneGesture)
{
    GestureRecorder recorder;
    processor.addListener (&recorder);

    // 40 lies above the top of the range and must land on 16. The raw value is in the parameter's
    // own units, not normalised.
    processor.setParameterWithGesture ("seq_length", 40.0f);
    EXPECT_EQ (processor.parameters.getRawParameterValue ("seq_length")->load(), 16.0f);
    EXPECT_EQ (recorder.begins, 1);
    EXPECT_EQ (recorder.ends, 1);
    EXPECT_EQ (recorder.changes, 1);

    // The recorder dies at the end of the test, before the fixture's processor, so it has to be
    // unregistered first.
    processor.removeListener (&recorder);
}

TEST_F (ProcessorFixture, SetParameterWithGestureIgnoresUnknownIdsAndUnchangedValues)
{
    GestureRecorder recorder;
    processor.addListener (&recorder);

    processor.setParameterWithGesture ("no_such_parameter", 1.0f);
    // This call and the next rely on a new processor: 36 and on are the values these parameters
    // already have, so not even an empty gesture may reach the host.
    processor.setParameterWithGesture ("note", 36.0f);
    processor.setParameterWithGesture ("structure_normal", 1.0f);

    EXPECT_EQ (recorder.begins, 0);
    EXPECT_EQ (recorder.ends, 0);
    EXPECT_EQ (recorder.changes, 0);

    processor.removeListener (&recorder);
}

TEST_F (ProcessorFixture, HasOneProgramCalledCurrent)
{
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Current");
    // An index beyond the single program must still give its name.
    EXPECT_EQ (processor.getProgramName (3), "Current");
    EXPECT_EQ (processor.getName(), "VORTALUNE");
    // The latency is reported before prepareToPlay has been called.
    EXPECT_EQ (processor.getLatencySamples(), 4);
}
