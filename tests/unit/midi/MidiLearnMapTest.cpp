/*
 * Tests the list of MIDI mappings and the lookup tables derived from it. Edits go through the
 * processor, and the tests then compare three things: the ordered list, the parameter index that a
 * channel and controller lead to, and a generation number that moves when the map is changed but
 * not when an edit is refused. Learn state is checked too, because replacing the map or applying a
 * profile also disarms a waiting learn.
 */
#include "MidiTestProcessor.h"

#include <cmath>

namespace
{
    struct MidiLearnMapTest : MidiProcessorFixture
    {
        // Channel 0 stands for any channel and has a table of its own with one slot per
        // controller. Channels 1 to 16 share the other table: channel 2 with controller 9 is slot
        // 1 * 128 + 9 = 137. A slot of -1 means unmapped.
        int lookup (int ch, int cc) const
        {
            return ch == 0 ? processor.midiMap.omniCcLookup[cc].load()
                           : processor.midiMap.ccLookup[(ch - 1) * 128 + cc].load();
        }
    };
}

TEST_F (MidiLearnMapTest, StartsEmptyAndIdle)
{
    EXPECT_TRUE (processor.getMidiMappings().empty());
    EXPECT_EQ (processor.midiMap.midiLearnTarget.load(), -1);
    EXPECT_EQ (processor.midiMap.learnedMapping.load(), -1);
    EXPECT_EQ (pendingCount(), 0);

    // ASSERT stops at the first bad slot, where EXPECT could print a failure for each slot of the
    // table.
    for (const auto& slot : processor.midiMap.ccLookup)
        ASSERT_EQ (slot.load(), -1);
    for (const auto& slot : processor.midiMap.omniCcLookup)
        ASSERT_EQ (slot.load(), -1);
}

TEST_F (MidiLearnMapTest, ParameterIndexIsCreationOrder)
{
    EXPECT_EQ (processor.parameterIndexOf ("corelevel"), 0);
    // These positions are fixed numbers on purpose: inserting a parameter ahead of one of them
    // shifts its index and fails here. An unknown id gives -1.
    EXPECT_EQ (processor.parameterIndexOf ("output"), 34);
    EXPECT_EQ (processor.parameterIndexOf ("seq_order"), 160);
    EXPECT_EQ (processor.parameterIndexOf ("no_such_parameter"), -1);
    EXPECT_EQ (processor.parameterIndexOf (""), -1);
}

TEST_F (MidiLearnMapTest, AddingTheSameKeyReplacesTheEntry)
{
    const int before = generation();
    processor.addMidiMapping (1, 74, "core_tune");
    processor.addMidiMapping (1, 74, "core_fm");

    const auto mappings = processor.getMidiMappings();
    ASSERT_EQ (mappings.size(), 1u);
    EXPECT_EQ (mappings[0].ch, 1);
    EXPECT_EQ (mappings[0].cc, 74);
    EXPECT_EQ (mappings[0].target, "core_fm");
    // Replacing an entry counts as one change, not as a removal plus an addition, so two adds give
    // two steps.
    EXPECT_EQ (generation() - before, 2);
    EXPECT_EQ (lookup (1, 74), indexOf ("core_fm"));
}

TEST_F (MidiLearnMapTest, ReplacedKeyMovesToTheEndKeepingOthersInOrder)
{
    processor.addMidiMapping (1, 1, "core_tune");
    processor.addMidiMapping (1, 2, "core_fm");
    processor.addMidiMapping (1, 3, "output");
    // Adding controller 1 again drops its old entry and appends the new one, so the order 1, 2, 3
    // becomes 2, 3, 1. The position matters because a full map drops from the front.
    processor.addMidiMapping (1, 1, "note");

    const auto mappings = processor.getMidiMappings();
    ASSERT_EQ (mappings.size(), 3u);
    EXPECT_EQ (mappings[0].cc, 2);
    EXPECT_EQ (mappings[1].cc, 3);
    EXPECT_EQ (mappings[2].cc, 1);
    EXPECT_EQ (mappings[2].target, "note");
}

TEST_F (MidiLearnMapTest, FullMapDropsItsOldestEntry)
{
    // The limit is 128 entries, so the last of these 129 adds pushes one out. Controllers stop at
    // 119, which is why i = 119 is channel 1, controller 119, i = 120 is channel 2, controller 0,
    // and i = 128 is channel 2, controller 8.
    for (int i = 0; i < 129; ++i)
        processor.addMidiMapping (i / 120 + 1, i % 120, "core_shape");

    const auto mappings = processor.getMidiMappings();
    ASSERT_EQ (mappings.size(), 128u);
    EXPECT_EQ (mappings.front().ch, 1);
    EXPECT_EQ (mappings.front().cc, 1);
    EXPECT_EQ (mappings.back().ch, 2);
    EXPECT_EQ (mappings.back().cc, 8);
    // The dropped entry must vanish from the lookup as well as from the list, or its controller
    // would go on moving the parameter.
    EXPECT_EQ (lookup (1, 0), -1);
    EXPECT_EQ (lookup (2, 8), indexOf ("core_shape"));
    // A new processor starts at generation 0, and dropping the oldest entry adds no step of its
    // own.
    EXPECT_EQ (generation(), 129);
}

TEST_F (MidiLearnMapTest, InvalidAddsChangeNothing)
{
    processor.addMidiMapping (2, 5, "core_tune");
    const int before = generation();

    struct Case { int ch; int cc; const char* id; };
    // The last row aims at channel 2, controller 5, which is already mapped, so a refused add must
    // not remove the entry it would have replaced.
    const Case cases[] = {
        { 17, 10, "core_tune" }, { 1, 120, "core_tune" }, { -1, 10, "core_tune" }, { 1, -1, "core_tune" },
        { 1, 127, "core_tune" }, { 1000, 10, "core_tune" }, { 1, 10, "no_such_parameter" }, { 2, 5, "" },
    };

    for (const auto& c : cases)
        processor.addMidiMapping (c.ch, c.cc, c.id);

    ASSERT_EQ (processor.getMidiMappings().size(), 1u);
    EXPECT_EQ (processor.getMidiMappings()[0].target, "core_tune");
    EXPECT_EQ (generation(), before);
}

TEST_F (MidiLearnMapTest, BoundaryChannelsAndControllersAreAccepted)
{
    processor.addMidiMapping (0, 0, "core_tune");
    // Channel 16 with controller 119 is the highest pair that is accepted; the previous test shows
    // 17 and 120 refused.
    processor.addMidiMapping (16, 119, "core_fm");

    EXPECT_EQ (processor.getMidiMappings().size(), 2u);
    EXPECT_EQ (lookup (0, 0), indexOf ("core_tune"));
    EXPECT_EQ (lookup (16, 119), indexOf ("core_fm"));
}

TEST_F (MidiLearnMapTest, RemoveByIndex)
{
    processor.addMidiMapping (1, 10, "core_tune");
    processor.addMidiMapping (0, 11, "core_fm");
    const int before = generation();

    // With two entries the valid indices are 0 and 1, so -1 and 2 are both ignored and leave the
    // generation alone.
    processor.removeMidiMapping (-1);
    processor.removeMidiMapping (2);
    EXPECT_EQ (processor.getMidiMappings().size(), 2u);
    EXPECT_EQ (generation(), before);

    processor.removeMidiMapping (1);
    ASSERT_EQ (processor.getMidiMappings().size(), 1u);
    EXPECT_EQ (processor.getMidiMappings()[0].cc, 10);
    EXPECT_EQ (lookup (0, 11), -1);
    EXPECT_EQ (generation(), before + 1);
}

TEST_F (MidiLearnMapTest, ClearAlwaysBumpsGeneration)
{
    processor.clearMidiMappings();
    // The map was already empty, yet clearing it still counts as a change.
    EXPECT_EQ (generation(), 1);

    processor.addMidiMapping (3, 3, "core_tune");
    processor.clearMidiMappings();
    EXPECT_TRUE (processor.getMidiMappings().empty());
    EXPECT_EQ (lookup (3, 3), -1);
    EXPECT_EQ (generation(), 3);
}

TEST_F (MidiLearnMapTest, ReplaceIsAllOrNothing)
{
    processor.addMidiMapping (1, 1, "core_tune");
    processor.armMidiLearn ("core_fm");
    const int before = generation();

    // One entry over the limit. Removing the last one further down turns the same list into a
    // valid one of exactly 128.
    std::vector<MidiMapEntry> tooMany;
    for (int i = 0; i < 129; ++i)
        tooMany.push_back ({ i / 120 + 1, i % 120, "core_shape" });

    // The second list starts with a valid entry and then names an unknown parameter, so a replace
    // that wrote entries while checking them would leave the first behind.
    const std::vector<std::vector<MidiMapEntry>> refused = {
        tooMany,
        { { 1, 2, "core_fm" }, { 1, 3, "no_such_parameter" } },
        { { 17, 2, "core_fm" } },
        { { -1, 2, "core_fm" } },
        { { 1, 120, "core_fm" } },
        { { 1, -5, "core_fm" } },
    };

    for (const auto& entries : refused)
        EXPECT_FALSE (processor.replaceMidiMappings (entries));

    ASSERT_EQ (processor.getMidiMappings().size(), 1u);
    EXPECT_EQ (processor.getMidiMappings()[0].target, "core_tune");
    EXPECT_EQ (generation(), before);
    // A refused replace also leaves the armed learn waiting; the successful one below disarms it.
    EXPECT_EQ (processor.midiMap.midiLearnTarget.load(), indexOf ("core_fm"));

    tooMany.pop_back();
    EXPECT_TRUE (processor.replaceMidiMappings (tooMany));
    EXPECT_EQ (processor.getMidiMappings().size(), 128u);
    EXPECT_EQ (lookup (1, 1), indexOf ("core_shape"));
    // The whole list of 128 counts as one change, unlike separate adds, which count one each.
    EXPECT_EQ (generation(), before + 1);
    EXPECT_EQ (processor.midiMap.midiLearnTarget.load(), -1);
}

TEST_F (MidiLearnMapTest, ReplaceKeepsDuplicatesAndTheLaterWins)
{
    // Adding one by one would have replaced the first entry for channel 2, controller 9. Here both
    // stay in the list, and the lookup takes the later one, core_fm. The channel 0 entry lies in
    // the other table and does not compete.
    ASSERT_TRUE (processor.replaceMidiMappings ({ { 2, 9, "core_tune" }, { 0, 9, "output" }, { 2, 9, "core_fm" } }));

    EXPECT_EQ (processor.getMidiMappings().size(), 3u);
    EXPECT_EQ (lookup (2, 9), indexOf ("core_fm"));
    EXPECT_EQ (lookup (0, 9), indexOf ("output"));

    // An empty list is a valid replacement and clears the map.
    ASSERT_TRUE (processor.replaceMidiMappings ({}));
    EXPECT_TRUE (processor.getMidiMappings().empty());
    EXPECT_EQ (lookup (2, 9), -1);
}

TEST_F (MidiLearnMapTest, ArmAndCancelLearn)
{
    EXPECT_EQ (processor.armMidiLearn ("a_attack"), indexOf ("a_attack"));
    EXPECT_EQ (processor.midiMap.midiLearnTarget.load(), indexOf ("a_attack"));

    // Asking for an unknown parameter also disarms the learn that was waiting for a_attack.
    EXPECT_EQ (processor.armMidiLearn ("no_such_parameter"), -1);
    EXPECT_EQ (processor.midiMap.midiLearnTarget.load(), -1);

    processor.armMidiLearn ("a_attack");
    processor.cancelMidiLearn();
    EXPECT_EQ (processor.midiMap.midiLearnTarget.load(), -1);

    // After the cancel, an incoming controller must not complete a learn.
    controller (1, 1, 1);
    EXPECT_EQ (processor.midiMap.learnedMapping.load(), -1);
}

namespace
{
    // The pairs are a sample of the profile, while the size covers the whole of it.
    struct ProfileCase
    {
        int profile;
        size_t size;
        std::vector<std::pair<const char*, int>> expected;   // id, controller
    };
}

TEST_F (MidiLearnMapTest, BuiltInProfiles)
{
    const ProfileCase cases[] = {
        { 1, 16, { { "core_tune", 21 }, { "core_shape", 22 }, { "chamber_mix", 28 }, { "lfo_rate", 41 }, { "output", 44 }, { "archive_level", 48 } } },
        { 2, 16, { { "core_tune", 74 }, { "core_shape", 71 }, { "pressure_cutoff", 79 }, { "chamber_mix", 72 }, { "instability", 16 }, { "seq_tempo", 80 }, { "archive_level", 83 } } },
        { 0, 8,  { { "core_tune", 20 }, { "core_fm", 22 }, { "structure_material", 24 }, { "chamber_mix", 27 } } },
        { 7, 8,  { { "core_tune", 20 }, { "corelevel", 23 }, { "chamber_mix", 27 } } },
        { -1, 8, { { "core_tune", 20 }, { "chamber_mix", 27 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.profile);
        processor.addMidiMapping (4, 100, "note");
        processor.armMidiLearn ("note");
        // Read after the extra mapping was added, so that this add does not count towards the
        // difference below.
        const int before = generation();

        processor.applyBuiltInProfile (c.profile);

        const auto mappings = processor.getMidiMappings();
        ASSERT_EQ (mappings.size(), c.size);
        // One step for clearing the old map and one for each entry added, so a profile of 16 moves
        // the generation by 17.
        EXPECT_EQ (generation() - before, 1 + (int) c.size);
        EXPECT_EQ (processor.midiMap.midiLearnTarget.load(), -1);
        // The mapping made before the call must be gone, which shows that a profile replaces the
        // map and does not extend it.
        EXPECT_EQ (lookup (4, 100), -1);

        for (const auto& m : mappings)
            EXPECT_EQ (m.ch, 0);

        for (const auto& [id, cc] : c.expected)
            EXPECT_EQ (lookup (0, cc), indexOf (id)) << id;
    }
}

TEST_F (MidiLearnMapTest, GenericProfileMapsControllers20To27InOrder)
{
    processor.applyBuiltInProfile (0);
    const char* ids[] = { "core_tune", "core_shape", "core_fm", "corelevel",
                          "structure_material", "structuremix", "pressure_cutoff", "chamber_mix" };

    const auto mappings = processor.getMidiMappings();
    ASSERT_EQ (mappings.size(), 8u);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (mappings[(size_t) i].cc, 20 + i);
        EXPECT_EQ (mappings[(size_t) i].target, ids[i]);
    }
}
