/*
 * Runs a whole processor against a hand-driven transport and reads back the archive status it
 * publishes: whether a recording plays, its position and its length. The parameterized tests set
 * values by parameter id, render a stretch of time given in seconds and then read the atomics, so
 * they check the same moments of a recording at each output rate. The other tests cover the
 * library that living processors share, the mono mix and mute.
 */
#include "unit/processor/ProcessorTestAccess.h"
#include "helpers/ProcessorTestSupport.h"

#include <gtest/gtest.h>

// The archive player inside the processor: what the status values tell the editor.

namespace
{
class ArchiveStatus : public ::testing::TestWithParam<double>
{
protected:
    static constexpr int blockSize = 1024;

    void SetUp() override
    {
        transport.playing = true;
        processor.setPlayHead (&transport);
        processor.prepareToPlay (GetParam(), blockSize);
    }

    void set (const juce::String& id, float value) { setInUnits (processor, id, value); }

    // Rounds the time to whole samples and feeds them in blocks of at most blockSize, so the last
    // one can be shorter: 2.0 s at 44100 is 88200 samples, 86 full blocks and one of 136. The
    // transport moves after each block, so the processor sees the time at which the block starts.
    void render (double seconds)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;

        for (auto left = (int64_t) std::llround (seconds * GetParam()); left > 0; left -= blockSize)
        {
            buffer.setSize (2, (int) std::min<int64_t> (left, blockSize), false, false, true);
            buffer.clear();
            processor.processBlock (buffer, midi);
            *transport.time += buffer.getNumSamples();
        }
    }

    const ArchivePlayer& player() const { return ProcessorTestAccess::archivePlayer (processor); }
    const ArchiveClip& clip (int index) const { return processor.archiveLibrary->clips[index]; }

    OmbrikProcessor processor;
    ManualTransport transport;
};
} // namespace

TEST_P (ArchiveStatus, PositionIsPublishedInSecondsOfTheRecording)
{
    set ("archive_play", 1.0f);
    render (2.0);

    // At any output rate the recording advances in real time.
    EXPECT_TRUE (processor.archivePlaying.load());
    EXPECT_NEAR (processor.archivePosition.load(), 2.0, 1.0e-3);
    EXPECT_NEAR (processor.archiveClipSeconds.load(), clipSeconds (clip (0)), 1.0e-3);
    EXPECT_GT (processor.archiveClipSeconds.load(), 60.0f);
}

TEST_P (ArchiveStatus, OnceStopsAtTheEndAndLoopGoesOn)
{
    set ("archive_clip", 2.0f);
    set ("archive_play", 1.0f);
    const auto length = clipSeconds (clip (2));

    // Stops half a second before the end; the next render ends half a second past it, so the two
    // checks lie on either side of the stop.
    render (length - 0.5);
    EXPECT_TRUE (processor.archivePlaying.load());
    render (1.0);
    EXPECT_FALSE (processor.archivePlaying.load());

    set ("archive_mode", 1.0f); // LOOP
    // The parameter is still at 1 after the recording has ended by itself. It must be rendered at
    // 0 before a 1 counts as a new start.
    set ("archive_play", 0.0f);
    render (0.1);
    set ("archive_play", 1.0f);
    // One full pass plus 2 s of the next, so the position must have wrapped to 2.0.
    render (length + 2.0);
    EXPECT_TRUE (processor.archivePlaying.load());
    EXPECT_NEAR (processor.archivePosition.load(), 2.0, 0.05);
}

TEST_P (ArchiveStatus, ChangingTheRecordingWhilePlayingStopsOnTheNewOne)
{
    set ("archive_play", 1.0f);
    render (1.0);

    set ("archive_clip", 1.0f);
    render (blockSize / GetParam()); // one block: the fade-out has begun
    EXPECT_NEAR (processor.archiveClipSeconds.load(), clipSeconds (clip (1)), 1.0e-3); // the coming recording

    render (0.05);
    EXPECT_FALSE (processor.archivePlaying.load());
    // Compares addresses, not contents: the player must point at the library's own entry.
    EXPECT_EQ (player().currentClip, &clip (1));
    EXPECT_EQ (processor.archivePosition.load(), 0.0f);

    render (0.5); // archive_play is still held, but nothing restarts
    EXPECT_FALSE (processor.archivePlaying.load());
}

INSTANTIATE_TEST_SUITE_P (OutputRates, ArchiveStatus, ::testing::Values (44100.0, 48000.0));

TEST (ArchiveSharing, ProcessorsAliveTogetherShareOneLibrary)
{
    // A weak pointer does not keep the library alive, so after the inner scope has destroyed both
    // processors it tells whether anything else still holds it.
    std::weak_ptr<ArchiveLibrary> watch;
    {
        OmbrikProcessor first;
        OmbrikProcessor second;
        EXPECT_EQ (first.archiveLibrary, second.archiveLibrary);
        EXPECT_TRUE (isClipValid (first.archiveLibrary->clips[0]));
        EXPECT_GE (first.getTailLengthSeconds(), 60.0);
        EXPECT_DOUBLE_EQ (first.getTailLengthSeconds(), std::max (60.0, clipSeconds (first.archiveLibrary->clips[0])));
        watch = first.archiveLibrary;
    }

    EXPECT_TRUE (watch.expired());
}

TEST (ArchiveMix, MonoOutputAveragesTheRecordingsChannelsAndMuteSilencesIt)
{
    // Two processors with the same settings, one stereo and one mono; the voice is
    // silent, so the mono output is the average of the stereo channels.
    constexpr double rate = 44100.0;
    constexpr int blockSize = 512;
    ManualTransport transport;
    transport.playing = true;

    OmbrikProcessor stereo, mono;

    for (auto* p : { &stereo, &mono })
    {
        p->setPlayHead (&transport);
        p->prepareToPlay (rate, blockSize);
        setInUnits (*p, "archive_play", 1.0f);
    }

    juce::AudioBuffer<float> stereoBuffer (2, blockSize), monoBuffer (1, blockSize);
    juce::MidiBuffer midi;
    double loudest = 0.0, widest = 0.0;

    // Both processors render the same block before the shared transport moves, which keeps the two
    // outputs comparable sample by sample.
    const auto renderBoth = [&]
    {
        stereoBuffer.clear();
        monoBuffer.clear();
        stereo.processBlock (stereoBuffer, midi);
        mono.processBlock (monoBuffer, midi);
        *transport.time += blockSize;
    };

    for (int block = 0; block < 200; ++block)
    {
        renderBoth();

        for (int i = 0; i < blockSize; ++i)
        {
            const auto left = stereoBuffer.getSample (0, i), right = stereoBuffer.getSample (1, i);
            // Ends the test at the first mismatch instead of reporting up to 102400 samples. Left
            // 0.4 and right 0.2 must give 0.3.
            ASSERT_NEAR (monoBuffer.getSample (0, i), 0.5 * ((double) left + right), 1.0e-6) << "block " << block << " sample " << i;
            loudest = std::max (loudest, (double) std::abs (left));
            widest = std::max (widest, (double) std::abs (left - right));
        }
    }

    EXPECT_GT (loudest, 0.01);  // the recording was heard
    EXPECT_GT (widest, 1.0e-3); // and its channels differ, so the average shows

    setInUnits (mono, "mute", 1.0f);
    // Ten blocks are about 116 ms, which leaves time for a gain ramp to finish. Only the last
    // block remains in the buffer, and it must be exactly silent.
    for (int block = 0; block < 10; ++block)
        renderBoth();

    EXPECT_TRUE (mono.archivePlaying.load()); // still playing, only at gain 0
    EXPECT_EQ (monoBuffer.getMagnitude (0, 0, blockSize), 0.0f);
}
