/*
 * Tests loading presets at two levels. The value tests look at the snapshots that
 * builtInPresetValues() returns, with no processor involved. The fixture tests load by index into
 * a processor: -1 is Init, 0 to 5 are the built-in sets, and 6 is a stored state read from an
 * embedded resource. They first scramble the parameters and plant some settings of the user's own,
 * so that a value the load forgets, or a setting it should have kept, shows up.
 */
#include "FactoryPresets.h"
#include "../state/StateTestSupport.h"

#include "BinaryData.h"

using namespace StateTestSupport;

namespace
{
    /** Counts the host gestures a processor starts. */
    struct GestureCounter : juce::AudioProcessorListener
    {
        int gestures = 0;
        // The listener interface declares this callback and the next one pure virtual, so they
        // need bodies even though only gesture starts are counted.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    };

    struct PresetFixture : ::testing::Test
    {
        OmbrikProcessor processor;

        /** Moves every parameter away from where any preset puts it. */
        void scramble()
        {
            // The fixed seed gives the same values on each run, so a failure can be repeated.
            juce::Random random (99);

            for (auto* parameter : processor.getParameters())
                parameter->setValueNotifyingHost (random.nextFloat());
        }

        // Sets up both sides of the rule for a load. The mapping and the interface scale must
        // survive it, while the preset name and the play hold must be cleared. The reset request
        // starts as false so that a test can see whether the load raised it.
        void keepSomethingOfOurOwn()
        {
            processor.addMidiMapping (3, 21, "core_fm");
            processor.uiScalePercent = 55;
            processor.setPresetName ("Mine");
            processor.playHold = true;
            processor.resetRequest = false;
        }

        void expectEveryParameterAtItsDefault()
        {
            for (auto* parameter : processor.getParameters())
                EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << idOf (parameter);
        }

        void expectSequencerAndArchiveAtDefaults()
        {
            for (auto* id : { "seq_run", "seq_sync", "seq_tempo", "seq_length", "seq_gate_time", "seq_order",
                              "archive_mode", "archive_clip", "archive_play", "archive_retrigger", "archive_stop" })
                EXPECT_EQ (valueOf (processor, id), defaultOf (processor, id)) << id;

            // Step ids are built from a zero-based step number. A resting step has pitch 0 and its
            // gate on, so an all-zero sequencer would fail.
            for (int step = 0; step < numSequencerSteps; ++step)
            {
                EXPECT_EQ (valueOf (processor, stepParameterId (step, "pitch")), 0.0f);
                EXPECT_EQ (valueOf (processor, stepParameterId (step, "gate")), 1.0f);
            }
        }
    };

    /** Names the first field in which two snapshots differ; empty when they agree.
        Rows may differ by the rounding of a normalised single-precision parameter. */
    std::string snapshotDifference (const ParameterSnapshot& a, const ParameterSnapshot& b)
    {
        // The allowance grows with the range of the row, because the rounding happens on the 0 to
        // 1 scale: a row from 0 to 100 may be off by 0.0001.
        for (int row = 0; row < numParameterRows; ++row)
            if (std::abs (a.rows[(size_t) row] - b.rows[(size_t) row]) > 1e-6 * (parameterTable[row].maximum - parameterTable[row].minimum))
                return std::string ("row ") + parameterTable[row].id;

        // Each entry pairs the result of one comparison with the name to report. A field added to
        // the snapshot has to be added here too, or a difference in it goes unnoticed.
        const std::pair<bool, const char*> fields[] = {
            { a.drone == b.drone, "drone" }, { a.lfoSync == b.lfoSync, "lfoSync" },
            { a.randomSampleHold == b.randomSampleHold, "randomSampleHold" }, { a.mute == b.mute, "mute" },
            { a.damp == b.damp, "damp" }, { a.evolutionHold == b.evolutionHold, "evolutionHold" },
            { a.archivePlay == b.archivePlay, "archivePlay" }, { a.archiveRetrigger == b.archiveRetrigger, "archiveRetrigger" },
            { a.archiveStop == b.archiveStop, "archiveStop" }, { a.structureNormal == b.structureNormal, "structureNormal" },
            { a.division == b.division, "division" }, { a.coreType == b.coreType, "coreType" },
            { a.detectorType == b.detectorType, "detectorType" }, { a.archiveMode == b.archiveMode, "archiveMode" },
            { a.archiveClip == b.archiveClip, "archiveClip" }, { a.wave == b.wave, "wave" }, { a.bpm == b.bpm, "bpm" },
            { a.modDepth == b.modDepth, "modDepth" }, { a.inputDepth == b.inputDepth, "inputDepth" },
        };

        for (const auto& [same, name] : fields)
            if (! same)
                return name;

        for (size_t slot = 0; slot < a.routes.size(); ++slot)
        {
            const auto& x = a.routes[slot];
            const auto& y = b.routes[slot];

            // Route fields are compared exactly, depth included, with no allowance as for the
            // rows.
            if (x.source != y.source || x.target != y.target || x.depth != y.depth || x.enabled != y.enabled)
                return "route " + std::to_string (slot + 1);
        }

        return {};
    }
}

//==============================================================================
TEST (FactoryPresetValues, InitIsTheDefaultSnapshot)
{
    const auto init = engineDefaultSnapshot();
    // The engine's default, a freshly constructed snapshot and the result for a negative index
    // must all agree, since each can serve as the starting point.
    EXPECT_EQ (snapshotDifference (init, ParameterSnapshot()), "");
    EXPECT_EQ (snapshotDifference (builtInPresetValues (-1), init), "");
    EXPECT_EQ (snapshotDifference (builtInPresetValues (-7), init), "");

    const auto rows = defaultRowValues();
    for (int row = 0; row < numParameterRows; ++row)
        EXPECT_EQ (rows[(size_t) row], parameterTable[row].defaultValue) << parameterTable[row].id;

    // Fixed numbers, because the checks above only compare sources with each other and would still
    // pass if they all changed together.
    EXPECT_FALSE (init.drone);
    EXPECT_TRUE (init.structureNormal);
    EXPECT_EQ (init.division, 2);
    EXPECT_EQ (init.bpm, 120.0);
    EXPECT_EQ (init.rows[Row::pressureCutoff], 20000.0);
    EXPECT_EQ (init.rows[Row::output], -12.0);
}

TEST (FactoryPresetValues, BuiltInSetsWriteTheirValuesOverInit)
{
    // Rows fill these fields by position, so the order of the doubles has to match the columns of
    // the table below.
    struct Expected
    {
        int index;
        double corelevel, structuremix, note, detectorDensity, cutoff, output, coriumHeat, fractureStress;
        int coreType, detectorType;
    };

    // The first three sets share heat 65 and stress 45 and differ in levels, note, density, cutoff
    // and output. The last three also switch the core type, the detector type or both.
    const Expected sets[] = {
        { 0, 85, 25, 36, 0.2, 2200, -9, 65, 45, 0, 0 },
        { 1, 0, 100, 40, 2.5, 7000, -9, 65, 45, 0, 0 },
        { 2, 65, 80, 29, 8, 4200, -13, 65, 45, 0, 0 },
        { 3, 82, 25, 30, 0.15, 2600, -9, 78, 60, 1, 0 },
        { 4, 0, 95, 38, 3.8, 6500, -9, 58, 75, 0, 1 },
        { 5, 82, 95, 30, 3.8, 6500, -9, 58, 60, 1, 1 },
    };

    for (const auto& e : sets)
    {
        const auto v = builtInPresetValues (e.index);
        EXPECT_TRUE (v.drone) << e.index;
        // Exact equality works here because the snapshot holds doubles that have not yet passed
        // through a normalised parameter.
        EXPECT_EQ (v.rows[Row::corelevel], e.corelevel) << e.index;
        EXPECT_EQ (v.rows[Row::structuremix], e.structuremix) << e.index;
        EXPECT_EQ (v.rows[Row::note], e.note) << e.index;
        EXPECT_EQ (v.rows[Row::detectorDensity], e.detectorDensity) << e.index;
        EXPECT_EQ (v.rows[Row::pressureCutoff], e.cutoff) << e.index;
        EXPECT_EQ (v.rows[Row::output], e.output) << e.index;
        EXPECT_EQ (v.rows[Row::coriumHeat], e.coriumHeat) << e.index;
        EXPECT_EQ (v.rows[Row::fractureStress], e.fractureStress) << e.index;
        EXPECT_EQ (v.coreType, e.coreType) << e.index;
        EXPECT_EQ (v.detectorType, e.detectorType) << e.index;

        // Shared by every set.
        EXPECT_EQ (v.rows[Row::aAttack], 20.0) << e.index;
        EXPECT_EQ (v.rows[Row::aRelease], 1200.0) << e.index;
        EXPECT_EQ (v.rows[Row::bRelease], 2000.0) << e.index;
        EXPECT_EQ (v.rows[Row::archiveLevel], 60.0) << e.index;
        EXPECT_EQ (v.wave, 0.0);
        EXPECT_EQ (v.bpm, 120.0);
        EXPECT_EQ (v.division, 2);
        EXPECT_TRUE (v.structureNormal);
        EXPECT_FALSE (v.lfoSync || v.mute || v.damp || v.randomSampleHold);

        // Set 2 patches the first two routes, so its check starts at slot 2. For the other sets
        // the routes must be off from slot 0 on.
        for (int slot = (e.index == 2 ? 2 : 0); slot < numRoutes; ++slot)
        {
            EXPECT_FALSE (v.routes[(size_t) slot].enabled) << e.index << " route " << slot + 1;
            EXPECT_EQ (v.routes[(size_t) slot].source, 0);
            EXPECT_EQ (v.routes[(size_t) slot].depth, 0.0);
        }
    }

    // The two routes skipped in the loop are checked here by source, target, depth and switch.
    const auto unstable = builtInPresetValues (2);
    EXPECT_EQ (unstable.routes[0].source, ModSource::lfo);
    EXPECT_EQ (unstable.routes[0].target, ModTarget::cutoff);
    EXPECT_EQ (unstable.routes[0].depth, 24.0);
    EXPECT_TRUE (unstable.routes[0].enabled);
    EXPECT_EQ (unstable.routes[1].source, ModSource::random);
    EXPECT_EQ (unstable.routes[1].target, ModTarget::tune);
    EXPECT_EQ (unstable.routes[1].depth, 8.0);
    EXPECT_TRUE (unstable.routes[1].enabled);
}

//==============================================================================
TEST_F (PresetFixture, ANewProcessorHoldsInit)
{
    expectEveryParameterAtItsDefault();
    EXPECT_EQ (processor.presetIndex.load(), -1);
    // This snapshot is read back from live parameters, so it relies on the rounding allowance in
    // snapshotDifference().
    EXPECT_EQ (snapshotDifference (processor.takeParameterSnapshot(), engineDefaultSnapshot()), "");
}

TEST_F (PresetFixture, InitPutsEveryParameterAtItsDefaultAndRequestsAFullReset)
{
    scramble();
    keepSomethingOfOurOwn();
    // Gives the load something to clear; the value must be back at 0 afterwards.
    processor.archiveCommands = 1;
    // Taken after the planted mapping was added and before the load, so it is the state that has
    // to survive.
    const auto mappings = fingerprintOf (processor).mappings;
    const auto generation = processor.stateGeneration.load();

    ASSERT_TRUE (processor.loadFactoryPreset (-1));

    expectEveryParameterAtItsDefault();
    EXPECT_EQ (processor.presetIndex.load(), -1);
    EXPECT_EQ (processor.getPresetName(), "");
    EXPECT_EQ (fingerprintOf (processor).mappings, mappings);
    EXPECT_EQ (processor.uiScalePercent.load(), 55);
    EXPECT_FALSE (processor.playHold.load());
    EXPECT_TRUE (processor.resetRequest.load());
    EXPECT_EQ (processor.archiveCommands.load(), 0);
    // A load moves the counter by exactly two, and the preset generation ends on the same number,
    // which ties the preset to this state write.
    EXPECT_EQ (processor.stateGeneration.load(), generation + 2);
    EXPECT_EQ (processor.presetGeneration.load(), processor.stateGeneration.load());
}

TEST_F (PresetFixture, EachBuiltInSetSetsEveryParameter)
{
    for (int index = 0; index < numBuiltInPresets; ++index)
    {
        // Scrambles again for each set, so a value that one set fails to write cannot be hidden by
        // the set loaded before it.
        scramble();
        keepSomethingOfOurOwn();
        const auto mappings = fingerprintOf (processor).mappings;

        ASSERT_TRUE (processor.loadFactoryPreset (index));
        const auto v = builtInPresetValues (index);

        for (int row = 0; row < numParameterRows; ++row)
            EXPECT_NEAR (valueOf (processor, parameterTable[row].id), (float) v.rows[(size_t) row],
                         1e-5f * (float) (parameterTable[row].maximum - parameterTable[row].minimum))
                << "set " << index << " " << parameterTable[row].id;

        // The sets have drone switched on in their snapshot, which is value 1 of the mode
        // parameter.
        EXPECT_EQ (valueOf (processor, "mode"), 1.0f);
        EXPECT_EQ (valueOf (processor, "core_type"), (float) v.coreType);
        EXPECT_EQ (valueOf (processor, "detector_type"), (float) v.detectorType);

        // These switches and choices must go back to zero even though the scramble may have moved
        // them.
        for (auto* id : { "wave", "sync", "random_mode", "mute", "damp", "evolution_hold" })
            EXPECT_EQ (valueOf (processor, id), 0.0f) << index << " " << id;

        EXPECT_EQ (valueOf (processor, "division"), 2.0f);
        EXPECT_EQ (valueOf (processor, "bpm"), 120.0f);
        EXPECT_EQ (valueOf (processor, "structure_normal"), 1.0f);
        // The sets carry no sequencer or archive values of their own, apart from the archive level
        // row, so the load has to put the defaults there.
        expectSequencerAndArchiveAtDefaults();

        for (int slot = 0; slot < numRoutes; ++slot)
        {
            // Slots count from zero while the ids count from route_1, so routeParameterId() has to
            // bridge the two.
            const auto& route = v.routes[(size_t) slot];
            EXPECT_EQ (valueOf (processor, routeParameterId (slot, "source")), (float) route.source);
            EXPECT_EQ (valueOf (processor, routeParameterId (slot, "target")), (float) route.target);
            EXPECT_NEAR (valueOf (processor, routeParameterId (slot, "depth")), (float) route.depth, 1e-4f);
            EXPECT_EQ (valueOf (processor, routeParameterId (slot, "enabled")), route.enabled ? 1.0f : 0.0f);
        }

        EXPECT_EQ (processor.presetIndex.load(), index);
        EXPECT_EQ (processor.getPresetName(), "");
        EXPECT_EQ (fingerprintOf (processor).mappings, mappings);
        EXPECT_EQ (processor.uiScalePercent.load(), 55);
        EXPECT_FALSE (processor.playHold.load());
        // This is where the sets differ from Init and from the stored state, both of which raise
        // the request.
        EXPECT_FALSE (processor.resetRequest.load()) << "a built-in set fades instead of resetting";
    }
}

TEST_F (PresetFixture, UnstableSetPatchesTwoRoutesAndClearsTheRest)
{
    scramble();
    ASSERT_TRUE (processor.loadFactoryPreset (2));

    EXPECT_EQ (valueOf (processor, "route_1_source"), (float) ModSource::lfo);
    EXPECT_EQ (valueOf (processor, "route_1_target"), (float) ModTarget::cutoff);
    EXPECT_NEAR (valueOf (processor, "route_1_depth"), 24.0f, 1e-4f);
    EXPECT_EQ (valueOf (processor, "route_1_enabled"), 1.0f);
    EXPECT_EQ (valueOf (processor, "route_2_source"), (float) ModSource::random);
    EXPECT_EQ (valueOf (processor, "route_2_target"), (float) ModTarget::tune);
    EXPECT_NEAR (valueOf (processor, "route_2_depth"), 8.0f, 1e-4f);
    EXPECT_EQ (valueOf (processor, "route_2_enabled"), 1.0f);

    // Slot 2 is the third route. Its four fields must read zero in spite of the scramble.
    for (int slot = 2; slot < numRoutes; ++slot)
        for (auto* field : { "source", "target", "depth", "enabled" })
            EXPECT_EQ (valueOf (processor, routeParameterId (slot, field)), 0.0f) << slot + 1 << field;
}

TEST_F (PresetFixture, BuiltInSetsStopAPlayingRecording)
{
    processor.archiveCommands = 1;
    ASSERT_TRUE (processor.loadFactoryPreset (0));
    // The value goes from 1 to 3 here, whereas Init and the stored state, which ask for a full
    // reset, leave it at 0.
    EXPECT_EQ (processor.archiveCommands.load(), 3);
}

TEST_F (PresetFixture, IndexIsClamped)
{
    // Indices run from -1 to 6, so 9 ends up at 6, the stored state, whose core type is 1.
    ASSERT_TRUE (processor.loadFactoryPreset (9));
    EXPECT_EQ (processor.presetIndex.load(), 6);
    EXPECT_EQ (valueOf (processor, "core_type"), 1.0f);

    // Anything below -1 is treated as Init, and the parameters follow, not just the reported
    // index.
    ASSERT_TRUE (processor.loadFactoryPreset (-5));
    EXPECT_EQ (processor.presetIndex.load(), -1);
    expectEveryParameterAtItsDefault();
}

TEST_F (PresetFixture, LoadingTwiceSendsNoGesturesButStillPublishesAGeneration)
{
    GestureCounter counter;
    processor.addListener (&counter);

    ASSERT_TRUE (processor.loadFactoryPreset (3));
    // Confirms that the listener is connected; without this, the zero expected from the second
    // load would prove nothing.
    EXPECT_GT (counter.gestures, 0);

    counter.gestures = 0;
    const auto generation = processor.stateGeneration.load();
    ASSERT_TRUE (processor.loadFactoryPreset (3));
    // The parameters already hold the values of the set, so no gesture is started.
    EXPECT_EQ (counter.gestures, 0);
    // The load still counts as a state write, so a reader that watches the generation sees it even
    // when no value moved.
    EXPECT_EQ (processor.stateGeneration.load(), generation + 2);
    EXPECT_EQ (processor.presetGeneration.load(), generation + 2);

    // The counter is local and the processor outlives it, so the listener has to go before the
    // test returns.
    processor.removeListener (&counter);
}

//==============================================================================
namespace
{
    // The factory sound, in the parameters' own units.
    const std::pair<const char*, double> factoryValues[] = {
        { "a_attack", 20.0 }, { "a_decay", 500.0 }, { "a_release", 1200.0 },
        { "a_sustain", 65.0 }, { "archive_clip", 2.0 }, { "archive_level", 60.00000381469727 },
        { "archive_mode", 1.0 }, { "b_release", 1256.075561523438 }, { "b_sustain", 30.00000190734863 },
        { "chamber_decay", 1.38618540763855 }, { "chamber_mix", 22.03125 }, { "chamber_size", 47.03125 },
        { "core_drift", 50.15624618530273 }, { "core_fm", 39.640625 }, { "core_shape", 63.671875 },
        { "core_type", 1.0 }, { "corelevel", 85.0 }, { "corium_coupling", 30.39062690734863 },
        { "corium_heat", 15.78124809265137 }, { "detector_density", 40.0 }, { "detector_env_decay", 0.0 },
        { "detector_level", 100.0 }, { "instability", 99.890625 }, { "lfo_rate", 0.3043679893016815 },
        { "mode", 1.0 }, { "output", -9.0 }, { "pressure_drive", 88.28125 },
        { "pressure_feedback", 34.609375 }, { "pressure_fold", 56.25 }, { "random_mode", 1.0 },
        { "random_rate", 2.918676853179932 }, { "route_1_enabled", 1.0 }, { "route_1_source", 7.0 },
        { "route_1_target", 11.0 }, { "route_2_enabled", 1.0 }, { "route_2_source", 8.0 },
        { "route_2_target", 5.0 }, { "route_3_depth", 13.26644134521484 }, { "route_3_enabled", 1.0 },
        { "route_3_source", 5.0 }, { "route_3_target", 14.0 }, { "route_4_depth", -11.48464202880859 },
        { "route_4_enabled", 1.0 }, { "route_4_source", 5.0 }, { "route_4_target", 8.0 },
        { "route_5_depth", 4.999992370605469 }, { "route_5_enabled", 1.0 }, { "route_5_source", 6.0 },
        { "route_5_target", 9.0 }, { "structure_damp", 54.609375 }, { "structure_decay", 5.787501811981201 },
        { "structure_material", 78.671875 }, { "structure_tune", 13.5 }, { "structuremix", 63.671875 },
        { "wave", 1.8984375 },
    };
}

// Covers the parameters from both sides: those in the list must have the listed value, and those
// not in it must be at their default. Routes 1 and 2 are listed as enabled but without a depth, so
// their depth falls under the second check.
TEST_F (PresetFixture, FactoryStateSetsItsSoundAndDefaultsEverythingElse)
{
    scramble();
    keepSomethingOfOurOwn();
    processor.archiveCommands = 1;
    const auto mappings = fingerprintOf (processor).mappings;

    ASSERT_TRUE (processor.loadFactoryPreset (6));

    // Collects the ids checked in the first loop, so that the second loop can pick out the rest.
    juce::StringArray listed;

    for (const auto& [id, value] : factoryValues)
    {
        listed.add (id);
        // The allowance has a fixed and a relative part: 0.0001 around zero, 0.001 for the output
        // at -9, and about 0.01 for a level of 100.
        EXPECT_NEAR (valueOf (processor, id), value, 1e-4 * (1.0 + std::abs (value))) << id;
    }

    for (auto* parameter : processor.getParameters())
    {
        const auto id = idOf (parameter);

        // An id missing from the stored state must not keep its scrambled value.
        if (! listed.contains (id))
        {
            EXPECT_EQ (valueOf (processor, id), defaultOf (processor, id)) << id;
        }
    }

    EXPECT_EQ (processor.presetIndex.load(), 6);
    EXPECT_EQ (processor.getPresetName(), "");
    // The stored state carries a scale of 90, so reading 55 shows that the user's setting won.
    EXPECT_EQ (processor.uiScalePercent.load(), 55) << "the document's own scale is not taken";
    EXPECT_EQ (fingerprintOf (processor).mappings, mappings);
    EXPECT_FALSE (processor.playHold.load());
    // Like Init and unlike the built-in sets, the stored state asks for a full reset.
    EXPECT_TRUE (processor.resetRequest.load());
    EXPECT_EQ (processor.archiveCommands.load(), 0);
    // The counter is even once the load has finished, in line with its steps of two.
    EXPECT_EQ (processor.stateGeneration.load() % 2, 0u);
    EXPECT_EQ (processor.presetGeneration.load(), processor.stateGeneration.load());
}

TEST_F (PresetFixture, FactoryStateReleasesSwitchesHeldBeforeTheLoad)
{
    // Switches are turned on first because a parameter that the stored state leaves out could
    // otherwise stay on. For seq_run that is certain, as the resource has no id starting with
    // seq_.
    for (auto* id : { "seq_run", "archive_play", "archive_retrigger", "archive_stop" })
        setValue (processor, id, 1.0f);

    ASSERT_TRUE (processor.loadFactoryPreset (6));

    for (auto* id : { "seq_run", "archive_play", "archive_retrigger", "archive_stop" })
        EXPECT_EQ (valueOf (processor, id), 0.0f) << id;
}

TEST_F (PresetFixture, FactoryStateIsOneStateWrite)
{
    const auto generation = processor.stateGeneration.load();
    ASSERT_TRUE (processor.loadFactoryPreset (6));
    // Two separate writes, one for the defaults and one for the stored values, would move the
    // counter by four.
    EXPECT_EQ (processor.stateGeneration.load(), generation + 2);
}

TEST (FactoryStateResource, IsAStateBlobWithoutMappingsOrSequencer)
{
    // Decodes the embedded bytes with the same JUCE helper that reads binary plugin state. It
    // returns null when the data is not in that format, so the check below has to stop the test
    // before xml is used.
    auto xml = juce::AudioProcessor::getXmlFromBinary (BinaryData::FactoryVORTALUNE_obrk, BinaryData::FactoryVORTALUNE_obrkSize);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "OmbrikState");
    EXPECT_EQ (xml->getIntAttribute ("schema"), 9);
    EXPECT_EQ (xml->getIntAttribute ("uiScale"), 90);
    // A stored name or mapping list would compete with the rule that a factory load clears the
    // name and keeps the user's mappings.
    EXPECT_FALSE (xml->hasAttribute ("presetName"));
    EXPECT_EQ (xml->getChildByName ("MidiAssignments"), nullptr);
    EXPECT_EQ (xml->getNumChildElements(), 123);

    juce::String previous;
    for (auto* child : xml->getChildIterator())
    {
        const auto id = child->getStringAttribute ("id");
        EXPECT_FALSE (id.startsWith ("seq_")) << id;
        // Ids must rise strictly, so a duplicate fails as well as a wrong order. The comparison is
        // by byte, where an underscore sorts before lower-case letters: core_type comes before
        // corelevel.
        EXPECT_GT (std::strcmp (id.toRawUTF8(), previous.toRawUTF8()), 0) << id;
        previous = id;
    }
}
