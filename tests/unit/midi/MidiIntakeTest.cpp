/*
 * Checks what happens to a MIDI message at the moment it arrives, before the message-thread update
 * runs. Notes and pedals go to the note table, while controllers update the last-seen fields and,
 * when mapped, leave their value in the slot of the target parameter. An armed learn takes the
 * next controller ahead of the existing mappings. Most tests leave out handleAsyncUpdate() so that
 * queued values and finished learns can still be inspected; the concurrent test runs it on a
 * second thread against the intake.
 */
#include "MidiTestProcessor.h"
#include "unit/processor/ProcessorTestAccess.h"
#include "helpers/ProcessorTestSupport.h"

#include <atomic>
#include <thread>

namespace
{
    using juce::MidiMessage;

    struct MidiIntakeTest : MidiProcessorFixture {};
}

TEST_F (MidiIntakeTest, ActivityCountsNotesAndControllersOnly)
{
    // The last field is how much the activity counter must grow for that one message, 1 or 0.
    struct Case { const char* name; MidiMessage message; int64_t counted; };

    const Case cases[] = {
        { "note-on",             MidiMessage::noteOn (1, 60, (juce::uint8) 90), 1 },
        { "note-off",            MidiMessage::noteOff (1, 60), 1 },
        { "velocity-0 note-on",  MidiMessage::noteOn (1, 60, (juce::uint8) 0), 1 },
        { "controller",          MidiMessage::controllerEvent (16, 7, 3), 1 },
        { "all notes off",       MidiMessage::controllerEvent (2, 123, 0), 1 },
        { "note-off of unheld key still counts", MidiMessage::noteOff (9, 10), 1 },
        { "pitch bend",          MidiMessage::pitchWheel (1, 1000), 0 },
        { "channel pressure",    MidiMessage::channelPressureChange (1, 40), 0 },
        { "aftertouch",          MidiMessage::aftertouchChange (1, 60, 40), 0 },
        { "program change",      MidiMessage::programChange (1, 5), 0 },
        { "clock",               MidiMessage::midiClock(), 0 },
    };

    for (const auto& c : cases)
    {
        // The counter runs on through the whole table, so each row is judged by its difference and
        // not by the total.
        const auto before = processor.midiActivityCount.load();
        processor.handleMidiMessage (c.message);
        EXPECT_EQ (processor.midiActivityCount.load() - before, c.counted) << c.name;
    }

    EXPECT_EQ (processor.mappedCcCount.load(), 0);
}

TEST_F (MidiIntakeTest, NotesAndPedalReachTheProcessorsNoteTable)
{
    // Bound as a reference, so the checks below read the table as it stands after each later
    // message.
    const auto& table = ProcessorTestAccess::noteTable (processor);

    processor.handleMidiMessage (MidiMessage::noteOn (2, 48, (juce::uint8) 100));
    processor.handleMidiMessage (MidiMessage::noteOn (7, 55, (juce::uint8) 100));
    EXPECT_TRUE (table.gate);
    EXPECT_EQ (table.currentNote, 55);

    // With the pedal of channel 7 down, the note-off that follows turns key 55 into a sustained
    // one, and it stays the current note.
    controller (7, 64, 127);
    processor.handleMidiMessage (MidiMessage::noteOff (7, 55));
    EXPECT_EQ (table.currentNote, 55);

    // Controller 123 drops the sustained 55 along with the rest of channel 7, which leaves 48 on
    // channel 2 as the newest active key.
    controller (7, 123, 0);
    EXPECT_EQ (table.currentNote, 48);
    processor.handleMidiMessage (MidiMessage::noteOn (2, 48, (juce::uint8) 0));
    EXPECT_FALSE (table.gate);
    EXPECT_EQ (table.currentNote, 48);
}

TEST_F (MidiIntakeTest, HostTransportStopReleasesHeldNotes)
{
    ManualTransport transport;
    // The first block has to run with the transport playing, because the second block tests the
    // change from playing to stopped.
    transport.playing = true;
    transport.time.reset();

    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    processor.setPlayHead (&transport);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (MidiMessage::noteOn (1, 60, (juce::uint8) 100), 10);
    processor.processBlock (buffer, midi);
    EXPECT_TRUE (ProcessorTestAccess::noteTable (processor).gate);

    transport.playing = false;
    // The second block carries no MIDI, so the closed gate can come only from the transport stop.
    juce::MidiBuffer none;
    processor.processBlock (buffer, none);
    EXPECT_FALSE (ProcessorTestAccess::noteTable (processor).gate);

    // The play head is a local of this test and the processor lives on in the fixture, so the
    // pointer is taken back before it dangles.
    processor.setPlayHead (nullptr);
    processor.releaseResources();
}

TEST_F (MidiIntakeTest, UnmappedControllerIsRecordedButNotQueued)
{
    controller (1, 7, 99);

    EXPECT_EQ (processor.lastCcKey.load(), 7);
    EXPECT_EQ (processor.lastCcValue.load(), 99);
    EXPECT_FALSE (processor.lastCcMapped.load());
    EXPECT_EQ (processor.mappedCcCount.load(), 0);
    EXPECT_EQ (pendingCount(), 0);
}

TEST_F (MidiIntakeTest, MappedControllerIsQueuedForItsParameter)
{
    processor.addMidiMapping (1, 7, "output");
    controller (1, 7, 99);

    EXPECT_EQ (processor.lastCcKey.load(), 7);
    EXPECT_TRUE (processor.lastCcMapped.load());
    EXPECT_EQ (processor.mappedCcCount.load(), 1);
    EXPECT_EQ (pending ("output"), 99);
    EXPECT_EQ (pendingCount(), 1);

    // The same controller on another channel is not mapped and clears the mapped flag.
    controller (4, 7, 12);
    // A key is (channel - 1) * 128 + controller, so channel 4 with controller 7 gives 391, while
    // channel 1 gives plain 7.
    EXPECT_EQ (processor.lastCcKey.load(), 3 * 128 + 7);
    EXPECT_EQ (processor.lastCcValue.load(), 12);
    EXPECT_FALSE (processor.lastCcMapped.load());
    EXPECT_EQ (pending ("output"), 99);
}

TEST_F (MidiIntakeTest, LaterValuesOverwriteTheQueuedOne)
{
    processor.addMidiMapping (0, 20, "core_tune");
    controller (1, 20, 10);
    controller (9, 20, 11);
    controller (16, 20, 12);

    EXPECT_EQ (pending ("core_tune"), 12);
    // The count goes up for each mapped message, even when its value overwrites one that is still
    // waiting.
    EXPECT_EQ (processor.mappedCcCount.load(), 3);
}

TEST_F (MidiIntakeTest, ChannelSpecificMappingBeatsAnyChannel)
{
    processor.addMidiMapping (0, 20, "core_tune");
    processor.addMidiMapping (3, 20, "core_fm");

    controller (3, 20, 50);
    EXPECT_EQ (pending ("core_fm"), 50);
    EXPECT_EQ (pending ("core_tune"), -1);

    for (const int channel : { 1, 2, 4, 16 })
    {
        // Emptying the slot first makes each channel prove its own write; a value left by the
        // previous channel cannot pass for it.
        processor.midiMap.pendingCcValues[indexOf ("core_tune")].store (-1);
        controller (channel, 20, channel);
        EXPECT_EQ (pending ("core_tune"), channel) << channel;
    }

    EXPECT_EQ (pending ("core_fm"), 50);
}

TEST_F (MidiIntakeTest, ChannelModeMessagesAreNeverOfferedToTheMap)
{
    // This ordinary controller is sent before the learn is armed, so it sets the last-seen key to
    // 7 without being learned. The key must still be 7 after the channel mode messages.
    controller (1, 7, 1);
    ASSERT_EQ (processor.armMidiLearn ("core_fm"), indexOf ("core_fm"));

    for (const int number : { 120, 121, 123, 127 })
        controller (2, number, 0);

    EXPECT_EQ (processor.lastCcKey.load(), 7);
    EXPECT_EQ (processor.midiMap.midiLearnTarget.load(), indexOf ("core_fm"));
    EXPECT_EQ (processor.midiMap.learnedMapping.load(), -1);
    EXPECT_EQ (processor.mappedCcCount.load(), 0);
}

TEST_F (MidiIntakeTest, ArmedLearnTakesTheNextControllerEvenIfMappedElsewhere)
{
    processor.addMidiMapping (5, 30, "output");
    processor.armMidiLearn ("core_fm");

    controller (5, 30, 77);

    EXPECT_EQ (processor.midiMap.midiLearnTarget.load(), -1);
    EXPECT_EQ (pending ("core_fm"), 77);
    EXPECT_EQ (pending ("output"), -1);
    EXPECT_TRUE (processor.lastCcMapped.load());
    EXPECT_EQ (processor.mappedCcCount.load(), 1);

    const int learned = processor.midiMap.learnedMapping.load();
    ASSERT_GE (learned, 0);
    // Channel 5 with controller 30 packs to 4 * 128 + 30 = 542, and the parameter index travels in
    // the same integer.
    EXPECT_EQ (MidiLearnMap::learnedKeyOf (learned), 4 * 128 + 30);
    EXPECT_EQ (MidiLearnMap::learnedParameterOf (learned), indexOf ("core_fm"));

    // One shot: the following controller goes to the existing mapping again.
    controller (5, 30, 5);
    // No update has run since the learn, so the new mapping is still waiting in its slot and the
    // lookup for this key still leads to output.
    EXPECT_EQ (pending ("output"), 5);
}

TEST_F (MidiIntakeTest, LearnHandOverPacksEveryKeyAndParameterLosslessly)
{
    // Keys run from 0 to 16 * 128 - 1 = 2047. A packed value must not be negative, because -1 in
    // the hand-over slot means that nothing was learned.
    for (const int key : { 0, 1, 127, 128, 2047 })
        for (const int parameterIndex : { 0, 1, 160, 511 })
        {
            const int packed = MidiLearnMap::packLearnedMapping (key, parameterIndex);
            EXPECT_GE (packed, 0);
            EXPECT_EQ (MidiLearnMap::learnedKeyOf (packed), key);
            EXPECT_EQ (MidiLearnMap::learnedParameterOf (packed), parameterIndex);
        }
}

// The audio thread completes learns while the message thread applies them. Each
// learn uses controller number == parameter index, so a mapping whose controller
// and parameter disagree could only come from halves of two different learns.
TEST_F (MidiIntakeTest, ConcurrentLearnsNeverPairKeyAndParameterOfDifferentLearns)
{
    std::atomic<bool> done { false };
    const auto& list = processor.getParameters();

    std::thread messageThread ([&]
    {
        // Runs without a pause so that updates overlap with the learns being completed by the loop
        // below.
        while (! done.load())
            processor.handleAsyncUpdate();
    });

    for (int i = 0; i < 20000; ++i)
    {
        // Staying below 100 keeps the controller number clear of the channel mode range from 120
        // up, which is never offered to a learn.
        const int parameterIndex = i % 100;
        processor.midiMap.midiLearnTarget.store (parameterIndex);
        controller (i % 16 + 1, parameterIndex, i % 128);
    }

    done.store (true);
    messageThread.join();
    // Picks up a learn that was finished after the other thread made its last pass. The join comes
    // first, so two updates cannot run at once.
    processor.handleAsyncUpdate();

    const auto mappings = processor.getMidiMappings();
    ASSERT_FALSE (mappings.empty());

    // Checks that the pairs agree, not how many learns arrived, since that number depends on
    // thread timing.
    for (const auto& m : mappings)
    {
        // A learned mapping stores the channel it was heard on, so the any-channel value 0 must
        // not turn up here.
        EXPECT_GE (m.ch, 1);
        EXPECT_EQ (processor.parameterIndexOf (m.target), m.cc) << m.ch << " " << m.cc << " " << m.target;
    }

    EXPECT_EQ (list.size(), numParameters);
}
