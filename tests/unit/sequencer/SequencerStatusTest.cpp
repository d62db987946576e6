/*
 * Drives a whole processor through 480-sample blocks with a hand-moved host transport and reads
 * back the step index and running flag it publishes. The fixture prepares the processor at 48 kHz
 * and switches the sequencer on; a test then chooses host sync or free running, attaches the
 * transport and renders. A step of -1 together with a false flag means that nothing is playing.
 */
#include "helpers/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

// The sequencer as the processor runs it: the published step and running flag
// follow seq_run and, with host sync on, the host transport.

namespace
{
    struct SequencerStatusTest : ::testing::Test
    {
        OmbrikProcessor processor;
        ManualTransport transport;

        SequencerStatusTest()
        {
            transport.bpm = 120.0;
            processor.setPlayConfigDetails (0, 2, 48000.0, 480);
            processor.prepareToPlay (48000.0, 480);
            set ("seq_run", 1.0f);
        }

        ~SequencerStatusTest() override { processor.releaseResources(); }

        void set (const char* id, float valueInUnits) { setInUnits (processor, id, valueInUnits); }

        void renderBlocks (int count)
        {
            juce::AudioBuffer<float> buffer (2, 480);
            for (int i = 0; i < count; ++i)
            {
                juce::MidiBuffer midi;
                processor.processBlock (buffer, midi);
                // The host position moves on after the block, so processBlock sees the position of
                // the block's first sample; a stopped host stays where it is.
                if (transport.playing)
                    *transport.time += 480;
            }
        }
    };
}

TEST_F (SequencerStatusTest, HostSyncWithStoppedHostShowsNoStep)
{
    set ("seq_sync", 1.0f);
    processor.setPlayHead (&transport);

    renderBlocks (20);
    EXPECT_EQ (processor.sequencerStep.load(), -1);
    EXPECT_FALSE (processor.sequencerRunning.load());

    transport.playing = true;
    renderBlocks (20);   // 9600 samples at 120 BPM: into the second step
    EXPECT_EQ (processor.sequencerStep.load(), 1);
    EXPECT_TRUE (processor.sequencerRunning.load());

    transport.playing = false;
    renderBlocks (2);
    EXPECT_EQ (processor.sequencerStep.load(), -1);
    EXPECT_FALSE (processor.sequencerRunning.load());
}

TEST_F (SequencerStatusTest, FreeRunningSequencerIgnoresStoppedHost)
{
    set ("seq_sync", 0.0f);
    set ("seq_tempo", 120.0f);
    processor.setPlayHead (&transport);

    // A sixteenth at 120 BPM lasts 6000 samples, so index 2 begins at 12000 and 26 blocks end 480
    // samples past that point, although the host never plays.
    renderBlocks (26);   // 12480 samples: the third step
    EXPECT_EQ (processor.sequencerStep.load(), 2);
    EXPECT_TRUE (processor.sequencerRunning.load());

    set ("seq_run", 0.0f);
    renderBlocks (1);
    EXPECT_EQ (processor.sequencerStep.load(), -1);
    EXPECT_FALSE (processor.sequencerRunning.load());
}
