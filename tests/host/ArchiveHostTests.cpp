#include "HostFixture.h"

#include <juce_audio_formats/juce_audio_formats.h>

// The archive recordings as a host hears them: the voice kept silent, the archive
// player alone reaches the output, 4 samples late like the voice path.

namespace
{
constexpr double recordingRate = 44100.0;
constexpr int startFadeSamples = 882; // 10 ms start fade + 10 ms edge fade at 44.1 kHz
constexpr int voiceDelay = 4;
constexpr int playedSamples = 66150; // 1.5 s

/** One recording, decoded straight from the resource file that the module embeds. */
struct ReferenceRecording
{
    std::vector<float> left, right;
    double sampleRate = 0.0;
};

const ReferenceRecording& referenceRecording (int index)
{
    static const auto recordings = []
    {
        std::vector<ReferenceRecording> result (numArchiveClips);
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        const auto resources = juce::File (__FILE__).getParentDirectory().getParentDirectory().getParentDirectory().getChildFile ("resources");

        for (int k = 0; k < numArchiveClips; ++k)
        {
            std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (resources.getChildFile (archiveRecordingNames[k].fileName)));

            if (reader == nullptr)
                continue;

            const auto length = (int) reader->lengthInSamples;
            juce::AudioBuffer<float> buffer (2, length);
            reader->read (&buffer, 0, length, 0, true, true);
            result[(size_t) k].left.assign (buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
            result[(size_t) k].right.assign (buffer.getReadPointer (1), buffer.getReadPointer (1) + length);
            result[(size_t) k].sampleRate = reader->sampleRate;
        }

        return result;
    }();

    return recordings[(size_t) index];
}

/** Hosted at the recordings' own rate, so that the output is the recording itself. */
class ArchiveHost : public HostFixture
{
protected:
    void SetUp() override
    {
        createAndPrepare (recordingRate);
        ASSERT_NE (plugin, nullptr);

        // A VST3 host always reports a position; archive_play starts a recording
        // only while its transport runs.
        playHead.hasPosition = true;
        playHead.playing = true;

        // Settle the archive level (it follows over 20 ms) before anything plays.
        const auto quiet = render (4410);
        ASSERT_LT (peakOf (quiet), 1.0e-6) << "the voice must be silent for these tests";
    }

    /** The gain the archive player should apply: ARCHIVE LEVEL times OUTPUT. */
    double expectedGain() const
    {
        return valueOf ("archive_level") / 100.0 * std::pow (10.0, valueOf ("output") / 20.0);
    }

    static double peakOf (const juce::AudioBuffer<float>& buffer, int from = 0, int to = -1)
    {
        if (to < 0)
            to = buffer.getNumSamples();

        double peak = 0.0;
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = from; i < to; ++i)
                peak = std::max (peak, (double) std::abs (buffer.getSample (c, i)));

        return peak;
    }

    /** Least-squares gain of out[from + delay + k] against the recording's samples k,
        with the largest deviation from that gain. */
    struct Match
    {
        double gain = 0.0;
        double worstError = 0.0;
    };

    static Match matchAt (const juce::AudioBuffer<float>& out, int channel, const std::vector<float>& recording,
                          int firstRecordingSample, int count, int delay)
    {
        double cross = 0.0, energy = 0.0;
        for (int k = firstRecordingSample; k < firstRecordingSample + count; ++k)
        {
            cross += (double) out.getSample (channel, k + delay) * recording[(size_t) k];
            energy += (double) recording[(size_t) k] * recording[(size_t) k];
        }

        Match match;
        match.gain = energy > 0.0 ? cross / energy : 0.0;

        for (int k = firstRecordingSample; k < firstRecordingSample + count; ++k)
            match.worstError = std::max (match.worstError,
                                         std::abs (out.getSample (channel, k + delay) - match.gain * recording[(size_t) k]));

        return match;
    }
};
} // namespace

TEST_F (ArchiveHost, EachRecordingPlaysIntoTheOutputFourSamplesLate)
{
    for (int index = 0; index < numArchiveClips; ++index)
    {
        SCOPED_TRACE (archiveRecordingNames[index].fileName);
        const auto& recording = referenceRecording (index);
        ASSERT_EQ (recording.sampleRate, recordingRate);
        ASSERT_GT (recording.left.size(), (size_t) recordingRate);

        set ("archive_play", 0.0f);
        set ("archive_clip", (float) index);
        render (4410); // stops whatever played; the choice applies while stopped

        set ("archive_play", 1.0f);
        const int length = 2 * (int) recordingRate; // the recording's first two seconds
        const auto out = render (length + voiceDelay);

        // Before the delay has passed, nothing reaches the output.
        EXPECT_EQ (peakOf (out, 0, voiceDelay), 0.0);

        const int count = length - startFadeSamples;
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto& samples = channel == 0 ? recording.left : recording.right;
            const auto match = matchAt (out, channel, samples, startFadeSamples, count, voiceDelay);

            EXPECT_NEAR (match.gain, expectedGain(), expectedGain() * 1.0e-3) << "channel " << channel;
            EXPECT_LT (match.worstError, 1.0e-5) << "channel " << channel;

            // One sample early or late does not match.
            EXPECT_GT (matchAt (out, channel, samples, startFadeSamples, count, voiceDelay - 1).worstError, 1.0e-4);
            EXPECT_GT (matchAt (out, channel, samples, startFadeSamples, count, voiceDelay + 1).worstError, 1.0e-4);
        }
    }
}

TEST_F (ArchiveHost, StopFadesTheRecordingOut)
{
    // 1.5 s in, the first recording plays its attention chime: loud enough to see.
    set ("archive_play", 1.0f);
    EXPECT_GT (peakOf (render (playedSamples)), 0.01);

    set ("archive_stop", 1.0f);
    runMessageLoop (10);
    const auto stopping = render (8820);
    set ("archive_stop", 0.0f);

    EXPECT_GT (peakOf (stopping, 0, 100), 1.0e-4);          // still fading
    EXPECT_EQ (peakOf (stopping, 441 + voiceDelay + 1), 0.0); // silent after 10 ms

    // archive_play is still held, but STOP is not undone by it.
    EXPECT_EQ (peakOf (render (22050)), 0.0);
}

TEST_F (ArchiveHost, ReleasingPlayStopsTheRecording)
{
    set ("archive_play", 1.0f);
    EXPECT_GT (peakOf (render (playedSamples)), 0.01);

    set ("archive_play", 0.0f);
    const auto after = render (8820);
    EXPECT_EQ (peakOf (after, 441 + voiceDelay + 1), 0.0);
}

TEST_F (ArchiveHost, TransportStopStopsAndTransportStartStartsAgain)
{
    playHead.hasPosition = true;
    playHead.playing = true;
    render (4410);

    set ("archive_play", 1.0f);
    EXPECT_GT (peakOf (render (playedSamples)), 0.01);

    playHead.playing = false;
    const auto stopped = render (22050);
    EXPECT_EQ (peakOf (stopped, 441 + voiceDelay + 1), 0.0);

    // The gate is held: the transport starting again starts the recording from its start.
    playHead.playing = true;
    const auto restarted = render (playedSamples);
    const auto& recording = referenceRecording (0);
    const auto match = matchAt (restarted, 0, recording.left, startFadeSamples, playedSamples - startFadeSamples - voiceDelay, voiceDelay);
    EXPECT_NEAR (match.gain, expectedGain(), expectedGain() * 1.0e-3);
    EXPECT_LT (match.worstError, 1.0e-5);
}

TEST_F (ArchiveHost, PlayWaitsForTheTransportWhenTheHostIsStopped)
{
    playHead.hasPosition = true;
    playHead.playing = false;
    render (4410);

    set ("archive_play", 1.0f);
    EXPECT_EQ (peakOf (render (22050)), 0.0);

    playHead.playing = true;
    EXPECT_GT (peakOf (render (playedSamples)), 0.01);
}

TEST_F (ArchiveHost, ChoosingAnotherRecordingWhilePlayingFadesOutAndStaysStopped)
{
    set ("archive_play", 1.0f);
    EXPECT_GT (peakOf (render (playedSamples)), 0.01);

    set ("archive_clip", 1.0f);
    const auto switching = render (playedSamples);
    EXPECT_GT (peakOf (switching, 0, 100), 1.0e-4);
    EXPECT_EQ (peakOf (switching, 441 + voiceDelay + 1), 0.0); // stopped, archive_play still held

    // Pressing play again starts the new recording from its beginning.
    set ("archive_play", 0.0f);
    render (blockSize);
    set ("archive_play", 1.0f);
    const auto restarted = render (playedSamples);
    const auto& recording = referenceRecording (1);
    const auto match = matchAt (restarted, 0, recording.left, startFadeSamples, playedSamples - startFadeSamples - voiceDelay, voiceDelay);
    EXPECT_NEAR (match.gain, expectedGain(), expectedGain() * 1.0e-3);
    EXPECT_LT (match.worstError, 1.0e-5);
}

TEST_F (ArchiveHost, TailCoversTheFirstRecording)
{
    const auto& recording = referenceRecording (0);
    const auto seconds = (double) recording.left.size() / recording.sampleRate;

    ASSERT_GT (seconds, 60.0);
    EXPECT_NEAR (plugin->getTailLengthSeconds(), seconds, 1.0e-6);
}
