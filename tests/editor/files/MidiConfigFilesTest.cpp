// MIDI configuration files: the strict reader, the writer, the folder, names.

#include "MidiConfigTestSupport.h"
#include "OmbrikProcessor.h"
#include "editor/files/MidiConfigFiles.h"

#include <sys/stat.h>

#include <vector>

namespace
{
    // The tests compare these texts with the reader's reasons in full, so rewording a message in
    // the reader means rewording it here too.
    const juce::String missingOrTooLarge ("Profile file is missing or too large.");
    const juce::String unsupportedDeclaration ("Profile contains unsupported XML declarations.");
    const juce::String notAConfig ("Not a supported VORTALUNE MIDI Config.");
    const juce::String nameMissing ("Profile name is missing.");
    const juce::String invalidMappingList ("Invalid profile mapping list.");
    const juce::String invalidRoute ("Profile has an invalid or duplicate CC route.");

    // Gives count routes that are valid and distinct, so that a long list can be refused for its
    // length alone. Channel and controller come from i: 119 gives channel 1, cc 119, and 120 moves
    // on to channel 2, cc 0. The 129th route (i = 128) is channel 2, cc 8.
    juce::String maps (int count)
    {
        juce::String text;
        for (int i = 0; i < count; ++i)
            text << mapElement (1 + i / 120, i % 120, "core_tune");
        return text;
    }

    /** A valid file of exactly size bytes: a route and a comment that fills the rest. */
    juce::String validFileOfSize (int size)
    {
        // Measured with the comment already there but empty, so its seven marker bytes are counted
        // and padding is exactly the number of x's to add, at one byte each. The size asked for
        // must not be below this length.
        const auto withoutPadding = configText (mapElement (1, 21, "core_tune") + "<!---->");
        const auto padding = size - (int) withoutPadding.getNumBytesAsUTF8();
        return configText (mapElement (1, 21, "core_tune") + "<!--" + juce::String::repeatedString ("x", padding) + "-->");
    }

    // Opens depth elements and closes none of them. At 43000 levels the tags alone take 129000
    // bytes, and the table expects the not-a-config reason for them, so such a file has to get
    // past the size check and then be turned down without exhausting the stack.
    juce::String deeplyNested (int depth)
    {
        std::string nested;
        for (int i = 0; i < depth; ++i)
            nested += "<a>";
        return configText (juce::String (nested));
    }

    // The order of the members matters. HOME is redirected before the processor is built and
    // before folder is derived from it; destruction runs backwards, so the processor is gone
    // before HOME is restored and the temporary folder deleted.
    struct ConfigFileFixture : public ::testing::Test
    {
        ScopedHome home;
        OmbrikProcessor processor;
        // This is just a path. writeBytes creates the folder on its way, while tests that reach it
        // by other means call createDirectory first.
        juce::File folder { home.path().getChildFile ("elsewhere") };

        /** A configuration that a refusal must leave as it is. */
        static MidiConfig untouched() { return { "untouched", { { 7, 7, "core_fm" } } }; }

        // The size is asserted because entries[0] is read next. A failed ASSERT leaves this helper
        // but not its caller, so a table goes on to its next case.
        static void expectUntouched (const MidiConfig& config, const juce::String& what)
        {
            EXPECT_EQ (config.name, "untouched") << what;
            ASSERT_EQ (config.entries.size(), 1u) << what;
            EXPECT_EQ (config.entries[0].target, "core_fm") << what;
        }

        /** The reason for a file with these bytes; empty when accepted. */
        juce::String reasonFor (const juce::String& text, const juce::String& what, MidiConfig* accepted = nullptr)
        {
            const auto file = writeBytes (folder.getChildFile ("case.vmcfg"), text);
            auto config = untouched();
            // Starts out non-empty, so an accepted file passes the check below only when the
            // reader itself clears the reason.
            juce::String reason ("not set");
            const bool ok = readMidiConfig (file, processor, config, reason);

            EXPECT_EQ (ok, reason.isEmpty()) << what;

            if (! ok)
                expectUntouched (config, what);
            else if (accepted != nullptr)
                *accepted = config;

            return reason;
        }
    };
}

// Each row is accepted (empty reason) or refused with one exact reason. Several rows pin the order
// of the checks or their limits: the same content passes at maxMidiConfigBytes and fails one byte
// later, and a declaration inside a comment is still refused, so that check must look at the raw
// text, whatever its case, and not at parsed elements.
TEST_F (ConfigFileFixture, ReaderGivesTheFirstFailingChecksReason)
{
    const struct { juce::String text; juce::String reason; const char* what; } cases[] = {
        { validFileOfSize ((int) maxMidiConfigBytes), {}, "padded to the limit" },
        { validFileOfSize ((int) maxMidiConfigBytes + 1), missingOrTooLarge, "one byte over the limit" },
        { "<!-- <!doctype x> -->" + configText (maps (1)), unsupportedDeclaration, "lower-case doctype inside a comment" },
        { configText ("<!-- <!Entity x 'y'> -->" + maps (1)), unsupportedDeclaration, "entity declaration in a comment" },
        { "this is not xml", notAConfig, "not XML" },
        { configText (maps (1), "version=\"1\" name=\"Live\"", "vortalune_midi_config"), {}, "lower-case root, version 1" },
        { configText (maps (1), "version=\"2\" name=\"Live\"", "vortalune_midi_config"), notAConfig, "version 2" },
        { configText (maps (1), "name=\"Live\""), notAConfig, "no version" },
        { configText (maps (1), "version=\"1\" name=\"Live\"", "OTHER_CONFIG"), notAConfig, "other root" },
        { deeplyNested (43000), notAConfig, "43000 nested elements" },
        { configText ("<?x?>text"), notAConfig, "markup the parser never finishes" },
        { configText (maps (1), "version=\"1\" name=\"...\""), nameMissing, "name of three dots" },
        { configText (maps (1), "version=\"1\""), nameMissing, "no name" },
        { configText (""), {}, "no routes" },
        { configText (maps (128)), {}, "128 routes" },
        { configText (maps (129)), invalidMappingList, "a 129th route" },
        { configText (maps (1) + "<Other ch=\"1\" cc=\"2\" target=\"core_fm\"/>"), invalidMappingList, "another child" },
        { configText ("<Map ch=\"1\" cc=\"2\"/>"), invalidMappingList, "a Map without target" },
        { configText ("words" + maps (1)), invalidMappingList, "text in the root" },
        { configText ("<map ch=\"16\" cc=\"119\" target=\"core_fm\"/>"), {}, "ch 16, cc 119, lower-case Map" },
        { configText (mapElement (17, 1, "core_fm")), invalidRoute, "ch 17" },
        { configText (mapElement (-1, 1, "core_fm")), invalidRoute, "ch -1" },
        { configText (mapElement (1, 120, "core_fm")), invalidRoute, "cc 120" },
        { configText (mapElement (1, 1, "no_such_parameter")), invalidRoute, "unknown target" },
        { configText (mapElement (1, 1, "Core_Fm")), invalidRoute, "target in other case" },
        { configText (mapElement (2, 21, "core_fm") + mapElement (2, 21, "core_tune")), invalidRoute, "repeated channel and controller" },
        { configText (mapElement (0, 21, "core_fm") + mapElement (5, 21, "core_tune")), {}, "one cc on channels 0 and 5" },
    };

    // EXPECT lets the remaining rows run after a failure, and the label tells which row it was.
    for (const auto& c : cases)
        EXPECT_EQ (reasonFor (c.text, c.what), c.reason) << c.what;
}

TEST_F (ConfigFileFixture, AnythingButARegularFileIsMissing)
{
    const auto fifo = folder.getChildFile ("pipe.vmcfg");
    // mkfifo does not create parent folders, and the fixture has not made this one.
    folder.createDirectory();
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // Opening a FIFO with no writer blocks; reading one never ends. Neither may happen.
    for (const auto& file : { fifo, folder, folder.getChildFile ("absent.vmcfg"), juce::File ("/dev/zero") })
    {
        // A fresh configuration for each path, so a change made by one refusal is reported against
        // the path that caused it.
        auto config = untouched();
        juce::String reason;
        EXPECT_FALSE (readMidiConfig (file, processor, config, reason)) << file.getFullPathName();
        EXPECT_EQ (reason, missingOrTooLarge) << file.getFullPathName();
        expectUntouched (config, file.getFullPathName());
    }
}

TEST_F (ConfigFileFixture, AcceptedRoutesComeInFileOrderWithTheSanitisedName)
{
    // Stays empty unless the file is accepted, since reasonFor copies the result out only then.
    // The assertion on an empty reason therefore has to come before the entries are looked at.
    MidiConfig config;
    ASSERT_EQ (reasonFor (configText (mapElement (5, 21, "core_tune") + mapElement (0, 21, "core_fm") + mapElement (16, 0, "output"),
                                      "version=\"1\" name=\"  Live: set 2 . \""), "three routes", &config), "");

    // From "  Live: set 2 . " the outer spaces go, the colon becomes an underscore and the
    // trailing dot and space are dropped.
    EXPECT_EQ (config.name, "Live_ set 2");
    // The channels run 5, 0, 16 and the controllers 21, 21, 0, so a reader that sorted by either
    // would fail here.
    ASSERT_EQ (config.entries.size(), 3u);
    EXPECT_EQ (config.entries[0].ch, 5);  EXPECT_EQ (config.entries[0].cc, 21); EXPECT_EQ (config.entries[0].target, "core_tune");
    EXPECT_EQ (config.entries[1].ch, 0);  EXPECT_EQ (config.entries[1].cc, 21); EXPECT_EQ (config.entries[1].target, "core_fm");
    EXPECT_EQ (config.entries[2].ch, 16); EXPECT_EQ (config.entries[2].cc, 0);  EXPECT_EQ (config.entries[2].target, "output");
}

TEST_F (ConfigFileFixture, WrittenFileReadsBackTheSameAndIsPlainUtf8WithCrLf)
{
    // The name holds characters that are special in XML as well as in file names. The routes are
    // out of order and include the end values channel 0, channel 16 and cc 119.
    const MidiConfig written { "Stage <A> & \"B\"", { { 3, 74, "core_tune" }, { 0, 21, "core_fm" }, { 16, 119, "seq_tempo" } } };
    const auto file = folder.getChildFile ("round.vmcfg");
    folder.createDirectory();
    ASSERT_TRUE (writeMidiConfig (file, written));

    MidiConfig read;
    juce::String reason;
    ASSERT_TRUE (readMidiConfig (file, processor, read, reason)) << reason;
    EXPECT_EQ (read.name, "Stage _A_ & _B_");   // the writer stores the sanitised name
    // Must hold before the loop, which indexes both lists by the length of the written one.
    ASSERT_EQ (read.entries.size(), written.entries.size());

    for (size_t i = 0; i < written.entries.size(); ++i)
    {
        EXPECT_EQ (read.entries[i].ch, written.entries[i].ch) << i;
        EXPECT_EQ (read.entries[i].cc, written.entries[i].cc) << i;
        EXPECT_EQ (read.entries[i].target, written.entries[i].target) << i;
    }

    // Checks the raw bytes as well, because a round trip alone would also pass if reader and
    // writer shared the same departure from the format.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto text = bytes.toString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Sanitising comes before escaping: brackets and quotes are already underscores, and the
    // ampersand, which a file name may hold, is left to be escaped.
    EXPECT_TRUE (text.contains ("<VORTALUNE_MIDI_CONFIG version=\"1\" name=\"Stage _A_ &amp; _B_\">\r\n"));
    EXPECT_TRUE (text.contains ("<Map ch=\"3\" cc=\"74\" target=\"core_tune\"/>"));
    // With each CR LF pair taken out, any CR or LF still found would be a line end of another
    // kind.
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n"));
}

TEST_F (ConfigFileFixture, WriterReportsAFileItCannotWrite)
{
    // The parent of the target is a regular file, so creating the target fails whatever the user's
    // permissions are, even for root.
    const auto insideAFile = writeBytes (folder.getChildFile ("plain"), "x").getChildFile ("x.vmcfg");
    EXPECT_FALSE (writeMidiConfig (insideAFile, { "Live", {} }));
}

TEST_F (ConfigFileFixture, FolderLiesInTheUsersApplicationData)
{
    // With no user-dirs.dirs entry, JUCE's application data folder is ~/.config.
    EXPECT_EQ (midiConfigFolder(), home.path().getChildFile (".config/Velk Audio Lab/VORTALUNE/MIDI Configs"));
    // Asking for the path must not create the folder.
    EXPECT_FALSE (midiConfigFolder().exists());
}

// The steps depend on their order. Two spaces, 64 letters and two spaces keep all 64 letters only
// if trimming precedes the cut; cutting first would leave 62. And 63 letters, a space and an x are
// cut to 64 characters that end in the space, so trailing spaces and dots must be removed after
// the cut as well.
TEST (MidiConfigNames, SanitisedForFileNames)
{
    const struct { juce::String text; juce::String name; const char* what; } cases[] = {
        { juce::String::repeatedString ("a", 70), juce::String::repeatedString ("a", 64), "70 characters cut to 64" },
        { "  " + juce::String::repeatedString ("b", 64) + "  ", juce::String::repeatedString ("b", 64), "trimmed before cutting" },
        { "a/b\\c:d", "a_b_c_d", "slashes and colons" },
        { "*?\"<>|", "______", "the other reserved characters" },
        { juce::String ("a") + juce::String::charToString (9) + "b", "a_b", "a control code" },
        { "Live  . ", "Live", "trailing spaces and dots" },
        { juce::String::repeatedString ("c", 63) + " x", juce::String::repeatedString ("c", 63), "a space left last by the cut" },
        { " . . .", "", "only dots and spaces" },
        { ".hidden", ".hidden", "a leading dot stays" },
        { juce::String (juce::CharPointer_UTF8 ("\xd0\x9c\xd0\x98\xd0\x94\xd0\x98")), juce::String (juce::CharPointer_UTF8 ("\xd0\x9c\xd0\x98\xd0\x94\xd0\x98")), "non-ASCII letters stay" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (sanitiseConfigName (c.text), c.name) << c.what;
}

// The plain name is tried first, then " (2)", " (3)" and so on until one is free.
TEST_F (ConfigFileFixture, UniqueFileNumbersFromTwo)
{
    folder.createDirectory();
    EXPECT_EQ (uniqueConfigFile (folder, "Live"), folder.getChildFile ("Live.vmcfg"));

    // The content is no valid configuration, which shows that a name counts as taken because
    // something exists there, not because it can be read.
    writeBytes (folder.getChildFile ("Live.vmcfg"), "x");
    writeBytes (folder.getChildFile ("Live (2).vmcfg"), "x");
    EXPECT_EQ (uniqueConfigFile (folder, "Live"), folder.getChildFile ("Live (3).vmcfg"));

    // A folder of that name is taken as well; an unusable name becomes "MIDI Config".
    folder.getChildFile ("Set.vmcfg").createDirectory();
    EXPECT_EQ (uniqueConfigFile (folder, "Set"), folder.getChildFile ("Set (2).vmcfg"));
    EXPECT_EQ (uniqueConfigFile (folder, " .. "), folder.getChildFile ("MIDI Config.vmcfg"));
    // The slash is replaced, so the name cannot climb out of the folder; the leading dots stay as
    // ordinary characters.
    EXPECT_EQ (uniqueConfigFile (folder, "../up"), folder.getChildFile (".._up.vmcfg"));
}
