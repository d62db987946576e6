/*
 * Runs two threads that restore alternating state blobs into one processor while a third samples
 * three raw parameters and counts torn reads. The generation counter ties them together: the
 * reader brackets its three loads with two reads of it, and the closing checks measure how far it
 * moved. Both writers are joined before the reader is told to stop, so sampling goes on for as
 * long as there are writes.
 */
#include "StateTestSupport.h"

#include <thread>

using namespace StateTestSupport;

// Two writers (a host thread restoring its state, another loading a state) and
// a reader that takes snapshots the way the audio block does: only while the
// generation is even and unchanged. Every snapshot it accepts must be one
// complete state, never a mix of two.
TEST (StateWriteConcurrency, ASnapshotTakenBetweenWritesIsAlwaysOneWholeState)
{
    OmbrikProcessor processor;
    const auto first = blobFromText (documentText ({ { "corelevel", "10.0" }, { "structuremix", "10.0" }, { "core_shape", "10.0" } }));
    const auto second = blobFromText (documentText ({ { "corelevel", "90.0" }, { "structuremix", "90.0" }, { "core_shape", "90.0" } }));

    auto* corelevel = processor.parameters.getRawParameterValue ("corelevel");
    auto* structuremix = processor.parameters.getRawParameterValue ("structuremix");
    auto* coreShape = processor.parameters.getRawParameterValue ("core_shape");

    const auto generationBefore = processor.stateGeneration.load();
    std::atomic<bool> running { true };
    std::atomic<int> accepted { 0 };
    std::atomic<int> mixed { 0 };

    std::thread reader ([&]
    {
        while (running.load())
        {
            const auto generation = processor.stateGeneration.load();

            // An odd generation means a write is under way, so the values may be half replaced.
            if ((generation & 1u) != 0)
                continue;

            const auto a = corelevel->load();
            const auto b = structuremix->load();
            const auto c = coreShape->load();

            // A write that started after the first look moves the counter, and the three loads may
            // then straddle it.
            if (processor.stateGeneration.load() != generation)
                continue;

            ++accepted;
            // The first triple is the state before any write, the others are the two blobs. A torn
            // read such as 10, 90, 90 matches none.
            const bool whole = (a == 70.0f && b == 0.0f && c == 0.0f) || (a == 10.0f && b == 10.0f && c == 10.0f)
                            || (a == 90.0f && b == 90.0f && c == 90.0f);
            if (! whole)
                ++mixed;
        }
    });

    auto writer = [&processor] (const juce::MemoryBlock& one, const juce::MemoryBlock& other)
    {
        for (int i = 0; i < 150; ++i)
        {
            const auto& blob = (i % 2 == 0) ? one : other;
            EXPECT_TRUE (processor.restoreStateBlob (blob.getData(), (int) blob.getSize()));
        }
    };

    std::thread hostThread (writer, std::cref (first), std::cref (second));
    std::thread otherThread (writer, std::cref (second), std::cref (first));
    hostThread.join();
    otherThread.join();
    running = false;
    reader.join();

    // Without an accepted snapshot the check for mixed ones would pass having tested nothing.
    EXPECT_GT (accepted.load(), 0);
    EXPECT_EQ (mixed.load(), 0);
    EXPECT_EQ (processor.stateGeneration.load() % 2, 0u);
    // Two writers make 150 writes each, so the counter must move by 600.
    EXPECT_EQ (processor.stateGeneration.load(), generationBefore + 2u * 300u) << "each write is one odd-even step";
    EXPECT_EQ (processor.presetGeneration.load(), processor.stateGeneration.load());
}
