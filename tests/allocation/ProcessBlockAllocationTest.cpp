// Counts heap calls and mutex locks made on the audio path: this program replaces
// the C heap functions (which the framework's own buffers, such as a MIDI message
// above 8 bytes, call directly) and the global allocation functions on top of them,
// interposes pthread_mutex_lock, and counts only while a block is being processed.

#include "helpers/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <iterator>
#include <new>
#include <pthread.h>
#include <vector>

namespace
{
    // Constant-initialised to false, so heap calls made during program start-up, before main, go
    // uncounted. The flag is global rather than per thread: while it is on, a call from another
    // thread counts too.
    std::atomic<bool> counting { false };
    std::atomic<int> allocations { 0 };   // every heap call: allocations, reallocations and frees
    std::atomic<int> locks { 0 };

    void countHeapCall()
    {
        if (counting.load (std::memory_order_relaxed))
            allocations.fetch_add (1, std::memory_order_relaxed);
    }

    void* allocate (std::size_t size)
    {
        // malloc may answer a request for 0 bytes with null, which would look like a failure here,
        // while operator new must return a real pointer. So 0 becomes 1.
        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }
}

// glibc's own entry points, which the replacements below forward to.
extern "C"
{
    // The replacements need these names: calling malloc from inside the replaced malloc would
    // recurse without end.
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void __libc_free (void*);
}

// Each replacement counts once and goes straight to glibc, not through another replacement.
// Operator new reaches this malloc through allocate, so one new adds one to the count, not two.
extern "C" void* malloc (std::size_t size) { countHeapCall(); return __libc_malloc (size); }
extern "C" void* calloc (std::size_t count, std::size_t size) { countHeapCall(); return __libc_calloc (count, size); }
extern "C" void* realloc (void* p, std::size_t size) { countHeapCall(); return __libc_realloc (p, size); }
extern "C" void* memalign (std::size_t alignment, std::size_t size) { countHeapCall(); return __libc_memalign (alignment, size); }
extern "C" void* aligned_alloc (std::size_t alignment, std::size_t size) { countHeapCall(); return __libc_memalign (alignment, size); }

extern "C" int posix_memalign (void** result, std::size_t alignment, std::size_t size)
{
    countHeapCall();
    *result = __libc_memalign (alignment, size);
    // Reports failure through its return value, unlike its neighbours, which return the pointer
    // itself.
    return *result != nullptr ? 0 : ENOMEM;
}

extern "C" void free (void* p)
{
    // Freeing null does no heap work, so destroying an empty container or deleting a null pointer
    // leaves the count alone.
    if (p != nullptr)
        countHeapCall();

    __libc_free (p);
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms turn the bad_alloc thrown by allocate into null; an exception leaving a
// noexcept function would end the program.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using LockFunction = int (*) (pthread_mutex_t*);
    // RTLD_NEXT finds the next definition after this one, the real lock function. It is looked up
    // on the first call and kept.
    static const auto next = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));

    // Counted before the lock is taken, so an uncontended lock counts as much as one that waits.
    if (counting.load (std::memory_order_relaxed))
        locks.fetch_add (1, std::memory_order_relaxed);

    return next (mutex);
}

namespace
{
    /** System-exclusive lengths sent, in bytes from F0 to F7: a message above 8 bytes
        would live on the heap once built. */
    constexpr int sysexLengths[] = { 4, 8, 9, 16, 100, 333, 1024 };

    // The length includes both end bytes and must be at least 2: length 4 gives f0 22 22 f7. The
    // vector uses the heap, so call this while counting is off.
    void addSysex (juce::MidiBuffer& midi, int length, int position)
    {
        std::vector<juce::uint8> bytes ((size_t) length, 0x22);
        bytes.front() = 0xf0;
        bytes.back() = 0xf7;
        midi.addEvent (bytes.data(), length, position);
    }

    /** Renders blocks with notes, controllers, system exclusive, the sequencer, routes
        and the archive player at work, each block followed by a zero-length block with
        its own events, counting what happens inside processBlock only. */
    void renderCounting (OmbrikProcessor& processor, ManualTransport& playHead, int blocks, int blockSize)
    {
        juce::AudioBuffer<float> buffer (2, blockSize), empty (2, 0);
        juce::MidiBuffer midi;
        midi.ensureSize (8192);

        for (int b = 0; b < blocks; ++b)
        {
            midi.clear();
            if (b % 8 == 0) midi.addEvent (juce::MidiMessage::noteOn (1 + b % 16, 40 + b % 30, (juce::uint8) 100), b % blockSize);
            // Releases the note started four blocks earlier: block 8 starts channel 9, note 48,
            // and block 12 works back to the same pair.
            if (b % 8 == 4) midi.addEvent (juce::MidiMessage::noteOff (1 + (b - 4) % 16, 40 + (b - 4) % 30), 3);
            // The sustain pedal goes down at block 2, up at 18, down again at 34.
            if (b % 16 == 2) midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, b % 32 == 2 ? 127 : 0), 7);
            // Steps of 3 through 7 lengths reach them all: blocks 0, 3, 6 and 9 send 4, 16, 1024
            // and 9 bytes.
            if (b % 3 == 0) addSysex (midi, sysexLengths[(size_t) b % std::size (sysexLengths)], (b * 7) % blockSize);
            if (b % 5 == 1) midi.addEvent (juce::MidiMessage::pitchWheel (2, 9000), blockSize - 1);
            if (b == blocks / 2) *playHead.time += 100000;   // a transport jump

            buffer.clear();
            counting = true;
            processor.processBlock (buffer, midi);
            counting = false;
            *playHead.time += blockSize;

            midi.clear();
            // With no samples in the block, position 0 is used for all its events. The offset of 3
            // picks a different length from the main block's: block 0 sends 4 bytes there, 16
            // here.
            addSysex (midi, sysexLengths[(size_t) (b + 3) % std::size (sysexLengths)], 0);
            midi.addEvent (juce::MidiMessage::controllerEvent (3, 7, b % 128), 0);
            if (b % 4 == 0) midi.addEvent (juce::MidiMessage::noteOn (4, 60, (juce::uint8) 90), 0);
            if (b % 4 == 2) midi.addEvent (juce::MidiMessage::noteOff (4, 60), 0);

            counting = true;
            processor.processBlock (empty, midi);
            counting = false;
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
        // Sources cycle through 2 to 6, so slot 5 uses 2 again, while each slot has its own
        // target.
        setInUnits (processor, routeParameterId (slot, "source"), (float) (2 + slot % 5));
        setInUnits (processor, routeParameterId (slot, "target"), (float) (1 + slot));
        setInUnits (processor, routeParameterId (slot, "depth"), 50.0f);
        setInUnits (processor, routeParameterId (slot, "enabled"), 1.0f);
    }

    for (const int blockSize : { 64, 512 })
    {
        processor.prepareToPlay (48000.0, blockSize);
        // Zeroed for each block size, so a count from 64 cannot also fail 512.
        allocations = 0;
        locks = 0;

        renderCounting (processor, playHead, 200, blockSize);
        setInUnits (processor, "seq_run", 1.0f);
        renderCounting (processor, playHead, 200, blockSize);
        // The stopped pass still moves the play head's time on, since renderCounting advances it
        // regardless.
        playHead.playing = false;
        renderCounting (processor, playHead, 50, blockSize);
        playHead.playing = true;
        // Both requests are raised between blocks, with counting off, so whatever processBlock
        // does about them falls inside the counted stretch.
        processor.resetRequest = true;
        processor.archiveCommands.fetch_or (1);
        renderCounting (processor, playHead, 50, blockSize);
        setInUnits (processor, "seq_run", 0.0f);

        // Checked after all four passes, so a failure names the block size but not the pass.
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
