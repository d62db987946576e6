/*
 * Sends controller values through a mapping and checks the number the parameter ends up with, in
 * its own unit. A controller message queues a raw 0 to 127 value, and handleAsyncUpdate() then
 * converts it and writes the parameter, so a result can be read only after that call. The
 * parameterised test covers the value curves; the plain tests cover learning, host gestures and
 * the merging of values that arrive between two updates.
 */
#include "MidiTestProcessor.h"

#include <cmath>

namespace
{
    struct GestureCounter : juce::AudioProcessorParameter::Listener
    {
        int valueChanges = 0, gestureStarts = 0, gestureEnds = 0;

        void parameterValueChanged (int, float) override { ++valueChanges; }

        void parameterGestureChanged (int, bool starting) override
        {
            // The conditional yields the chosen counter itself, not a copy, so the increment lands
            // in the field.
            ++(starting ? gestureStarts : gestureEnds);
        }
    };

    struct MidiControllerValueTest : MidiProcessorFixture
    {
        /** Maps the id on any channel, sends one value and runs the message-thread update. */
        float apply (const char* id, int controllerValue)
        {
            // Old mappings go first, so calling apply() twice in one test, as the bpm test does
            // with 63 and 64, leaves a single mapping in place.
            processor.clearMidiMappings();
            processor.addMidiMapping (0, 1, id);
            controller (1, 1, controllerValue);
            processor.handleAsyncUpdate();
            return value (id);
        }
    };

    struct ValueCase
    {
        const char* id;
        int controllerValue;
        double expected;
        double tolerance;
    };

    // GoogleTest finds this function by argument type and uses it to print a failing row, instead
    // of dumping the bytes of the struct.
    void PrintTo (const ValueCase& c, std::ostream* os) { *os << c.id << " @ " << c.controllerValue; }

    // The fixture already derives from ::testing::Test, so the row comes in through
    // WithParamInterface; TestWithParam would add a second Test base.
    struct ControllerValues : MidiControllerValueTest, ::testing::WithParamInterface<ValueCase> {};
}

TEST_P (ControllerValues, ConvertsThroughTheParametersCurve)
{
    const auto& c = GetParam();
    EXPECT_NEAR (apply (c.id, c.controllerValue), c.expected, c.tolerance);
}

// Both tempos span 30 to 300, yet 64 gives 121.1 on bpm and 30 + 270 * 64 / 127 = 166.06 on
// seq_tempo, so the rows tell the two curves apart. A tolerance of 0.0 demands exact equality,
// which suits the switches and stepped values.
INSTANTIATE_TEST_SUITE_P (MidiControllers, ControllerValues, ::testing::Values (
    // Rows of the parameter table go through the knob taper.
    ValueCase { "a_attack",        64,  104.5,  0.1 },
    ValueCase { "a_attack",        0,   0.0,    1e-3 },
    ValueCase { "a_attack",        127, 5000.0, 0.5 },
    ValueCase { "note",            64,  60.21,  0.02 },
    ValueCase { "corelevel",       127, 100.0,  1e-3 },
    ValueCase { "corelevel",       0,   0.0,    1e-3 },
    ValueCase { "output",          0,   -60.0,  1e-3 },
    ValueCase { "output",          127, 6.0,    1e-3 },
    ValueCase { "pressure_cutoff", 127, 20000.0, 1.0 },
    // The internal tempo: 120 BPM at mid travel over 30..300.
    ValueCase { "bpm",             64,  121.1,  0.1 },
    ValueCase { "bpm",             0,   30.0,   1e-3 },
    ValueCase { "bpm",             127, 300.0,  1e-2 },
    // Everything else takes v / 127 as its normalised value.
    ValueCase { "seq_tempo",       64,  30.0 + 270.0 * 64.0 / 127.0, 0.01 },
    ValueCase { "mode",            64,  1.0,    0.0 },   // 0.504 rounds to DRONE
    ValueCase { "mode",            63,  0.0,    0.0 },
    ValueCase { "seq_length",      127, 16.0,   0.0 },
    ValueCase { "seq_run",         127, 1.0,    0.0 },
    ValueCase { "route_1_depth",   0,   -100.0, 1e-3 }
));

TEST_F (MidiControllerValueTest, BpmCurveIsExactAtMidTravel)
{
    // 63.5 / 127 is not a controller value, so check the neighbours bracket 120.
    EXPECT_LT (apply ("bpm", 63), 120.0f);
    EXPECT_GT (apply ("bpm", 64), 120.0f);
}

TEST_F (MidiControllerValueTest, LearnCreatesChannelMappingAndAppliesFirstValue)
{
    processor.armMidiLearn ("a_attack");
    controller (2, 30, 64);
    processor.handleAsyncUpdate();

    const auto mappings = processor.getMidiMappings();
    ASSERT_EQ (mappings.size(), 1u);
    EXPECT_EQ (mappings[0].ch, 2);
    EXPECT_EQ (mappings[0].cc, 30);
    EXPECT_EQ (mappings[0].target, "a_attack");
    EXPECT_NEAR (value ("a_attack"), 104.5, 0.1);
    // The update has emptied the hand-over slot, where -1 means that no finished learn is waiting.
    EXPECT_EQ (processor.midiMap.learnedMapping.load(), -1);
    EXPECT_EQ (pendingCount(), 0);

    // The new mapping drives the parameter from now on.
    controller (2, 30, 0);
    processor.handleAsyncUpdate();
    EXPECT_NEAR (value ("a_attack"), 0.0, 1e-3);
}

TEST_F (MidiControllerValueTest, EachChangeIsOneHostGestureAndUnchangedValuesAreSkipped)
{
    GestureCounter counter;
    auto& p = parameter ("core_fm");
    p.addListener (&counter);

    processor.addMidiMapping (1, 5, "core_fm");
    controller (1, 5, 100);
    processor.handleAsyncUpdate();

    EXPECT_EQ (counter.gestureStarts, 1);
    EXPECT_EQ (counter.gestureEnds, 1);
    EXPECT_EQ (counter.valueChanges, 1);

    // The parameter already sits at the value that 100 converts to, so the update must not open a
    // gesture for it.
    controller (1, 5, 100);
    processor.handleAsyncUpdate();
    EXPECT_EQ (counter.gestureStarts, 1);
    EXPECT_EQ (counter.valueChanges, 1);

    processor.handleAsyncUpdate();   // nothing pending
    EXPECT_EQ (counter.valueChanges, 1);

    // The counter is a local while the processor belongs to the fixture and outlives it, so it
    // must be detached before the test body ends.
    p.removeListener (&counter);
}

TEST_F (MidiControllerValueTest, ValuesBetweenUpdatesCollapseToTheLast)
{
    GestureCounter counter;
    auto& p = parameter ("corelevel");
    p.addListener (&counter);

    processor.addMidiMapping (1, 5, "corelevel");
    // The parameter has one slot for a waiting value, so the five messages leave just the final
    // 127, and the update writes 100.0 once.
    for (const int v : { 10, 90, 127, 0, 127 })
        controller (1, 5, v);

    processor.handleAsyncUpdate();
    EXPECT_EQ (counter.valueChanges, 1);
    EXPECT_NEAR (value ("corelevel"), 100.0, 1e-3);

    p.removeListener (&counter);
}
