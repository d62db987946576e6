/*
 * Drives an OmbrikProcessor one block at a time and checks what a block publishes in its atomics,
 * renders into the buffer or leaves in private state. A typical test sets parameters and the
 * hand-driven transport, calls the fixture's block() and then reads the result, so the order of
 * these steps is part of the case. The tests at the end hold state writes open, on one or two
 * threads, and use the generation counters to check that blocks take over complete parameter
 * states. An odd stateGeneration means a write is open, an even one that none is.
 */
#include "ProcessorTestAccess.h"
#include "helpers/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

namespace
{
    /** A processor prepared at 48 kHz with a hand-driven transport. */
    struct BlockFixture : ::testing::Test
    {
        static constexpr int blockSize = 256;
        OmbrikProcessor processor;
        ManualTransport playHead;

        void SetUp() override
        {
            processor.setPlayHead (&playHead);
            // Sample counts in the tests rest on this rate: at 300 BPM a sequencer step lasts
            // 48000 * 60 / (300 * 4) = 2400 samples.
            processor.prepareToPlay (48000.0, blockSize);
        }

        // Takes the value in the parameter's own units, such as 140 for a tempo, not as a
        // normalised 0 to 1 value.
        void set (const juce::String& id, float value) { setInUnits (processor, id, value); }

        // Renders one block from a cleared stereo buffer. The MIDI comes in by value, so a caller
        // never sees the processor empty it; a test that checks this has to call processBlock
        // itself.
        juce::AudioBuffer<float> block (juce::MidiBuffer midi = {}, int numSamples = blockSize)
        {
            juce::AudioBuffer<float> buffer (2, numSamples);
            buffer.clear();
            processor.processBlock (buffer, midi);
            // Time moves on after the block, so each block sees its own start position and
            // consecutive blocks look continuous. A stopped transport, or one without a time,
            // stays where it is.
            if (playHead.playing && playHead.time)
                *playHead.time += numSamples;
            return buffer;
        }

        static juce::MidiBuffer noteOn (int note, int position = 0)
        {
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), position);
            return midi;
        }
    };
}

// The curve is linear up to 0.9 and then approaches 1 along a tanh. An input of 1.0 gives 0.9 +
// 0.1 * 0.7616 = 0.9762, and 100 is flat at 1. NaN and both infinities give 0 instead of full
// scale.
TEST (SoftClip, PassesUpTo0_9AndBendsAbove)
{
    struct Case { double in; float out; };
    const Case cases[] = {
        { 0.0, 0.0f }, { 0.5, 0.5f }, { 0.9, 0.9f }, { -0.9, -0.9f },
        { 1.0, (float) (0.9 + 0.1 * std::tanh (1.0)) }, { -1.0, (float) -(0.9 + 0.1 * std::tanh (1.0)) },
        { 100.0, 1.0f }, { -100.0, -1.0f },
        { std::numeric_limits<double>::quiet_NaN(), 0.0f },
        { std::numeric_limits<double>::infinity(), 0.0f },
        { -std::numeric_limits<double>::infinity(), 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (softClip (c.in), c.out) << c.in;

    // A plain number pins the curve apart from the tanh expression used in the table.
    EXPECT_NEAR (softClip (1.0), 0.9762f, 1.0e-4f);
}

// Uses a second processor because the fixture's own one has already been through prepareToPlay,
// and these are the values before any such call.
TEST_F (BlockFixture, StartsWithTheConstructorsStatus)
{
    OmbrikProcessor fresh;
    EXPECT_EQ (fresh.sequencerStep.load(), -1);
    EXPECT_EQ (fresh.currentBpm.load(), 120.0f);
    EXPECT_FALSE (fresh.modulationValid.load());
    EXPECT_EQ (fresh.presetIndex.load(), -1);
    EXPECT_EQ (fresh.uiScalePercent.load(), 70);
    EXPECT_EQ (fresh.presetGeneration.load(), 0u);
    EXPECT_FALSE (fresh.resetRequest.load());
}

// Either sync switch alone is enough to bring in the host's 90 BPM. With both off, the bpm
// parameter's 140 counts and hostTempoValid is false, although the host still offers a tempo.
TEST_F (BlockFixture, HostTempoIsUsedOnlyWithASync)
{
    playHead.bpm = 90.0;
    set ("bpm", 140.0f);

    struct Case { bool lfoSync; bool seqSync; float expectedBpm; bool hostTempo; };
    const Case cases[] = {
        { false, false, 140.0f, false },
        { true,  false, 90.0f,  true },
        { false, true,  90.0f,  true },
    };

    for (const auto& c : cases)
    {
        // Parameters keep their values from one case to the next, so both switches are written
        // each time.
        set ("sync", c.lfoSync ? 1.0f : 0.0f);
        set ("seq_sync", c.seqSync ? 1.0f : 0.0f);
        block();
        EXPECT_EQ (processor.currentBpm.load(), c.expectedBpm) << c.lfoSync << c.seqSync;
        EXPECT_EQ (processor.hostTempoValid.load(), c.hostTempo) << c.lfoSync << c.seqSync;
    }
}

// A missing, zero, negative or NaN host tempo falls back to the bpm parameter, here still at 120,
// and is reported as unused. A positive one is limited to 1 to 999 BPM and does count as used.
TEST_F (BlockFixture, UnusableHostTempoIsIgnoredAndUsableOneClamped)
{
    // Without a sync switch on, the host tempo would be ignored whatever its value.
    set ("sync", 1.0f);

    struct Case { std::optional<double> hostBpm; float expected; bool used; };
    const Case cases[] = {
        { std::nullopt, 120.0f, false },
        { 0.0, 120.0f, false },
        { -5.0, 120.0f, false },
        { std::numeric_limits<double>::quiet_NaN(), 120.0f, false },
        { 5000.0, 999.0f, true },
        { 0.5, 1.0f, true },
    };

    for (const auto& c : cases)
    {
        playHead.bpm = c.hostBpm;
        block();
        EXPECT_EQ (processor.currentBpm.load(), c.expected);
        EXPECT_EQ (processor.hostTempoValid.load(), c.used);
    }
}

// The note ends on the change from playing to stopped, without a note-off in the MIDI.
TEST_F (BlockFixture, TransportStopReleasesHeldNotes)
{
    playHead.playing = true;
    block (noteOn (60));
    ASSERT_TRUE (ProcessorTestAccess::noteTable (processor).gate);

    // This block carries no MIDI, so a gate that is still on shows the note is held across blocks
    // while the transport runs.
    block();
    EXPECT_TRUE (ProcessorTestAccess::noteTable (processor).gate);

    playHead.playing = false;
    block();
    EXPECT_FALSE (ProcessorTestAccess::noteTable (processor).gate);
}

// A host that gives no position is not treated as one that has stopped, so the held note stays on.
TEST_F (BlockFixture, NoPositionLeavesTheNoteTableAlone)
{
    playHead.playing = true;
    block (noteOn (60));
    playHead.hasPosition = false;
    block();
    EXPECT_TRUE (ProcessorTestAccess::noteTable (processor).gate);
}

// While playing, the processor compares the reported time with the one it expects. A difference
// above two blocks, 512 samples here, restarts the sequencer; a smaller one is let through.
TEST_F (BlockFixture, PositionJumpWhilePlayingRestartsTheSequencer)
{
    set ("seq_run", 1.0f);
    set ("seq_sync", 0.0f);
    set ("seq_tempo", 300.0f);   // a step every 2400 samples
    playHead.playing = true;

    // 30 blocks of 256 are 7680 samples, so three boundaries of 2400 samples have passed.
    for (int i = 0; i < 30; ++i)
        block();

    ASSERT_GT (processor.sequencerStep.load(), 0);

    // A small slip (within twice the block length) is not a jump.
    *playHead.time += blockSize;
    block();
    EXPECT_GT (processor.sequencerStep.load(), 0);

    *playHead.time += 3 * blockSize;
    // The jump is 768 samples, more than 512. About 8200 samples have been rendered by now, which
    // is still short of the fourth boundary at 9600, so step 0 can only come from a restart.
    block();
    EXPECT_EQ (processor.sequencerStep.load(), 0);
}

// A block without samples still hands its MIDI to the note table and empties the buffer, but it
// returns before the tempo is updated. The new bpm of 200 is therefore not yet visible afterwards.
TEST_F (BlockFixture, ZeroLengthBlockOnlyFeedsMidi)
{
    juce::AudioBuffer<float> empty (2, 0);
    auto midi = noteOn (60);
    const auto bpmBefore = processor.currentBpm.load();
    set ("bpm", 200.0f);
    // Called directly, because block() works on a copy of the MIDI and would hide that the buffer
    // was emptied.
    processor.processBlock (empty, midi);

    EXPECT_TRUE (midi.isEmpty());
    EXPECT_TRUE (ProcessorTestAccess::noteTable (processor).gate);
    EXPECT_EQ (processor.currentBpm.load(), bpmBefore);
}

// One block serves the whole reset: it clears the request, the play hold and the pending archive
// commands, outputs silence and throws away the note that arrived with it.
TEST_F (BlockFixture, FullResetBlockIsSilentAndDropsItsMidi)
{
    set ("mode", 1.0f);
    processor.archiveCommands = 3;
    processor.playHold = true;
    processor.resetRequest = true;

    auto midi = noteOn (60);
    auto out = block (midi);

    EXPECT_EQ (out.getMagnitude (0, blockSize), 0.0f);
    EXPECT_FALSE (ProcessorTestAccess::noteTable (processor).gate);
    EXPECT_FALSE (processor.resetRequest.load());
    EXPECT_FALSE (processor.playHold.load());
    EXPECT_EQ (processor.archiveCommands.load(), 0);
    EXPECT_FALSE (processor.modulationValid.load());
    EXPECT_EQ (processor.sequencerStep.load(), -1);
    EXPECT_EQ (processor.outputRms.load(), 0.0f);

    // The reset block leaves modulationValid false; the next ordinary block publishes modulation
    // values again.
    block();
    EXPECT_TRUE (processor.modulationValid.load());
}

// Switches and choices that are not finite read as each parameter's own default, which need not be
// zero: structureNormal comes back true and division comes back as 2.
TEST_F (BlockFixture, NonFiniteSwitchesAndChoicesReadAsDefaults)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN goes straight into the raw atomics that the snapshot reads, so no range conversion
    // can catch it earlier.
    for (const char* id : { "structure_normal", "division", "mode", "core_type", "archive_clip", "route_3_source", "route_3_enabled" })
        processor.parameters.getRawParameterValue (id)->store (nan);

    const auto snapshot = processor.takeParameterSnapshot();
    EXPECT_TRUE (snapshot.structureNormal);
    EXPECT_EQ (snapshot.division, 2);
    EXPECT_FALSE (snapshot.drone);
    EXPECT_EQ (snapshot.coreType, 0);
    EXPECT_EQ (snapshot.archiveClip, 0);
    // Parameter ids count routes from one and the array counts from zero, so route_3 is routes[2].
    EXPECT_EQ (snapshot.routes[2].source, 0);
    EXPECT_FALSE (snapshot.routes[2].enabled);

    // The NaNs are still in place for this block, which has to render finite samples all the same.
    EXPECT_TRUE (std::isfinite (block().getSample (0, 10)));
}

// Rounding away from zero would give 3, 1 and 2 for these inputs, and truncation 2, 0 and 1. Only
// half-to-even gives 2, 0 and 2.
TEST_F (BlockFixture, SnapshotRoundsHalvesToEven)
{
    processor.parameters.getRawParameterValue ("division")->store (2.5f);
    processor.parameters.getRawParameterValue ("core_type")->store (0.5f);
    processor.parameters.getRawParameterValue ("archive_clip")->store (1.5f);
    const auto snapshot = processor.takeParameterSnapshot();
    EXPECT_EQ (snapshot.division, 2);
    EXPECT_EQ (snapshot.coreType, 0);
    EXPECT_EQ (snapshot.archiveClip, 2);
}

// Of the values 1, 1, 0, 1, 0 only the first and the fourth are rises, so the count is 2. No block
// runs here: the edges are counted as the parameter is set, so two quick presses between blocks
// are not lost.
TEST_F (BlockFixture, ArchiveEdgeCountersCountRisingEdgesOnly)
{
    for (const float v : { 1.0f, 1.0f, 0.0f, 1.0f, 0.0f })
        set ("archive_retrigger", v);
    set ("archive_stop", 1.0f);

    EXPECT_EQ (processor.archiveRetriggerCount.load(), 2);
    EXPECT_EQ (processor.archiveStopCount.load(), 1);
}

// Each enabled route to a continuous target sets the bit of that target's row, while the morph
// target wave has bit 63 to itself. Disabled routes and event targets add no bit.
TEST_F (BlockFixture, RouteMaskMarksContinuousTargetsAndTheMorph)
{
    // The depth is the same in each slot, so the routes differ only in source, target and switch.
    auto route = [this] (int slot, int source, int target, bool enabled)
    {
        set (routeParameterId (slot, "source"), (float) source);
        set (routeParameterId (slot, "target"), (float) target);
        set (routeParameterId (slot, "depth"), 50.0f);
        set (routeParameterId (slot, "enabled"), enabled ? 1.0f : 0.0f);
    };

    route (0, ModSource::lfo, ModTarget::cutoff, true);          // row 17
    route (1, ModSource::random, ModTarget::level, true);        // row 0
    route (2, ModSource::enva, ModTarget::wave, true);           // bit 63
    route (3, ModSource::lfo, ModTarget::size, false);           // disabled
    route (4, ModSource::trig, ModTarget::excite, true);         // event target
    route (5, ModSource::trig, ModTarget::cutoff, true);         // incompatible

    block();
    // The 64-bit type is needed before shifting; an int cannot be shifted by 63.
    const uint64_t expected = (uint64_t (1) << 17) | (uint64_t (1) << 0) | (uint64_t (1) << 63);
    EXPECT_EQ (processor.modulatedMask.load(), expected);
}

// The rate is 0 and an LFO is routed onto it at full depth, yet the published value has to stay
// exactly 0. The 20 blocks, 5120 samples, give a modulation time to show.
TEST_F (BlockFixture, ZeroRowsPublishZero)
{
    set ("lfo_rate", 0.0f);
    set ("route_1_source", (float) ModSource::lfo);
    set ("route_1_target", (float) ModTarget::lforate);
    set ("route_1_depth", 100.0f);
    set ("route_1_enabled", 1.0f);
    for (int i = 0; i < 20; ++i)
        block();
    EXPECT_EQ (processor.modulatedValues[Row::lfoRate].load(), 0.0f);
}

//==============================================================================
namespace
{
    // Rows whose ranges all hold both marker values.
    const int markerRows[] = { Row::corelevel, Row::structuremix, Row::coreShape, Row::coreFm, Row::coreDrift,
                               Row::detectorCluster, Row::detectorLevel, Row::structureMaterial, Row::structureDamp,
                               Row::pressureDrive, Row::pressureFold, Row::chamberSize, Row::chamberDamp };

    // Sets all marker rows to one value inside a single state write. Between the first and the
    // last row the parameters disagree, which is the half-written state a block must not take
    // over.
    void writeMarkers (OmbrikProcessor& processor, float value)
    {
        OmbrikProcessor::ScopedStateWrite write (processor);
        for (const auto row : markerRows)
            setInUnits (processor, parameterTable[row].id, value);
    }
}

// One thread keeps rewriting the marker rows while this one renders. If the rows of a block's
// snapshot differ from each other, that snapshot was taken in the middle of a write.
TEST_F (BlockFixture, BlocksNeverSeeAHalfWrittenState)
{
    // The rows start out equal, since differing defaults would be counted as a mixed snapshot.
    writeMarkers (processor, 10.0f);
    block();

    std::atomic<bool> done { false };
    std::atomic<int> writes { 0 };

    std::thread writer ([&]
    {
        for (int i = 0; i < 400; ++i)
        {
            writeMarkers (processor, (i & 1) ? 20.0f : 10.0f);
            ++writes;
        }
        done = true;
    });

    int blocks = 0, mixed = 0;
    uint64_t lastGeneration = 0;
    bool generationsEven = true, generationsRise = true;

    // Runs until the writer is finished, and for at least 50 blocks should it finish early.
    while (! done || blocks < 50)
    {
        // Short blocks take more snapshots while the writer is busy.
        block ({}, 32);
        ++blocks;

        const auto& snapshot = ProcessorTestAccess::blockSnapshot (processor);
        for (const auto row : markerRows)
            if (snapshot.rows[(size_t) row] != snapshot.rows[(size_t) markerRows[0]])
            {
                ++mixed;
                // Stops at the first difference, so mixed counts blocks and not rows.
                break;
            }

        // The engine may only hold the generation of a finished write, so it is even, and it never
        // falls back to an older one.
        const auto generation = ProcessorTestAccess::engineGeneration (processor);
        generationsEven = generationsEven && (generation & 1u) == 0;
        generationsRise = generationsRise && generation >= lastGeneration;
        lastGeneration = generation;
    }

    // The loop above uses no fatal assertion: returning before this join would destroy a running
    // std::thread, which ends the whole test program.
    writer.join();
    EXPECT_EQ (writes.load(), 400);
    EXPECT_EQ (mixed, 0);
    EXPECT_TRUE (generationsEven);
    EXPECT_TRUE (generationsRise);

    // The last write's generation is the one the engine ends up with.
    block();
    EXPECT_EQ (ProcessorTestAccess::engineGeneration (processor), processor.presetGeneration.load());
    EXPECT_EQ (processor.stateGeneration.load(), processor.presetGeneration.load());
}

// Two threads write at the same time, and the counter has to be odd whenever either of them is
// inside its write. If two writes could be open together, the second start would make the counter
// even again.
TEST_F (BlockFixture, OverlappingWritersKeepTheCounterOddForEveryWrite)
{
    std::atomic<int> evenInsideAWrite { 0 };
    const auto start = processor.stateGeneration.load();

    auto writerLoop = [&]
    {
        for (int i = 0; i < 2000; ++i)
        {
            OmbrikProcessor::ScopedStateWrite write (processor);
            if ((processor.stateGeneration.load() & 1u) == 0) ++evenInsideAWrite;
            // Gives the other thread a chance to start its own write while this one is open.
            std::this_thread::yield();
            if ((processor.stateGeneration.load() & 1u) == 0) ++evenInsideAWrite;
        }
    };

    std::thread a (writerLoop), b (writerLoop);
    a.join();
    b.join();

    EXPECT_EQ (evenInsideAWrite.load(), 0);
    // Two threads with 2000 writes each make 4000, and each write adds 2: one at its start and one
    // at its end.
    EXPECT_EQ (processor.stateGeneration.load(), start + 2u * 4000u);
    EXPECT_EQ (processor.presetGeneration.load(), processor.stateGeneration.load());
}

// A write opened inside another on the same thread leaves the counter alone. Counted separately,
// the inner one would bring the total to start + 4 and make the counter even while the outer write
// is still open.
TEST_F (BlockFixture, NestedWriteIsOwnedByTheOuterOne)
{
    const auto start = processor.stateGeneration.load();
    {
        OmbrikProcessor::ScopedStateWrite outer (processor);
        {
            OmbrikProcessor::ScopedStateWrite inner (processor);
        }
        // The inner write has ended here, but the state still belongs to the outer one.
        EXPECT_EQ (processor.stateGeneration.load() & 1u, 1u);
    }
    EXPECT_EQ (processor.stateGeneration.load(), start + 2u);
    EXPECT_EQ (processor.presetGeneration.load(), start + 2u);
}

// prepareToPlay must neither take over the half-written state nor wait for the write to end: the
// write is held by this same thread, so waiting would never finish. The snapshot stays at 30
// although the parameter already holds 90.
TEST_F (BlockFixture, PrepareDuringAWriteKeepsThePreviousSnapshot)
{
    set ("corelevel", 30.0f);
    block();
    {
        OmbrikProcessor::ScopedStateWrite write (processor);
        set ("corelevel", 90.0f);
        processor.prepareToPlay (48000.0, blockSize);
        EXPECT_NEAR (ProcessorTestAccess::blockSnapshot (processor).rows[Row::corelevel], 30.0, 1.0e-4);
    }
    // With the write closed, the next block picks up the new value.
    block();
    EXPECT_NEAR (ProcessorTestAccess::blockSnapshot (processor).rows[Row::corelevel], 90.0, 1.0e-4);
}
