#include "standalone/MidiInputWatch.h"

#include <gtest/gtest.h>

namespace
{
    juce::StringArray words (const char* text)
    {
        return juce::StringArray::fromTokens (text, " ", "");
    }

    juce::String sorted (juce::StringArray identifiers)
    {
        identifiers.sort (false);
        return identifiers.joinIntoString (" ");
    }

    /** A system device list and device manager as JUCE 7 behaves: an enabled
        input that leaves the list stays enabled until it is disabled, and an
        input that is not listed cannot be enabled. Records every enable call as
        "+id" and every disable as "-id". */
    struct FakeMidiInputs : MidiInputDevices
    {
        juce::StringArray listed;
        juce::StringArray enabled;
        juce::StringArray calls;

        juce::StringArray availableIdentifiers() override { return listed; }

        bool isEnabled (const juce::String& id) override { return enabled.contains (id); }

        void setEnabled (const juce::String& id, bool on) override
        {
            calls.add ((on ? "+" : "-") + id);

            if (! on)
                enabled.removeString (id);
            else if (listed.contains (id))
                enabled.addIfNotAlreadyThere (id);
        }

        /** The user's choice in the settings dialog: not one of the watch's calls. */
        void userSets (const juce::String& change)
        {
            if (change.startsWith ("+"))
                enabled.addIfNotAlreadyThere (change.substring (1));
            else if (change.startsWith ("-"))
                enabled.removeString (change.substring (1));
        }
    };

    struct Tick
    {
        const char* listed;     // the system's list at this tick
        const char* userSets;   // settings changes made before the tick ("+id", "-id")
        const char* calls;      // the watch's enable and disable calls during the tick
    };

    struct WatchCase
    {
        const char* name;
        const char* enabledAtStart;
        std::vector<Tick> ticks;
        const char* enabledAtEnd;
    };

    void PrintTo (const WatchCase& c, std::ostream* os) { *os << c.name; }

    struct MidiInputWatchSequence : testing::TestWithParam<WatchCase> {};
}

TEST_P (MidiInputWatchSequence, ReopensInputsThatComeBackEnabled)
{
    const auto& c = GetParam();
    FakeMidiInputs devices;
    devices.enabled = words (c.enabledAtStart);
    MidiInputWatch watch;

    for (size_t i = 0; i < c.ticks.size(); ++i)
    {
        const auto& tick = c.ticks[i];
        devices.listed = words (tick.listed);

        for (const auto& change : words (tick.userSets))
            devices.userSets (change);

        devices.calls.clear();
        watch.update (devices);

        EXPECT_EQ (devices.calls.joinIntoString (" "), juce::String (tick.calls)) << "tick " << i;
    }

    EXPECT_EQ (sorted (devices.enabled), juce::String (c.enabledAtEnd));
}

INSTANTIATE_TEST_SUITE_P (Sequences, MidiInputWatchSequence, testing::Values (
    WatchCase { "EnabledInputUnpluggedAndBack", "A",
                { { "A", "", "" }, { "", "", "" }, { "", "", "" }, { "A", "", "-A +A" }, { "A", "", "" },
                  // tracked as enabled again: a second unplugging is followed as the first
                  { "", "", "" }, { "A", "", "-A +A" } },
                "A" },
    WatchCase { "InputDisabledInSettingsStaysDisabled", "",
                { { "A", "", "" }, { "", "", "" }, { "A", "", "" }, { "A", "", "" } },
                "" },
    WatchCase { "InputDisabledWhileListedThenUnplugged", "A",
                { { "A", "", "" }, { "A", "-A", "" }, { "", "", "" }, { "A", "", "" } },
                "" },
    WatchCase { "InputEnabledInSettingsIsFollowedFromThen", "",
                { { "A", "", "" }, { "A", "+A", "" }, { "", "", "" }, { "A", "", "-A +A" } },
                "A" },
    WatchCase { "TwoInputsOneVanishes", "A B",
                { { "A B", "", "" }, { "B", "", "" }, { "A B", "", "-A +A" }, { "B A", "", "" } },
                "A B" },
    WatchCase { "InputsThatDifferOnlyInCaseAreDifferent", "Keys",
                { { "Keys keys", "", "" }, { "keys", "", "" }, { "keys Keys", "", "-Keys +Keys" } },
                "Keys" },
    WatchCase { "LowerCaseTwinDoesNotStandInForVanishedInput", "keys",
                { { "keys", "", "" }, { "KEYS", "", "" }, { "KEYS keys", "", "-keys +keys" } },
                "keys" }));

TEST (MidiInputWatch, ReopenTogglesExactlyTheListedEnabledInputs)
{
    FakeMidiInputs devices;
    devices.listed = words ("A B C");
    devices.enabled = words ("C A Gone");   // "Gone" vanished but is still reported enabled

    MidiInputWatch::reopenEnabled (devices);

    EXPECT_EQ (devices.calls.joinIntoString (" "), "-A +A -C +C");
    EXPECT_EQ (sorted (devices.enabled), "A C Gone");
}
