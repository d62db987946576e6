/*
 * Tests how the note table picks the sounding note from the keys that are down. Messages go in
 * through applyToNoteTable(), which updates the held count, sustain mark and strike order of a
 * key, and the gate and current note follow from those. The newest active key wins across
 * channels, and the last pitch stays when the gate closes. Entries and pedals are indexed by
 * channel - 1 throughout.
 */
#include "NoteTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using juce::MidiMessage;

    constexpr int C4 = 60;
    constexpr int E4 = 64;
    constexpr int G4 = 67;

    // The velocity must not be zero, because a note-on with velocity 0 counts as a release.
    MidiMessage on (int channel, int note)     { return MidiMessage::noteOn (channel, note, (juce::uint8) 100); }
    MidiMessage off (int channel, int note)    { return MidiMessage::noteOff (channel, note); }
    MidiMessage cc (int channel, int controller, int value) { return MidiMessage::controllerEvent (channel, controller, value); }

    struct NoteTableTest : ::testing::Test
    {
        NoteTable table;

        // Feeds the messages in order into the same table, so several calls in one test continue
        // from the state that the last one left.
        void play (std::initializer_list<MidiMessage> messages)
        {
            for (const auto& m : messages)
                applyToNoteTable (table, m);
        }
    };

    struct PriorityCase
    {
        const char* name;
        std::vector<MidiMessage> messages;
        bool gate;
        int currentNote;
    };

    void PrintTo (const PriorityCase& c, std::ostream* os) { *os << c.name; }

    struct LastNotePriority : ::testing::TestWithParam<PriorityCase> {};
}

TEST_P (LastNotePriority, ChoosesNewestActiveKey)
{
    NoteTable table;

    for (const auto& m : GetParam().messages)
        applyToNoteTable (table, m);

    EXPECT_EQ (table.gate, GetParam().gate);
    EXPECT_EQ (table.currentNote, GetParam().currentNote);
}

// In the row that releases a key not held, off (2, C4) names a held pitch on the wrong channel, so
// it must not release the C4 of channel 1. In the last-release row C4 goes first and E4 last, and
// E4 remains as the pitch.
INSTANTIATE_TEST_SUITE_P (NoteTable, LastNotePriority, ::testing::Values (
    PriorityCase { "fresh table keeps its initial note", {}, false, 36 },
    PriorityCase { "newest note wins", { on (1, C4), on (1, E4) }, true, E4 },
    PriorityCase { "releasing the newest returns to the older held note", { on (1, C4), on (1, E4), off (1, E4) }, true, C4 },
    PriorityCase { "releasing the older keeps the newest", { on (1, C4), on (1, E4), off (1, C4) }, true, E4 },
    PriorityCase { "velocity zero note-on releases", { on (1, C4), MidiMessage::noteOn (1, C4, (juce::uint8) 0) }, false, C4 },
    PriorityCase { "priority spans channels", { on (3, G4), on (10, C4), on (1, E4) }, true, E4 },
    PriorityCase { "re-striking an older key makes it newest", { on (1, C4), on (2, E4), on (1, C4) }, true, C4 },
    PriorityCase { "last release keeps the pitch with the gate closed", { on (1, C4), on (1, E4), off (1, C4), off (1, E4) }, false, E4 },
    PriorityCase { "note-off of a key not held changes nothing", { on (1, C4), off (1, E4), off (2, C4) }, true, C4 },
    PriorityCase { "pitch bend and aftertouch are ignored", { on (1, C4), MidiMessage::pitchWheel (1, 0), MidiMessage::aftertouchChange (1, C4, 10) }, true, C4 }
));

TEST_F (NoteTableTest, SustainPedalHoldsGateUntilReleased)
{
    play ({ cc (1, 64, 127), on (1, C4), off (1, C4) });
    EXPECT_TRUE (table.gate);
    EXPECT_TRUE (table.entries[0][C4].sustained);

    // Lifting the pedal lets go of keys that only the pedal was holding, which closes the gate but
    // leaves the pitch for a fading sound.
    play ({ cc (1, 64, 63) });
    EXPECT_FALSE (table.gate);
    EXPECT_EQ (table.currentNote, C4);
}

TEST_F (NoteTableTest, SustainPedalThresholdIs64)
{
    play ({ cc (1, 64, 64) });
    EXPECT_TRUE (table.pedal[0]);
    play ({ cc (1, 64, 63) });
    EXPECT_FALSE (table.pedal[0]);
}

TEST_F (NoteTableTest, PedalOnlySustainsItsOwnChannel)
{
    // The pedal of channel 2 is down, but the key is on channel 1, so its release takes effect at
    // once.
    play ({ cc (2, 64, 127), on (1, C4), off (1, C4) });
    EXPECT_FALSE (table.gate);
}

TEST_F (NoteTableTest, StrikingASustainedKeyAgainHoldsItThroughPedalRelease)
{
    // The second strike clears the sustain mark and counts the key as held again, so lifting the
    // pedal finds nothing to release.
    play ({ cc (1, 64, 127), on (1, C4), off (1, C4), on (1, C4), cc (1, 64, 0) });
    EXPECT_TRUE (table.gate);
    EXPECT_EQ (table.entries[0][C4].heldCount, 1);
    EXPECT_FALSE (table.entries[0][C4].sustained);
}

TEST_F (NoteTableTest, DoubleNoteOnWithOneNoteOffKeepsKeyHeld)
{
    // Two strikes raise the held count to 2 and one release lowers it to 1, so the key needs a
    // second note-off.
    play ({ on (1, C4), on (1, C4), off (1, C4) });
    EXPECT_TRUE (table.gate);
    EXPECT_EQ (table.entries[0][C4].heldCount, 1);

    play ({ off (1, C4) });
    EXPECT_FALSE (table.gate);
}

TEST_F (NoteTableTest, HeldCountSaturatesAt127)
{
    // Strikes past the cap still advance the strike counter to 200, but they need no matching
    // note-off: 127 releases close the gate, not 200.
    for (int i = 0; i < 200; ++i)
        applyToNoteTable (table, on (1, C4));

    EXPECT_EQ (table.entries[0][C4].heldCount, 127);
    EXPECT_EQ (table.noteOnCounter, 200u);

    for (int i = 0; i < 126; ++i)
        applyToNoteTable (table, off (1, C4));

    EXPECT_TRUE (table.gate);
    applyToNoteTable (table, off (1, C4));
    EXPECT_FALSE (table.gate);
}

TEST_F (NoteTableTest, ChannelModeMessagesClearOnlyTheirOwnChannel)
{
    for (const int controller : { 120, 123 })
    {
        SCOPED_TRACE (controller);
        // The same table serves both passes, so the second one must not start with keys or pedals
        // left by the first.
        clearNotes (table);
        // Leaves channel 2 with a sustained G4, a held E4 and a pedal that is down, so the clear
        // has one of each kind to remove.
        play ({ cc (1, 64, 127), cc (2, 64, 127), on (1, C4), on (2, G4), off (2, G4), on (2, E4) });
        ASSERT_EQ (table.currentNote, E4);

        play ({ cc (2, controller, 0) });

        EXPECT_TRUE (table.gate);
        // With channel 2 empty, the older C4 on channel 1 becomes the newest active key.
        EXPECT_EQ (table.currentNote, C4);
        EXPECT_FALSE (table.pedal[1]);
        EXPECT_TRUE (table.pedal[0]);

        // Sweeps the whole channel, since a leftover sustain mark or strike order could bring a
        // key back into the choice later.
        for (int note = 0; note < 128; ++note)
        {
            const auto& e = table.entries[1][note];
            ASSERT_TRUE (e.heldCount == 0 && ! e.sustained && e.order == 0) << note;
        }

        EXPECT_EQ (table.entries[0][C4].heldCount, 1);
    }
}

TEST_F (NoteTableTest, ClearEmptiesEverythingButKeepsCurrentNote)
{
    play ({ cc (5, 64, 127), on (5, G4) });
    clearNotes (table);

    EXPECT_FALSE (table.gate);
    EXPECT_EQ (table.currentNote, G4);
    // Strike order starts again from zero, which works because no older entry is left to compare
    // with.
    EXPECT_EQ (table.noteOnCounter, 0u);
    EXPECT_FALSE (table.pedal[4]);
    EXPECT_EQ (table.entries[4][G4].heldCount, 0);

    // The pedal is gone, so a release after the clear does not sustain.
    play ({ on (5, C4), off (5, C4) });
    EXPECT_FALSE (table.gate);
}

TEST_F (NoteTableTest, OutOfRangeKeysLeaveTableUnchanged)
{
    // The table functions are called directly because a MIDI message has no room for channel 17 or
    // note 128.
    noteOn (table, 0, C4);
    noteOn (table, 17, C4);
    noteOn (table, 1, 128);
    noteOn (table, 1, -1);
    setSustainPedal (table, 0, 127);
    releaseChannel (table, 17);

    EXPECT_FALSE (table.gate);
    EXPECT_EQ (table.noteOnCounter, 0u);
    EXPECT_EQ (table.currentNote, 36);
}

TEST_F (NoteTableTest, EqualOrdersPreferLaterScanPosition)
{
    // Only reachable through direct edits, but the scan order is the tie rule.
    table.entries[0][C4] = { 1, false, 5 };
    table.entries[3][E4] = { 1, false, 5 };
    // Editing entries by hand does not update the gate or the current note, so the choice has to
    // be run explicitly. E4 on channel 4 lies after C4 on channel 1 and wins the tie at order 5.
    selectCurrentNote (table);
    EXPECT_EQ (table.currentNote, E4);
}
