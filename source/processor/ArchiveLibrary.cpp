/*
 * Decodes the embedded recordings into float samples and shares the result across the process.
 * sharedArchiveLibrary builds the library under a mutex when no holder is left; its constructor
 * then passes each recording to decodeArchiveClip. A clip is emptied before decoding and again on
 * a failure midway, so readers find either a complete recording or an invalid clip.
 */
#include "ArchiveLibrary.h"

#include "BinaryData.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <mutex>
#include <new>

namespace
{
struct EmbeddedRecording
{
    const char* data;
    int size;
};

constexpr int decodeBlockSamples = 4096;

void clearClip (ArchiveClip& clip)
{
    clip = ArchiveClip {};
}
} // namespace

ArchiveLibrary::ArchiveLibrary()
{
    juce::AudioFormatManager formatManager;
    formatManager.registerBasicFormats();

    // The order here fixes the clip index of each recording.
    const EmbeddedRecording recordings[] = {
        { BinaryData::Pripyat_1986_ogg, BinaryData::Pripyat_1986_oggSize },
        { BinaryData::Telephone_1986_ogg, BinaryData::Telephone_1986_oggSize },
        { BinaryData::Woodpecker_ogg, BinaryData::Woodpecker_oggSize },
    };

    for (int index = 0; index < 3; ++index)
        decodeArchiveClip (*this, formatManager, index, recordings[index].data, (size_t) recordings[index].size);
}

void decodeArchiveClip (ArchiveLibrary& library, juce::AudioFormatManager& formatManager,
                        int index, const void* data, size_t size)
{
    if (index < 0 || index >= 3)
        return;

    auto& clip = library.clips[index];
    clearClip (clip);

    if (data == nullptr || size == 0)
        return;

    // The stream reads the caller's bytes in place (the false argument), so they must stay alive
    // until the reader is gone.
    std::unique_ptr<juce::AudioFormatReader> reader (
        formatManager.createReaderFor (std::make_unique<juce::MemoryInputStream> (data, size, false)));

    if (reader == nullptr)
        return;

    // These values come from the stream itself and are checked before anything is allocated from
    // them. At 44100 Hz the length limit is 39,690,000 samples.
    const auto length = reader->lengthInSamples;
    const auto rate = reader->sampleRate;

    if (reader->numChannels == 0 || length <= 0
        || ! std::isfinite (rate) || rate <= 0.0 || rate > maxArchiveClipSampleRate)
        return;

    // A damaged stream can claim an absurd length (the Ogg reader turns an unknown
    // length into 2^32 - 1 samples); refuse it instead of trying to allocate it.
    if ((double) length > rate * maxArchiveClipSeconds)
        return;

    try
    {
        clip.left.assign ((size_t) length, 0.0f);
        clip.right.assign ((size_t) length, 0.0f);
        clip.sampleRate = rate;

        juce::AudioBuffer<float> block (2, decodeBlockSamples);
        const bool stereo = reader->numChannels > 1;

        for (juce::int64 start = 0; start < length; start += decodeBlockSamples)
        {
            // The last block may be shorter: 10000 samples are read as 4096, 4096 and 1808.
            const auto n = (int) juce::jmin ((juce::int64) decodeBlockSamples, length - start);
            block.clear();

            if (! reader->read (&block, 0, n, start, true, true))
            {
                // Drops the blocks already copied too; otherwise the clip would count as valid
                // with silence in place of the rest.
                clearClip (clip);
                return;
            }

            const auto* in0 = block.getReadPointer (0);
            // For a mono stream both pointers refer to channel 0, so left and right become equal.
            const auto* in1 = stereo ? block.getReadPointer (1) : in0;

            for (int j = 0; j < n; ++j)
            {
                const auto l = in0[j];
                const auto r = in1[j];
                clip.left[(size_t) (start + j)] = std::isfinite (l) ? l : 0.0f;
                clip.right[(size_t) (start + j)] = std::isfinite (r) ? r : 0.0f;
            }
        }
    }
    catch (const std::bad_alloc&)
    {
        clearClip (clip);
    }
}

double clipSeconds (const ArchiveClip& clip)
{
    // The validity check also rules out dividing by a zero rate. 88200 samples at 44100 Hz give
    // 2.0.
    return isClipValid (clip) ? (double) clip.left.size() / clip.sampleRate : 0.0;
}

std::shared_ptr<ArchiveLibrary> sharedArchiveLibrary()
{
    // Held only while looking up or building the library; a second caller sleeps on
    // it during the first decode. Never taken on an audio thread.
    static std::mutex cacheMutex;
    // A weak pointer lets the library be freed with its last holder; a shared one here would keep
    // the samples until the process ends.
    static std::weak_ptr<ArchiveLibrary> cachedLibrary;

    const std::lock_guard<std::mutex> lock (cacheMutex);

    if (auto library = cachedLibrary.lock())
        return library;

    // Built with the mutex held, so callers arriving at the same time wait for this decode instead
    // of starting their own.
    auto library = std::make_shared<ArchiveLibrary>();
    cachedLibrary = library;
    return library;
}
