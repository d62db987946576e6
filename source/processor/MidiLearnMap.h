#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>
#include <vector>

/** One controller mapping: channel 1..16 (0 = any channel), controller 0..119, parameter id. */
struct MidiMapEntry
{
    int ch = 0;
    int cc = 0;
    juce::String target;
};

/** The MIDI-learn map shared by the message thread (edits, under the mutex) and
    the audio thread (lock-free lookups through the atomic tables).

    A controller key is (channel - 1) * 128 + controller, channel 1..16. */
struct MidiLearnMap
{
    static constexpr int maxEntries = 128;
    static constexpr int maxParameterIndex = 512;   // tables only hold indexes below this
    static constexpr int numChannels = 16;
    static constexpr int numKeys = numChannels * 128;
    static constexpr int maxController = 119;       // 120..127 are channel mode messages

    MidiLearnMap()
    {
        for (auto& slot : ccLookup)        slot.store (-1, std::memory_order_relaxed);
        for (auto& slot : omniCcLookup)    slot.store (-1, std::memory_order_relaxed);
        for (auto& slot : pendingCcValues) slot.store (-1, std::memory_order_relaxed);
    }

    /** A completed learn travels from the audio thread to the message thread as
        one word, so the reader sees either no learn or both halves of the same
        one: key * maxParameterIndex + parameter, or -1 for none. */
    static int packLearnedMapping (int key, int parameterIndex) noexcept
    {
        return key * maxParameterIndex + parameterIndex;
    }

    static int learnedKeyOf (int packed) noexcept          { return packed / maxParameterIndex; }
    static int learnedParameterOf (int packed) noexcept    { return packed % maxParameterIndex; }

    mutable std::mutex midiMapMutex;                         // guards midiMappings and table rebuilds; never on the audio thread
    std::vector<MidiMapEntry> midiMappings;            // oldest first, at most maxEntries
    std::atomic<int> ccLookup[numKeys];                // parameter index by key, -1 none
    std::atomic<int> omniCcLookup[128];                // any-channel parameter index by controller, -1 none
    std::atomic<int> pendingCcValues[maxParameterIndex];   // last value 0..127 waiting to be applied, -1 none
    std::atomic<int> midiLearnTarget { -1 };           // parameter index armed for learning, -1 idle
    std::atomic<int> learnedMapping { -1 };            // packed key and parameter of a completed learn, -1 none

    static_assert (std::atomic<int>::is_always_lock_free, "the audio thread must not lock");
};
