// A block reads the parameters again only when one of them has changed since the
// snapshot it holds: every change of any parameter, however it is made, must still
// reach the next block, and a state write that changes nothing must still reach the
// engine as a preset change.

#include "ProcessorTestAccess.h"
#include "helpers/ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    struct ParameterChanges : ::testing::Test
    {
        OmbrikProcessor processor;

        void SetUp() override
        {
            // The sequencer has to run, because expectBlockReadsTheParameters compares most of its
            // settings only while it does.
            setInUnits (processor, "seq_run", 1.0f);
            processor.prepareToPlay (48000.0, 64);
            // One block up front gives the processor a snapshot to hold, so that a later change is
            // tested against an existing one.
            block();
        }

        void block()
        {
            juce::AudioBuffer<float> buffer (2, 64);
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
        }

        /** What the block holds against what the raw values read now. */
        void expectBlockReadsTheParameters (const juce::String& changed)
        {
            // Call this straight after block(): a parameter changed in between would be in the
            // fresh snapshot but not in the held one. Values are compared exactly, since both
            // sides should come from the same raw values.
            const auto& held = ProcessorTestAccess::blockSnapshot (processor);
            const auto fresh = processor.takeParameterSnapshot();

            EXPECT_EQ (held.rows, fresh.rows) << changed;
            EXPECT_EQ (held.bpm, fresh.bpm) << changed;
            EXPECT_EQ (held.wave, fresh.wave) << changed;

            // Both arrays must list the switches in the same order, as they are compared by
            // position. A failure names the parameter that was changed, not the switch that
            // differs.
            const bool switches[] = { held.drone, held.lfoSync, held.randomSampleHold, held.mute, held.damp, held.evolutionHold,
                                      held.archivePlay, held.archiveRetrigger, held.archiveStop, held.structureNormal };
            const bool freshSwitches[] = { fresh.drone, fresh.lfoSync, fresh.randomSampleHold, fresh.mute, fresh.damp, fresh.evolutionHold,
                                           fresh.archivePlay, fresh.archiveRetrigger, fresh.archiveStop, fresh.structureNormal };
            EXPECT_TRUE (std::equal (std::begin (switches), std::end (switches), std::begin (freshSwitches))) << changed;

            EXPECT_EQ (held.division, fresh.division) << changed;
            EXPECT_EQ (held.coreType, fresh.coreType) << changed;
            EXPECT_EQ (held.detectorType, fresh.detectorType) << changed;
            EXPECT_EQ (held.archiveMode, fresh.archiveMode) << changed;
            EXPECT_EQ (held.archiveClip, fresh.archiveClip) << changed;

            for (size_t slot = 0; slot < held.routes.size(); ++slot)
            {
                const auto& a = held.routes[slot];
                const auto& b = fresh.routes[slot];
                EXPECT_TRUE (a.source == b.source && a.target == b.target && a.depth == b.depth && a.enabled == b.enabled)
                    << changed << ", route " << slot + 1;
            }

            // Base note and tempo are handed back from the held settings because they can follow
            // the block and not just the raw values. The transport test below covers a tempo that
            // moves by itself.
            const auto& settings = ProcessorTestAccess::sequencerSettings (processor);
            const auto freshSettings = readSequencerSettings (ProcessorTestAccess::sequencerValues (processor),
                                                              settings.baseNote, settings.tempo, false);
            EXPECT_EQ (settings.run, freshSettings.run) << changed;

            // When the loop over all parameters turns seq_run off, the run flag is all that is
            // compared.
            if (freshSettings.run)
            {
                EXPECT_EQ (settings.hostSync, freshSettings.hostSync) << changed;
                EXPECT_EQ (settings.length, freshSettings.length) << changed;
                EXPECT_EQ (settings.order, freshSettings.order) << changed;
                EXPECT_EQ (settings.tempo, freshSettings.tempo) << changed;
                EXPECT_EQ (settings.gate, freshSettings.gate) << changed;
                EXPECT_TRUE (std::equal (std::begin (settings.pitches), std::end (settings.pitches), std::begin (freshSettings.pitches))) << changed;
                EXPECT_TRUE (std::equal (std::begin (settings.gates), std::end (settings.gates), std::begin (freshSettings.gates))) << changed;
            }
        }
    };
}

TEST_F (ParameterChanges, EveryParameterChangeReachesTheNextBlock)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;

        // Two changes per parameter, to another value and back, each followed by a block.
        for (const auto normalised : { parameter->getValue() < 0.5f ? 0.85f : 0.15f, parameter->getValue() })
        {
            // The list of two values is built before the first change, so its second entry is the
            // original value. A parameter at 0.2 goes to 0.85 and back to 0.2, one at 0.7 goes to
            // 0.15 and back. Each move is at least 0.35 and crosses the middle, so a switch flips
            // both times, and the next parameter starts from the initial state again.
            parameter->setValueNotifyingHost (normalised);
            block();
            expectBlockReadsTheParameters (id);
        }
    }
}

TEST_F (ParameterChanges, SequencerSettingsFollowTheBlockTempoAndNoteWithoutAParameterChange)
{
    // The sequencer follows this transport because seq_sync is on by default.
    ManualTransport transport;
    transport.playing = true;
    transport.bpm = 97.0;
    processor.setPlayHead (&transport);

    block();
    EXPECT_EQ (ProcessorTestAccess::sequencerSettings (processor).tempo, 97.0);

    // No parameter is touched between the two blocks, so the step from 97 to 151 can reach the
    // settings only through the transport. A block that refreshed them on parameter changes alone
    // would still hold 97.
    transport.bpm = 151.0;
    block();
    EXPECT_EQ (ProcessorTestAccess::sequencerSettings (processor).tempo, 151.0);
}

TEST_F (ParameterChanges, AStateWriteThatChangesNothingStillChangesThePreset)
{
    // The blob is the processor's own current state, so restoring it leaves the parameter values
    // as they were.
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    const auto before = ProcessorTestAccess::engineGeneration (processor);

    ASSERT_TRUE (processor.restoreStateBlob (blob.getData(), (int) blob.getSize()));
    block();   // the full reset the load asks for
    block();

    EXPECT_NE (ProcessorTestAccess::engineGeneration (processor), before);
    // A generation that merely moved is not enough: the engine must have caught up with the
    // processor's own counter.
    EXPECT_EQ (ProcessorTestAccess::engineGeneration (processor), processor.presetGeneration.load());
}
