// Counts heap allocations and mutex locks made on the audio path: this program
// replaces the global allocation functions and interposes pthread_mutex_lock, and
// counts only while a block is being processed.

#include "helpers/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

namespace
{
    std::atomic<bool> counting { false };
    std::atomic<int> allocations { 0 };
    std::atomic<int> locks { 0 };

    void* allocate (std::size_t size)
    {
        if (counting.load (std::memory_order_relaxed))
            allocations.fetch_add (1, std::memory_order_relaxed);

        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using LockFunction = int (*) (pthread_mutex_t*);
    static const auto next = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));

    if (counting.load (std::memory_order_relaxed))
        locks.fetch_add (1, std::memory_order_relaxed);

    return next (mutex);
}

namespace
{
    /** Renders blocks with notes, the sequencer, routes and the archive player at work,
        counting what happens inside processBlock only. */
    void renderCounting (OmbrikProcessor& processor, ManualTransport& playHead, int blocks, int blockSize)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);

        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            if (b % 8 == 0) midi.addEvent (juce::MidiMessage::noteOn (1 + b % 16, 40 + b % 30, (juce::uint8) 100), b % blockSize);
            if (b % 8 == 4) midi.addEvent (juce::MidiMessage::noteOff (1 + (b - 4) % 16, 40 + (b - 4) % 30), 3);
            if (b % 16 == 2) midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, b % 32 == 2 ? 127 : 0), 7);
            if (b == blocks / 2) *playHead.time += 100000;   // a transport jump

            buffer.clear();
            counting = true;
            processor.processBlock (buffer, midi);
            counting = false;
            *playHead.time += blockSize;
        }
    }
}

TEST (AudioPath, ProcessBlockNeitherAllocatesNorLocks)
{
    OmbrikProcessor processor;
    ManualTransport playHead;
    playHead.playing = true;
    playHead.bpm = 128.0;
    processor.setPlayHead (&playHead);

    setInUnits (processor, "core_type", 1.0f);
    setInUnits (processor, "detector_type", 1.0f);
    setInUnits (processor, "detector_density", 20.0f);
    setInUnits (processor, "structuremix", 60.0f);
    setInUnits (processor, "chamber_mix", 50.0f);
    setInUnits (processor, "sync", 1.0f);
    setInUnits (processor, "archive_play", 1.0f);
    setInUnits (processor, "archive_mode", 1.0f);

    for (int slot = 0; slot < numRoutes; ++slot)
    {
        setInUnits (processor, routeParameterId (slot, "source"), (float) (2 + slot % 5));
        setInUnits (processor, routeParameterId (slot, "target"), (float) (1 + slot));
        setInUnits (processor, routeParameterId (slot, "depth"), 50.0f);
        setInUnits (processor, routeParameterId (slot, "enabled"), 1.0f);
    }

    for (const int blockSize : { 64, 512 })
    {
        processor.prepareToPlay (48000.0, blockSize);
        allocations = 0;
        locks = 0;

        renderCounting (processor, playHead, 200, blockSize);
        setInUnits (processor, "seq_run", 1.0f);
        renderCounting (processor, playHead, 200, blockSize);
        playHead.playing = false;
        renderCounting (processor, playHead, 50, blockSize);
        playHead.playing = true;
        processor.resetRequest = true;
        processor.archiveCommands.fetch_or (1);
        renderCounting (processor, playHead, 50, blockSize);
        setInUnits (processor, "seq_run", 0.0f);

        EXPECT_EQ (allocations.load(), 0) << "block size " << blockSize;
        EXPECT_EQ (locks.load(), 0) << "block size " << blockSize;
    }
}

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
