/*
 * Runs a processor on cleared, MIDI-free blocks and checks the loudest sample that comes out. The
 * fixture sets its parameters before prepareToPlay, so the first block is already muted. Two tests
 * prove silence, disturb the processor between blocks and measure again; the third unmutes and
 * expects sound, which shows that the silence comes from the mute.
 */
#include "helpers/ProcessorTestSupport.h"

// A muted instrument stays silent through resets: a state load, STOP ALL or a
// preset change must not let a blip through while MUTE is on.

namespace
{
    struct MutedDrone : ::testing::Test
    {
        static constexpr int blockSize = 256;
        OmbrikProcessor processor;

        void SetUp() override
        {
            setInUnits (processor, "mode", 1.0f);
            setInUnits (processor, "output", 0.0f);
            setInUnits (processor, "mute", 1.0f);
            processor.prepareToPlay (48000.0, blockSize);
        }

        float peakOfBlocks (int blocks)
        {
            float peak = 0.0f;
            juce::AudioBuffer<float> buffer (2, blockSize);
            for (int b = 0; b < blocks; ++b)
            {
                juce::MidiBuffer midi;
                // The buffer is reused, so without this the last output would return as input.
                buffer.clear();
                processor.processBlock (buffer, midi);
                peak = juce::jmax (peak, buffer.getMagnitude (0, blockSize));
            }
            return peak;
        }
    };
}

TEST_F (MutedDrone, StaysSilentAfterAFullReset)
{
    ASSERT_LT (peakOfBlocks (40), 1.0e-6f);

    // The 40 blocks measured next, 10240 samples or about 213 ms, start right at the request.
    processor.resetRequest = true;
    EXPECT_LT (peakOfBlocks (40), 1.0e-6f);
}

TEST_F (MutedDrone, StaysSilentThroughAPresetChange)
{
    ASSERT_LT (peakOfBlocks (40), 1.0e-6f);

    {
        // The inner scope ends the write before the next block is rendered.
        OmbrikProcessor::ScopedStateWrite write (processor);
        setInUnits (processor, "note", 48.0f);
    }

    EXPECT_LT (peakOfBlocks (40), 1.0e-6f);
}

TEST_F (MutedDrone, UnmutingAfterAResetStillSounds)
{
    processor.resetRequest = true;
    peakOfBlocks (4);
    setInUnits (processor, "mute", 0.0f);
    EXPECT_GT (peakOfBlocks (40), 0.01f);
}
