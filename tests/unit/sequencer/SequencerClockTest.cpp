/*
 * Runs the step sequencer one sample at a time through tickSequencer and checks the step, gate and
 * note of each tick. What carries over between ticks lives in the SequencerClock, while the
 * settings are passed in anew each time, so a test can change them in the middle of a step.
 * resetClock returns the clock to its start but keeps the sample rate. Much of the arithmetic uses
 * one step length: 48000 * 60 / (120 * 4) = 6000 samples. The last tests cover
 * readSequencerSettings, which turns raw parameter values into those settings.
 */
#include "SequencerClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    // Running on its own tempo of 120 BPM, with a gate of 0.8 and base note 36. Pitches and step
    // gates keep their defaults, no offset and all on, which the tests expecting note 36 rely on.
    SequencerSettings runningSettings (int length = 8, int order = 0)
    {
        SequencerSettings s;
        s.run = true;
        s.hostSync = false;
        s.length = length;
        s.order = order;
        s.tempo = 120.0;
        s.gate = 0.8;
        s.baseNote = 36;
        return s;
    }

    struct ClockTest : ::testing::Test
    {
        SequencerClock clock;

        // The rate survives a reset, so tests can call resetClock between cases without setting it
        // again.
        ClockTest() { resetClock (clock); clock.sampleRate = 48000.0; }

        /** Step reported at the first tick of each of the next n steps. */
        std::vector<int> stepSeries (const SequencerSettings& s, int n)
        {
            std::vector<int> steps;
            // Not a value the clock reports, since a stopped one gives -1. Only changes are
            // recorded, so equal steps in a row become one entry.
            int last = -2;
            // The limit ends the loop for a series that never changes, as with length 1.
            int ticks = 0;

            while ((int) steps.size() < n && ticks < 10000000)
            {
                const auto out = tickSequencer (clock, s, true);
                ++ticks;

                if (ticks == 1 || out.step != last)
                    steps.push_back (out.step);

                last = out.step;
            }

            return steps;
        }
    };
}

// The extra tick after four full steps reaches the boundary at 24000, so the list is 0, 6000,
// 12000, 18000, 24000 and four distances are checked.
TEST_F (ClockTest, StepLasts6000SamplesAt48kHzAnd120Bpm)
{
    const auto s = runningSettings();
    std::vector<int> boundaries;
    int last = -1;

    for (int i = 0; i < 6000 * 4 + 1; ++i)
    {
        const auto out = tickSequencer (clock, s, true);

        if (out.step != last)
            boundaries.push_back (i);

        last = out.step;
    }

    ASSERT_GE (boundaries.size(), 4u);
    EXPECT_EQ (boundaries[0], 0);
    for (size_t i = 1; i < boundaries.size(); ++i)
        EXPECT_EQ (boundaries[i] - boundaries[i - 1], 6000) << i;
}

// Each step after the first opens with one silent tick. Even a gate of 1.0 therefore leaves a gap
// of one sample, so that repeated notes can be told apart.
TEST_F (ClockTest, GateLengthAndOneSampleFallAtEachBoundary)
{
    struct Case { double gate; int firstStepOn; int laterStepOn; };

    // Gate 0.8 of 6000 samples: 4800 ticks in the first step (gated at once),
    // one fewer in later steps, whose first tick is off.
    for (const auto c : { Case { 0.8, 4800, 4799 }, Case { 1.0, 6000, 5999 }, Case { 0.05, 300, 299 } })
    {
        SCOPED_TRACE (c.gate);
        resetClock (clock);
        auto s = runningSettings();
        s.gate = c.gate;

        std::vector<int> onCount (3, 0);
        std::vector<bool> firstTickOn (3, false);

        for (int i = 0; i < 18000; ++i)
        {
            const auto out = tickSequencer (clock, s, true);
            // Fatal on purpose: the step is used below as an index into vectors of three elements.
            ASSERT_EQ (out.step, i / 6000);

            if (out.gate)
            {
                ++onCount[(size_t) out.step];
                EXPECT_EQ (out.note, 36);
            }
            else
            {
                // The note is -1 on every tick with the gate off, never the last note played.
                EXPECT_EQ (out.note, -1);
            }

            if (i % 6000 == 0)
                firstTickOn[(size_t) out.step] = out.gate;
        }

        EXPECT_EQ (onCount[0], c.firstStepOn);
        EXPECT_EQ (onCount[1], c.laterStepOn);
        EXPECT_EQ (onCount[2], c.laterStepOn);
        EXPECT_TRUE (firstTickOn[0]);
        EXPECT_FALSE (firstTickOn[1]);
        EXPECT_FALSE (firstTickOn[2]);
    }
}

// The offsets add to base note 36: 36 + 7 = 43, 36 - 5 = 31 and, with 99 limited to 24, 36 + 24 =
// 60. A step that is switched off keeps its time but never opens the gate.
TEST_F (ClockTest, StepGateSwitchesAndPitchOffsets)
{
    auto s = runningSettings (4);
    s.gates[1] = false;
    s.pitches[0] = 7;
    s.pitches[2] = -5;
    s.pitches[3] = 99;   // clamped to +24

    // -100 is no possible note, so a step that never plays cannot pass by accident.
    std::vector<int> notes (4, -100);
    std::vector<bool> anyGate (4, false);

    for (int i = 0; i < 24000; ++i)
    {
        const auto out = tickSequencer (clock, s, true);
        if (out.gate)
        {
            anyGate[(size_t) out.step] = true;
            notes[(size_t) out.step] = out.note;
        }
    }

    EXPECT_EQ (notes[0], 43);
    EXPECT_FALSE (anyGate[1]);
    EXPECT_EQ (notes[2], 31);
    EXPECT_EQ (notes[3], 60);
}

// Two limits apply in turn. The offset is held to -24 to 24 first, so 60 with -30 gives 36 and not
// 30; then the sum is held to 0 to 127, so 144 becomes 127 and -14 becomes 0.
TEST_F (ClockTest, NoteIsClampedToMidiRange)
{
    struct Case { int base; int pitch; int note; };

    for (const auto c : { Case { 120, 24, 127 }, Case { 10, -24, 0 }, Case { 60, -30, 36 } })
    {
        resetClock (clock);
        auto s = runningSettings();
        s.baseNote = c.base;
        s.pitches[0] = c.pitch;
        EXPECT_EQ (tickSequencer (clock, s, true).note, c.note) << c.base << " " << c.pitch;
    }
}

// Order 0 runs forward, 1 in reverse from the last step, and 3 back and forth without playing the
// end steps twice. Order 2 is random and has its own tests. Orders outside 0 to 3 and lengths
// outside 1 to 16 go to the nearest limit.
TEST_F (ClockTest, OrdersPlayTheirSeries)
{
    struct Case { const char* name; int order; int length; std::vector<int> series; };

    const Case cases[] = {
        { "forward 4",     0, 4, { 0, 1, 2, 3, 0, 1 } },
        { "reverse 8",     1, 8, { 7, 6, 5, 4, 3, 2, 1, 0, 7 } },
        { "ping-pong 4",   3, 4, { 0, 1, 2, 3, 2, 1, 0, 1, 2 } },
        { "ping-pong 2",   3, 2, { 0, 1, 0, 1, 0 } },
        { "ping-pong 3",   3, 3, { 0, 1, 2, 1, 0, 1, 2 } },
        { "forward 1",     0, 1, { 0 } },
        { "order clamped high acts as ping-pong", 9, 3, { 0, 1, 2, 1, 0 } },
        { "order clamped low acts as forward",   -4, 3, { 0, 1, 2, 0 } },
        { "length clamped to 16",                 0, 40, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0 } },
        { "length clamped to 1",                  1, 0, { 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        resetClock (clock);
        // The cases of length 1 ask for a single entry, because their step never changes and a
        // second one would never come.
        EXPECT_EQ (stepSeries (runningSettings (c.length, c.order), (int) c.series.size()), c.series);
    }
}

// With one step the reported number never changes, but the gate still drops for a tick at each
// boundary, so the note sounds anew. Of the five multiples of 6000 in the loop, only the one at
// tick 0 has the gate on.
TEST_F (ClockTest, LengthOneStaysOnStepZeroAndStillFallsEachStep)
{
    const auto s = runningSettings (1, 3);
    int offTicks = 0;

    for (int i = 0; i < 6000 * 5; ++i)
    {
        const auto out = tickSequencer (clock, s, true);
        ASSERT_EQ (out.step, 0);
        if (! out.gate && i % 6000 == 0)
            ++offTicks;
    }

    EXPECT_EQ (offTicks, 4);   // every boundary after the first step
}

// Stopping resets the clock and its generator with it, so the random order plays the same series
// after every start.
TEST_F (ClockTest, RandomSeriesRepeatsAfterRestart)
{
    auto s = runningSettings (16, 2);
    const auto first = stepSeries (s, 24);

    // A single stopped tick is enough to reset the clock.
    s.run = false;
    const auto stopped = tickSequencer (clock, s, true);
    EXPECT_EQ (stopped.step, -1);

    s.run = true;
    const auto second = stepSeries (s, 24);
    EXPECT_EQ (first, second);

    // The generator really moves: not all steps equal, all in range.
    bool varied = false;
    for (auto step : first)
    {
        EXPECT_GE (step, 0);
        EXPECT_LT (step, 16);
        varied = varied || step != first[0];
    }
    EXPECT_TRUE (varied);
}

// One number is drawn for each step, the first step included, and taken modulo the length. The
// test repeats the generator beside the clock and compares six draws.
TEST_F (ClockTest, RandomFollowsTheSeededXorshift)
{
    uint32_t x = 0x713ac2e1u;
    // x has to be an unsigned 32-bit value: the left shifts drop the high bits and the remainder
    // cannot be negative.
    auto next = [&x] { x ^= x << 13; x ^= x >> 17; x ^= x << 5; return (int) (x % 5u); };

    std::vector<int> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back (next());

    // Consecutive equal random steps merge in stepSeries, so compare per step boundary.
    auto s = runningSettings (5, 2);
    std::vector<int> actual;
    for (int i = 0; i < 6000 * 6; ++i)
    {
        const auto out = tickSequencer (clock, s, true);
        // Samples the step at each boundary by its tick number, so two equal draws in a row still
        // count as two entries.
        if (i % 6000 == 0)
            actual.push_back (out.step);
    }

    EXPECT_EQ (actual, expected);
}

// After 18010 ticks the clock is in step 3. One stopped tick forgets that, and the restart plays
// step 0 with the gate on at its very first tick.
TEST_F (ClockTest, StopReturnsSilenceAndRestartBeginsAtFirstStep)
{
    auto s = runningSettings (8, 0);
    for (int i = 0; i < 6000 * 3 + 10; ++i)
        tickSequencer (clock, s, true);

    s.run = false;
    const auto out = tickSequencer (clock, s, true);
    EXPECT_FALSE (out.gate);
    EXPECT_EQ (out.note, -1);
    EXPECT_EQ (out.step, -1);

    s.run = true;
    const auto restarted = tickSequencer (clock, s, true);
    EXPECT_EQ (restarted.step, 0);
    EXPECT_TRUE (restarted.gate);
}

// At tick 12100 the clock is 100 samples into step 2. The new order does not wait for the next
// boundary: the next tick is at step 7, the first one in reverse, and is gated at once like any
// fresh start.
TEST_F (ClockTest, OrderChangeRestartsAtOrdersFirstStep)
{
    auto s = runningSettings (8, 0);
    for (int i = 0; i < 6000 * 2 + 100; ++i)
        tickSequencer (clock, s, true);

    s.order = 1;
    const auto out = tickSequencer (clock, s, true);
    EXPECT_EQ (out.step, 7);
    EXPECT_TRUE (out.gate);
}

// A step number that still fits the new length stays as it is. One beyond it is replaced on the
// next tick, without waiting for a boundary: step 5 with length 2 goes to 0 when running forward
// and to the new last step, 1, in ping-pong.
TEST_F (ClockTest, ShorterLengthWrapsOnlyWhenBeyondCurrentStep)
{
    struct Case { int order; int expectedStep; };

    for (const auto c : { Case { 0, 0 }, Case { 1, 1 }, Case { 3, 1 } })
    {
        SCOPED_TRACE (c.order);
        resetClock (clock);
        auto s = runningSettings (8, c.order);

        // Run to step 5 of the series (forward: step 5, reverse: step 2, ping-pong: step 5).
        for (int i = 0; i < 6000 * 5 + 10; ++i)
            tickSequencer (clock, s, true);

        s.length = c.order == 1 ? 4 : 2;
        const auto out = tickSequencer (clock, s, true);
        if (c.order == 1)
        {
            EXPECT_EQ (out.step, 2);   // still inside the new length: unchanged
        }
        else
        {
            EXPECT_EQ (out.step, c.expectedStep);
        }
    }
}

// Step 5 does not exist in a length of 3, so the clock moves to step 2, the new end, and carries
// on downwards from there: 1, 0 and up again to 1.
TEST_F (ClockTest, PingPongShrunkBeyondCurrentStepTurnsBack)
{
    auto s = runningSettings (8, 3);
    for (int i = 0; i < 6000 * 5 + 10; ++i)
        tickSequencer (clock, s, true);

    s.length = 3;
    EXPECT_EQ (tickSequencer (clock, s, true).step, 2);

    std::vector<int> series;
    // Starts at the current step, so only the steps that follow are recorded.
    int last = 2;
    for (int i = 0; i < 6000 * 4 && series.size() < 3; ++i)
    {
        const auto out = tickSequencer (clock, s, true);
        if (out.step != last)
            series.push_back (out.step);
        last = out.step;
    }

    EXPECT_EQ (series, (std::vector<int> { 1, 0, 1 }));
}

// NaN and infinite values fall back to 120 BPM and a gate of 0.8, while finite ones out of range
// are clamped. An infinite tempo thus gives 6000 samples per step, and not the 720 of the upper
// limit.
TEST_F (ClockTest, TempoAndGateClampsAndFallbacks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();

    struct Case { const char* name; double tempo; double gate; int stepLength; int gateTicksInFirstStep; };

    const Case cases[] = {
        { "NaN tempo falls back to 120", nan, 0.5, 6000, 3000 },
        { "infinite tempo falls back to 120", inf, 0.5, 6000, 3000 },
        { "tempo clamped to 999", 5000.0, 0.5, 720, 360 },   // 48000 * 60 / (999 * 4) = 720.7
        { "NaN gate falls back to 0.8", 120.0, nan, 6000, 4800 },
        { "gate clamped to 0.05", 120.0, 0.0, 6000, 300 },
        { "gate clamped to 1", 120.0, 3.0, 6000, 6000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        resetClock (clock);
        auto s = runningSettings();
        s.tempo = c.tempo;
        s.gate = c.gate;

        int firstChange = -1;
        int gateTicks = 0;

        for (int i = 0; i < 20000 && firstChange < 0; ++i)
        {
            const auto out = tickSequencer (clock, s, true);
            if (out.step != 0)
                firstChange = i;
            else if (out.gate)
                ++gateTicks;
        }

        // The tick number of the first change equals the count of ticks spent in step 0. A step of
        // 720.7 samples cannot end on a whole tick, hence the tolerance of 1.
        EXPECT_NEAR (firstChange, c.stepLength, 1);
        EXPECT_NEAR (gateTicks, c.gateTicksInFirstStep, 1);
    }
}

// 48000 * 60 / (1 * 4) = 720000, so 700000 ticks stay within the first step.
TEST_F (ClockTest, TempoClampedAtOneBpm)
{
    auto s = runningSettings();
    s.tempo = 0.0;   // clamped to 1 BPM: 720000 samples per step

    // A fatal check stops at the first wrong tick instead of printing up to 700000 failures.
    for (int i = 0; i < 700000; ++i)
        ASSERT_EQ (tickSequencer (clock, s, true).step, 0) << i;
}

// The last argument of tickSequencer decides whether the clock may run. While it is false the
// result is the same as for a stopped sequencer, even with run on, and the clock is reset.
TEST_F (ClockTest, NotAllowedIsSilentAndResets)
{
    auto s = runningSettings();
    s.hostSync = true;

    for (int i = 0; i < 1000; ++i)
    {
        const auto out = tickSequencer (clock, s, false);
        ASSERT_FALSE (out.gate);
        ASSERT_EQ (out.note, -1);
        ASSERT_EQ (out.step, -1);
    }

    // 12005 ticks bring the clock into step 2, so the zero checked below comes from the reset.
    for (int i = 0; i < 6000 * 2 + 5; ++i)
        tickSequencer (clock, s, true);

    EXPECT_EQ (tickSequencer (clock, s, false).step, -1);
    EXPECT_FALSE (clock.wasRunning);
    EXPECT_EQ (clock.step, 0);

    const auto resumed = tickSequencer (clock, s, true);
    EXPECT_EQ (resumed.step, 0);
    EXPECT_TRUE (resumed.gate);
}

// The seed goes back to a nonzero constant, since an xorshift generator would stay at zero
// forever. A lastOrder of -1 matches none of the orders 0 to 3.
TEST_F (ClockTest, ResetKeepsSampleRateAndReseeds)
{
    clock.sampleRate = 96000.0;
    clock.randomState = 1;
    clock.step = 5;
    clock.lastOrder = 2;
    resetClock (clock);

    EXPECT_EQ (clock.sampleRate, 96000.0);
    EXPECT_EQ (clock.randomState, 0x713ac2e1u);
    EXPECT_EQ (clock.step, 0);
    EXPECT_EQ (clock.lastOrder, -1);
    EXPECT_EQ (clock.direction, 1);
    EXPECT_FALSE (clock.gateArmed);
    EXPECT_FALSE (clock.wasRunning);
}

// Ticks 0 to 5512 belong to the first step. A tick reports its step before the clock moves on, so
// the crossing made by tick 5512 shows at 5513.
TEST_F (ClockTest, StepLengthFollowsSampleRate)
{
    clock.sampleRate = 44100.0;
    const auto s = runningSettings();
    int first = -1;
    for (int i = 0; i < 10000 && first < 0; ++i)
        if (tickSequencer (clock, s, true).step != 0)
            first = i;

    EXPECT_EQ (first, 5513);   // 44100 * 60 / (120 * 4) = 5512.5, crossed on tick 5512
}

//==============================================================================
namespace
{
    // Holds raw values the way parameters do, as floats in atomics. The defaults are stopped,
    // synced, 120 BPM, 8 steps, a gate time of 80 percent and forward order.
    struct RawSequencerValues
    {
        std::atomic<float> run { 0.0f }, sync { 1.0f }, tempo { 120.0f }, length { 8.0f }, gateTime { 80.0f }, order { 0.0f };
        std::atomic<float> pitches[16];
        std::atomic<float> gates[16];

        // The arrays are filled by hand because, before C++20, a default-constructed std::atomic
        // holds no defined value.
        RawSequencerValues()
        {
            for (auto& p : pitches) p.store (0.0f);
            for (auto& g : gates)   g.store (1.0f);
        }

        // The result points into this object, which therefore has to outlive every use of it.
        SequencerParameterValues pointers()
        {
            SequencerParameterValues v;
            v.run = &run; v.sync = &sync; v.tempo = &tempo; v.length = &length; v.gateTime = &gateTime; v.order = &order;
            for (int i = 0; i < 16; ++i) { v.pitches[i] = &pitches[i]; v.gates[i] = &gates[i]; }
            return v;
        }
    };
}

// Base note and host tempo come in as arguments; everything else is read through the pointers.
// Gate time is a percentage, so 50 becomes 0.5.
TEST (SequencerSettingsTest, ReadsRawValues)
{
    RawSequencerValues raw;
    raw.run = 1.0f;
    raw.sync = 0.0f;
    raw.tempo = 90.0f;
    raw.length = 5.0f;
    raw.gateTime = 50.0f;
    raw.order = 3.0f;
    raw.pitches[0] = 2.5f;    // halves to even: 2
    raw.pitches[1] = 3.5f;    // halves to even: 4
    raw.pitches[2] = -7.0f;
    raw.gates[3] = 0.5f;      // strictly above 0.5 is on

    const auto s = readSequencerSettings (raw.pointers(), 48, 140.0, true);

    EXPECT_TRUE (s.run);
    EXPECT_FALSE (s.hostSync);
    EXPECT_EQ (s.length, 5);
    EXPECT_EQ (s.order, 3);
    EXPECT_EQ (s.baseNote, 48);
    EXPECT_DOUBLE_EQ (s.tempo, 90.0);   // no host sync: own tempo even with a host tempo
    EXPECT_DOUBLE_EQ (s.gate, 0.5);
    EXPECT_EQ (s.pitches[0], 2);
    EXPECT_EQ (s.pitches[1], 4);
    EXPECT_EQ (s.pitches[2], -7);
    EXPECT_TRUE (s.gates[2]);
    EXPECT_FALSE (s.gates[3]);
}

// The host's 133 BPM is used only when sync is on and the host tempo is valid. In the other three
// combinations the sequencer's own 100 counts.
TEST (SequencerSettingsTest, TempoSourceFollowsSyncAndHostTempo)
{
    struct Case { float sync; bool hostTempoValid; double expected; };

    for (const auto c : { Case { 1.0f, true, 133.0 }, Case { 1.0f, false, 100.0 }, Case { 0.0f, true, 100.0 }, Case { 0.0f, false, 100.0 } })
    {
        RawSequencerValues raw;
        raw.sync = c.sync;
        raw.tempo = 100.0f;
        EXPECT_DOUBLE_EQ (readSequencerSettings (raw.pointers(), 36, 133.0, c.hostTempoValid).tempo, c.expected)
            << c.sync << " " << c.hostTempoValid;
    }
}

// Whole-number settings get their defaults as soon as they are read: length 8, order 0, pitch 0.
// Tempo and gate are passed on as they are, so the clock is run as well to show where those are
// caught.
TEST (SequencerSettingsTest, NonFiniteRawValuesGiveSafeSettings)
{
    RawSequencerValues raw;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    raw.run = 1.0f;
    raw.sync = 0.0f;
    raw.length = nan;
    raw.order = std::numeric_limits<float>::infinity();
    raw.pitches[0] = nan;
    raw.tempo = nan;
    raw.gateTime = nan;

    const auto s = readSequencerSettings (raw.pointers(), 36, 120.0, false);
    EXPECT_EQ (s.length, 8);
    EXPECT_EQ (s.order, 0);
    EXPECT_EQ (s.pitches[0], 0);

    // Tempo and gate stay non-finite here; the clock falls back to 120 BPM and 0.8.
    SequencerClock clock;
    // No sample rate is set here. The expected 6000 samples per step hold because a new
    // SequencerClock starts at 48000 and the reset keeps that.
    resetClock (clock);
    int gateTicks = 0, firstChange = -1;
    for (int i = 0; i < 7000 && firstChange < 0; ++i)
    {
        const auto out = tickSequencer (clock, s, true);
        if (out.step != 0) firstChange = i;
        else if (out.gate) ++gateTicks;
    }
    EXPECT_EQ (firstChange, 6000);
    // 0.8 * 6000 = 4800, without the silent opening tick because this is the first step after a
    // start.
    EXPECT_EQ (gateTicks, 4800);
}
