/*
 * Checks how recordings are decoded into clips, when a clip counts as valid, and how the decoded
 * library is shared. The built-in recordings are read through sharedArchiveLibrary(), while the
 * ArchiveDecode fixture feeds garbage, damaged data and hand-built WAV streams into a library of
 * its own. Decoding replaces a slot in place and decode() returns a reference to that slot, so a
 * result has to be checked before the next decode into the same index. The sharing tests count
 * owners, so they need every earlier holder to have let go.
 */
#include "ArchiveLibrary.h"
#include "ParameterTable.h"

#include "BinaryData.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace
{
/** A PCM WAV stream, 16-bit mono, whose data chunk claims claimedSamples samples
    but carries only the given ones (a reader returns zeros past the real data). */
std::vector<char> makeMonoWav (int rate, uint32_t claimedSamples, const std::vector<int16_t>& samples)
{
    std::vector<char> bytes;
    // RIFF numbers are little-endian whatever the host: 0x01020304 goes out as 04 03 02 01.
    const auto put32 = [&] (uint32_t v) { for (int k = 0; k < 4; ++k) bytes.push_back ((char) ((v >> (8 * k)) & 0xff)); };
    const auto put16 = [&] (uint16_t v) { for (int k = 0; k < 2; ++k) bytes.push_back ((char) ((v >> (8 * k)) & 0xff)); };
    const auto tag = [&] (const char* t) { bytes.insert (bytes.end(), t, t + 4); };

    // Two bytes a sample must fit 32 bits together with the 36 added below: 0x7fffff80 samples
    // give 0xffffff00 bytes and a RIFF size of 0xffffff24, just short of wrapping.
    const auto dataBytes = (uint32_t) (claimedSamples * 2u);
    tag ("RIFF");
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk with its
    // header, 8 for the data header, then the samples.
    put32 (36u + dataBytes);
    tag ("WAVE");
    tag ("fmt ");
    put32 (16);
    put16 (1);                 // PCM
    put16 (1);                 // mono
    put32 ((uint32_t) rate);
    put32 ((uint32_t) rate * 2u);
    put16 (2);                 // block align
    put16 (16);                // bits
    tag ("data");
    put32 (dataBytes);

    for (auto s : samples)
        put16 ((uint16_t) s);

    return bytes;
}

class ArchiveDecode : public ::testing::Test
{
protected:
    ArchiveDecode() { formats.registerBasicFormats(); }

    const ArchiveClip& decode (const void* data, size_t size, int index = 1)
    {
        decodeArchiveClip (library, formats, index, data, size);
        return library.clips[index];
    }

    const ArchiveClip& decode (const std::vector<char>& bytes, int index = 1)
    {
        return decode (bytes.data(), bytes.size(), index);
    }

    // An empty clip passes too, so this suits input that may be either refused or partly decoded.
    static void expectBoundedAndFinite (const ArchiveClip& clip)
    {
        EXPECT_EQ (clip.left.size(), clip.right.size());
        EXPECT_LE ((double) clip.left.size(), clip.sampleRate * maxArchiveClipSeconds);

        for (size_t k = 0; k < clip.left.size(); ++k)
            ASSERT_TRUE (std::isfinite (clip.left[k]) && std::isfinite (clip.right[k])) << "sample " << k;
    }

    juce::AudioFormatManager formats;
    // The slots hold valid clips from the start, so an invalid clip after decode() shows that the
    // attempt cleared it.
    ArchiveLibrary library; // its own decoded copy, free to overwrite
};
} // namespace

TEST (ArchiveRecordings, AllThreeDecodeAsStereoAtTheirLengths)
{
    const auto library = sharedArchiveLibrary();
    ASSERT_NE (library, nullptr);

    struct Expected { double minSeconds, maxSeconds; };
    // One row for each clip index, in seconds; both bounds are exclusive.
    const Expected expected[] = { { 60.5, 80.0 }, { 50.0, 70.0 }, { 10.0, 20.0 } };

    for (int index = 0; index < numArchiveClips; ++index)
    {
        const auto& clip = library->clips[index];
        SCOPED_TRACE (archiveRecordingNames[index].fileName);

        ASSERT_TRUE (isClipValid (clip));
        EXPECT_EQ (clip.sampleRate, 44100.0);
        EXPECT_GT (clipSeconds (clip), expected[index].minSeconds);
        EXPECT_LT (clipSeconds (clip), expected[index].maxSeconds);
        EXPECT_DOUBLE_EQ (clipSeconds (clip), (double) clip.left.size() / 44100.0);

        double peak = 0.0;
        // The peak is taken over both channels together, so a single silent channel would not show
        // here.
        for (size_t k = 0; k < clip.left.size(); ++k)
            peak = std::max ({ peak, (double) std::abs (clip.left[k]), (double) std::abs (clip.right[k]) });

        EXPECT_GT (peak, 0.3);   // not silent
        EXPECT_LE (peak, 1.01);  // not clipped garbage
    }

    // The announcement carries different echoes left and right.
    EXPECT_NE (library->clips[0].left, library->clips[0].right);
}

TEST (ArchiveRecordings, DecodeMatchesTheFrameworkReader)
{
    const auto library = sharedArchiveLibrary();
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    // The stream reads the embedded bytes without copying them (the false argument); they outlive
    // the reader.
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (
        std::make_unique<juce::MemoryInputStream> (BinaryData::Woodpecker_ogg, (size_t) BinaryData::Woodpecker_oggSize, false)));
    ASSERT_NE (reader, nullptr);

    const auto& clip = library->clips[2];
    ASSERT_EQ ((juce::int64) clip.left.size(), reader->lengthInSamples);

    // A stretch across a 4096-sample block boundary of the decoder.
    const int start = 4096 * 7 - 100, count = 300;
    // The stretch runs from sample 28572 to 28871, so the boundary at 4096 * 7 = 28672 falls at j
    // = 100. The comparison below is exact, so a block shifted by even one sample would show.
    juce::AudioBuffer<float> buffer (2, count);
    reader->read (&buffer, 0, count, start, true, true);

    for (int j = 0; j < count; ++j)
    {
        ASSERT_EQ (clip.left[(size_t) (start + j)], buffer.getSample (0, j)) << j;
        ASSERT_EQ (clip.right[(size_t) (start + j)], buffer.getSample (1, j)) << j;
    }
}

TEST_F (ArchiveDecode, GarbageLeavesTheClipInvalid)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random (1986);
    std::vector<std::vector<char>> inputs;

    for (size_t size : { 1u, 16u, 300u, 4096u, 100000u })
    {
        std::vector<char> bytes (size);
        for (auto& b : bytes)
            b = (char) (random() & 0xff);
        inputs.push_back (bytes);
    }

    // Garbage that begins like an Ogg page or a RIFF file.
    for (const char* magic : { "OggS", "RIFF" })
    {
        // This is a copy of the 4096-byte input, so only its first four bytes differ from garbage
        // already in the list.
        auto bytes = inputs[3];
        std::memcpy (bytes.data(), magic, 4);
        inputs.push_back (bytes);
    }

    for (const auto& bytes : inputs)
    {
        ASSERT_TRUE (isClipValid (library.clips[1])); // valid before each attempt
        const auto& clip = decode (bytes);
        EXPECT_FALSE (isClipValid (clip)) << bytes.size() << " bytes";
        EXPECT_EQ (clipSeconds (clip), 0.0);

        // Puts a good recording back into slot 1, so that the next attempt again has something to
        // clear. The reference clip names that same slot, which is why its checks come first.
        decode (BinaryData::Telephone_1986_ogg, (size_t) BinaryData::Telephone_1986_oggSize);
    }
}

TEST_F (ArchiveDecode, NoDataLeavesTheClipInvalid)
{
    // A null pointer with a size, then a real pointer with no bytes: each alone has to be enough
    // to refuse the data.
    EXPECT_FALSE (isClipValid (decode (nullptr, 100)));
    EXPECT_FALSE (isClipValid (decode (BinaryData::Woodpecker_ogg, 0)));
    EXPECT_EQ (library.clips[1].sampleRate, 44100.0);
}

TEST_F (ArchiveDecode, DamagedRecordingsStayBoundedAndFinite)
{
    const auto* original = BinaryData::Woodpecker_ogg;
    const auto size = (size_t) BinaryData::Woodpecker_oggSize;

    // Cut short, and with runs of bytes overwritten inside the audio pages.
    std::vector<char> truncated (original, original + 20000);
    std::vector<char> corrupted (original, original + size);
    std::mt19937 random (7);
    // The first 8000 bytes stay intact, then 64 bytes are overwritten at 8000, 17000, 26000 and so
    // on; the loop condition keeps each run inside the data.
    for (size_t at = 8000; at + 64 < size; at += 9000)
        for (size_t k = 0; k < 64; ++k)
            corrupted[at + k] = (char) (random() & 0xff);

    for (const auto* bytes : { &truncated, &corrupted })
    {
        // Validity is left open here; what matters is that matching, bounded, finite channels come
        // out.
        const auto& clip = decode (*bytes);
        expectBoundedAndFinite (clip);
    }
}

TEST_F (ArchiveDecode, AStreamClaimingAnAbsurdLengthIsRefused)
{
    // 2^31 samples claimed (74 hours at 8 kHz) with 100 real ones.
    const std::vector<int16_t> samples (100, 1000);
    // The claim is 2147483520 samples, still within a signed 32-bit integer, so the refusal can't
    // come from the number turning negative there.
    const auto& clip = decode (makeMonoWav (8000, 0x7fffff80u, samples));
    EXPECT_FALSE (isClipValid (clip));
    EXPECT_TRUE (clip.left.empty());
}

TEST_F (ArchiveDecode, LengthBoundIsFifteenMinutesAtTheClipRate)
{
    const std::vector<int16_t> samples { 16384, -8192, 0, 4096 };
    // A bound of 900 seconds makes this 900000 samples. The bound is inclusive: one sample more is
    // refused, exactly this many are accepted, though the stream carries only four.
    const auto limit = (uint32_t) (1000 * maxArchiveClipSeconds); // at 1 kHz

    EXPECT_FALSE (isClipValid (decode (makeMonoWav (1000, limit + 1, samples))));

    const auto& clip = decode (makeMonoWav (1000, limit, samples));
    ASSERT_TRUE (isClipValid (clip));
    EXPECT_EQ (clip.left.size(), (size_t) limit);
    EXPECT_DOUBLE_EQ (clipSeconds (clip), maxArchiveClipSeconds);
}

TEST_F (ArchiveDecode, MonoFillsBothChannels)
{
    const std::vector<int16_t> samples { 16384, -8192, 0, 4096, 32767, -32768 };
    const auto& clip = decode (makeMonoWav (22050, (uint32_t) samples.size(), samples));

    ASSERT_TRUE (isClipValid (clip));
    EXPECT_EQ (clip.sampleRate, 22050.0);
    ASSERT_EQ (clip.left.size(), samples.size());
    EXPECT_EQ (clip.left, clip.right);
    // 16-bit samples are scaled by 1 / 32768: 16384 becomes 0.5, -8192 becomes -0.25 and -32768
    // exactly -1.
    EXPECT_FLOAT_EQ (clip.left[0], 0.5f);
    EXPECT_FLOAT_EQ (clip.left[1], -0.25f);
    EXPECT_FLOAT_EQ (clip.left[5], -1.0f);
}

TEST_F (ArchiveDecode, OutOfRangeIndexChangesNothing)
{
    const auto before = library.clips[0].left.size();
    // 3 and -1 lie just outside the slots 0 to 2 on either side; without a range check the decoder
    // would write outside the array.
    decodeArchiveClip (library, formats, 3, BinaryData::Woodpecker_ogg, (size_t) BinaryData::Woodpecker_oggSize);
    decodeArchiveClip (library, formats, -1, BinaryData::Woodpecker_ogg, (size_t) BinaryData::Woodpecker_oggSize);
    EXPECT_EQ (library.clips[0].left.size(), before);
}

TEST (ArchiveClipValidity, NeedsMatchingChannelsAndAUsableRate)
{
    ArchiveClip clip;
    EXPECT_FALSE (isClipValid (clip));
    // The default rate is already usable, so the clip is invalid only because it has no samples.
    EXPECT_EQ (clip.sampleRate, 44100.0);

    clip.left = { 0.1f, 0.2f };
    EXPECT_FALSE (isClipValid (clip));
    clip.right = { 0.1f, 0.2f };
    EXPECT_TRUE (isClipValid (clip));
    EXPECT_DOUBLE_EQ (clipSeconds (clip), 2.0 / 44100.0);

    // The channels stay valid throughout, so each refusal comes from the rate alone. The length
    // has to read 0 as well, where a plain division by these rates would give infinity, a negative
    // number or NaN.
    for (double rate : { 0.0, -44100.0, std::nan (""), HUGE_VAL })
    {
        clip.sampleRate = rate;
        EXPECT_FALSE (isClipValid (clip)) << rate;
        EXPECT_EQ (clipSeconds (clip), 0.0) << rate;
    }
}

TEST (SharedArchiveLibrary, HoldersShareOneCopyFreedWithTheLast)
{
    auto first = sharedArchiveLibrary();
    auto second = sharedArchiveLibrary();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first, second);
    EXPECT_EQ (first->clips[0].left.data(), second->clips[0].left.data());

    // A weak pointer does not count as a holder, so it can watch the library without keeping it
    // alive.
    std::weak_ptr<ArchiveLibrary> watch = first;
    first.reset();
    EXPECT_FALSE (watch.expired()); // the second holder keeps it
    second.reset();
    EXPECT_TRUE (watch.expired());  // freed with the last holder

    auto third = sharedArchiveLibrary(); // decoded again
    ASSERT_NE (third, nullptr);
    EXPECT_TRUE (isClipValid (third->clips[0]));
    EXPECT_TRUE (isClipValid (third->clips[2]));
}

TEST (SharedArchiveLibrary, ConcurrentFirstCallersGetTheSameLibrary)
{
    constexpr int numThreads = 4;
    std::shared_ptr<ArchiveLibrary> results[numThreads];
    std::vector<std::thread> threads;

    // Each thread writes only its own element, so the array needs no lock, and k is captured by
    // value because the loop goes on changing it. The calls are first calls only if no earlier
    // holder is left.
    for (int k = 0; k < numThreads; ++k)
        threads.emplace_back ([&results, k] { results[k] = sharedArchiveLibrary(); });

    for (auto& t : threads)
        t.join();

    for (int k = 0; k < numThreads; ++k)
    {
        ASSERT_NE (results[k], nullptr);
        EXPECT_EQ (results[k], results[0]);
    }

    // The four results are the only owners: a reference kept inside sharedArchiveLibrary() or a
    // second copy made in a race would change the count.
    EXPECT_EQ (results[0].use_count(), numThreads);
}
