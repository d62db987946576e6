#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

namespace juce
{
class AudioFormatManager;
}

/** One decoded recording. Valid (isClipValid) when both channels hold the same,
    non-zero number of samples and the sample rate is finite and above 0. */
struct ArchiveClip
{
    std::vector<float> left;
    std::vector<float> right;
    double sampleRate = 44100.0;
};

/** The three embedded recordings, decoded by the constructor and read-only after it.
    Shared by every processor of the process (sharedArchiveLibrary); audio threads
    read the samples without locks. A recording that fails to decode stays invalid. */
struct ArchiveLibrary
{
    /** Decodes the embedded recordings 0, 1 and 2. Runs on the constructing thread;
        never on an audio thread. */
    ArchiveLibrary();

    ArchiveClip clips[3];
};

/** Longest recording the decoder accepts, in seconds at the recording's own rate.
    A stream that claims more (a damaged header) is refused rather than allocated. */
constexpr double maxArchiveClipSeconds = 15.0 * 60.0;

/** Highest recording sample rate the decoder accepts, in Hz. */
constexpr double maxArchiveClipSampleRate = 384000.0;

/** Decodes one recording from encoded bytes (any format formatManager knows) into
    library.clips[index], replacing what was there. On any failure (no reader, no
    length, a rate or length out of bounds, a failed read, no memory) the clip is
    left empty and therefore invalid (a rate above maxArchiveClipSampleRate or no
    channels count as failures too). Non-finite samples become 0; a mono stream
    fills both channels. Not for the audio thread. */
void decodeArchiveClip (ArchiveLibrary& library, juce::AudioFormatManager& formatManager,
                        int index, const void* data, size_t size);

/** Read for every sample the player renders, hence inline. */
inline bool isClipValid (const ArchiveClip& clip)
{
    return ! clip.left.empty() && clip.right.size() == clip.left.size()
        && std::isfinite (clip.sampleRate) && clip.sampleRate > 0.0;
}

/** Length in seconds of a valid clip, else 0. */
double clipSeconds (const ArchiveClip& clip);

/** The process-wide library: the first caller decodes it, later callers share it
    while any holder lives; it is freed with the last holder, and the next call
    after that decodes again. Concurrent callers block (they do not spin) until the
    decode is done. Any thread but the audio thread. */
std::shared_ptr<ArchiveLibrary> sharedArchiveLibrary();
