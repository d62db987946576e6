// The preset box, its arrows, loading and saving preset files and the remembered
// folder. Each test process has a fresh HOME (see EditorTestMain.cpp), so the
// preset folder and its record are the test's own.

#include "../EditorTestSupport.h"
#include "UserFileTestSupport.h"

#include <functional>

#include <sys/stat.h>

namespace
{
    // Holds preset-folder.txt, the record of the last folder used. The tests plant or inspect that
    // file directly, so this path must match the one the editor uses.
    juce::File appDataFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("Velk Audio Lab").getChildFile ("VORTALUNE");
    }

    // Where the editor looks when the record is absent or unusable. It lies under the documents
    // folder, apart from the record.
    juce::File defaultPresetFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
            .getChildFile ("Velk Audio Lab").getChildFile ("VORTALUNE").getChildFile ("Presets");
    }

    // These bytes are also the content of a preset file: writePreset stores them as they are and
    // the editor loads them.
    juce::MemoryBlock stateBlob (OmbrikProcessor& processor)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        return blob;
    }

    // Clears what an earlier test in the same process may have left, because the HOME belongs to
    // the process and not to the test. Tests build on the result: an empty default folder and no
    // folder record, both in place before an editor is opened.
    struct PresetFixture : public ::testing::Test
    {
        PresetFixture()
        {
            folder = defaultPresetFolder();
            folder.deleteRecursively();
            folder.createDirectory();
            // A record left by an earlier save would send the editor to that folder instead of the
            // default one.
            appDataFolder().getChildFile ("preset-folder.txt").deleteFile();
        }

        /** Writes a preset file whose state has core_tune at the given value. */
        juce::File writePreset (const juce::File& file, float tune)
        {
            // A processor of its own, so preparing a file does not disturb the one behind the
            // editor under test.
            OmbrikProcessor other;
            setParameter (other, "core_tune", tune);
            const auto blob = stateBlob (other);
            file.replaceWithData (blob.getData(), blob.getSize());
            return file;
        }

        std::unique_ptr<EditorHarness> openEditor() { return std::make_unique<EditorHarness> (100); }

        static juce::StringArray userEntries (juce::ComboBox& box)
        {
            juce::StringArray names;
            // The first eight items are the factory presets; whatever follows comes from the
            // preset folder.
            for (int i = 8; i < box.getNumItems(); ++i)
                names.add (box.getItemText (i));
            return names;
        }

        juce::File folder;
    };
}

TEST_F (PresetFixture, UserFilesAreListedByNameAfterTheFactoryPresets)
{
    // Created out of order, so the expected A, b, c has to come from sorting and not from the
    // order in the folder.
    for (auto* name : { "b", "A", "c" })
        writePreset (folder.getChildFile (juce::String (name) + ".obrk"), 1.0f);
    folder.getChildFile ("notes.txt").replaceWithText ("not a preset");

    auto harness = openEditor();
    auto& box = EditorTestAccess::presetBox (harness->ed());

    EXPECT_EQ (box.getNumItems(), 8 + 3);
    EXPECT_EQ (box.getItemText (0), "001 ZELVAR INIT");
    EXPECT_EQ (box.getItemText (7), "008 VORTALUNE");
    EXPECT_EQ (box.getItemText (8), "A");
    EXPECT_EQ (box.getItemText (9), "b");
    EXPECT_EQ (box.getItemText (10), "c");
    // User entries have ids from 100 on, apart from the factory ids 1 to 8: item 8 is id 100, item
    // 9 is id 101. Later tests use these ids to pick files.
    EXPECT_EQ (box.getItemId (8), 100);
}

TEST_F (PresetFixture, ChoosingAFactoryPresetLoadsIt)
{
    auto harness = openEditor();
    auto& box = EditorTestAccess::presetBox (harness->ed());

    // The synchronous notification runs the box's handler before this returns, so the results can
    // be checked at once. The processor's index is the id less two: id 3 gives 1, and the INIT
    // entry with id 1 gives -1.
    box.setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (harness->proc().presetIndex.load(), 1);
    EXPECT_EQ (EditorTestAccess::statusText (harness->ed()), "003 METAL EVENTS loaded / DRONE.");

    box.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (harness->proc().presetIndex.load(), -1);
    EXPECT_EQ (EditorTestAccess::statusText (harness->ed()), "00 INIT / MIDI armed. Play a note or press PLAY (HOLD).");
}

TEST_F (PresetFixture, TheArrowsStepWithoutWrapping)
{
    auto harness = openEditor();
    auto& editor = harness->ed();
    auto& box = EditorTestAccess::presetBox (editor);

    // Id 0 means nothing is selected, and without a notification the processor is not told. A step
    // from there acts as if the first entry were selected: forward gives id 2, back stays on id 1.
    box.setSelectedId (0, juce::dontSendNotification);
    editor.stepPreset (1);
    EXPECT_EQ (box.getSelectedId(), 2);

    box.setSelectedId (0, juce::dontSendNotification);
    editor.stepPreset (-1);
    EXPECT_EQ (box.getSelectedId(), 1);

    // At either end nothing is loaded.
    box.setSelectedId (8, juce::sendNotificationSync);
    // The generation changes when a preset is loaded, so it can reveal a load that leaves the box
    // looking the same.
    const auto generation = harness->proc().presetGeneration.load();
    editor.stepPreset (1);
    EXPECT_EQ (box.getSelectedId(), 8);
    box.setSelectedId (1, juce::sendNotificationSync);
    const auto atStart = harness->proc().presetGeneration.load();
    // Proves that choosing an entry does move the counter; without this the equality below would
    // say nothing.
    EXPECT_NE (atStart, generation);
    editor.stepPreset (-1);
    EXPECT_EQ (harness->proc().presetGeneration.load(), atStart);
}

TEST_F (PresetFixture, ReloadNeedsASelection)
{
    auto harness = openEditor();
    harness->proc().presetIndex.store (-2);   // a restored state: the box shows no entry
    // The editor picks up the changed index on a tick, which is what empties the selection.
    harness->tick();
    ASSERT_EQ (EditorTestAccess::presetBox (harness->ed()).getSelectedId(), 0);
    EditorTestAccess::reloadPresetButton (harness->ed()).triggerClick();
    // triggerClick posts a message instead of clicking at once, so the status is not set until the
    // queue has been worked off.
    drainPostedMessages();
    EXPECT_EQ (EditorTestAccess::statusText (harness->ed()), "Choose a factory preset first.");
}

TEST_F (PresetFixture, LoadingAFileNamesThePresetAfterIt)
{
    const auto listed = writePreset (folder.getChildFile ("Warm Hum.obrk"), 3.0f);
    // The temporary folder may hold a file of this name already, in which case a number is added.
    // The check below therefore takes the name from the file instead of spelling it out.
    const auto elsewhere = writePreset (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                            .getNonexistentChildFile ("Far Away", ".obrk"), -2.0f);

    auto harness = openEditor();
    auto& editor = harness->ed();
    auto& box = EditorTestAccess::presetBox (editor);

    EXPECT_TRUE (editor.loadPresetFile (listed));
    EXPECT_FLOAT_EQ (rawParameter (harness->proc(), "core_tune"), 3.0f);
    EXPECT_EQ (harness->proc().getPresetName(), "Warm Hum");
    // The one file in the preset folder is the first user entry.
    EXPECT_EQ (box.getSelectedId(), 100);
    EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset loaded: Warm Hum");

    EXPECT_TRUE (editor.loadPresetFile (elsewhere));
    // A file outside the listed folder has no entry to select, so its name is shown through the
    // box's text for an empty selection.
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getTextWhenNothingSelected(), "EXTERNAL / " + elsewhere.getFileNameWithoutExtension());
    // Removed by hand, because the fixture clears the preset folder and not the temporary one.
    elsewhere.deleteFile();
}

TEST_F (PresetFixture, OversizedDamagedAndOddFilesAreRefusedAndChangeNothing)
{
    OmbrikProcessor source;
    setParameter (source, "core_tune", 4.0f);
    auto blob = stateBlob (source);

    // A real state followed by zeros up to 1048576 bytes (1024 * 1024). It must load, which shows
    // that the limit is inclusive and that bytes after the state do no harm.
    const auto exact = folder.getChildFile ("exact.obrk");
    auto padded = blob;
    padded.setSize (1048576, true);
    exact.replaceWithData (padded.getData(), padded.getSize());

    const auto over = folder.getChildFile ("over.obrk");
    // The same content with one more byte, so the size is the only ground for refusing it.
    padded.setSize (1048577, true);
    over.replaceWithData (padded.getData(), padded.getSize());

    // Well below the size limit, so this one has to be refused for its content.
    const auto damaged = folder.getChildFile ("damaged.obrk");
    damaged.replaceWithText ("VC2! this is not a state");

    const auto pipe = folder.getChildFile ("pipe.obrk");
    // Opening a FIFO for reading waits for a writer, and there is none, so the loader has to
    // recognise the kind of file before it opens it.
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    auto harness = openEditor();
    auto& editor = harness->ed();
    // A name to recognise afterwards. Together with core_tune at its default of 0 it shows whether
    // a refused file left a trace; the oversized one carries a 4.
    harness->proc().setPresetName ("Kept");

    for (auto& file : { over, damaged, pipe, folder.getChildFile ("missing.obrk"), folder })
    {
        EXPECT_FALSE (editor.loadPresetFile (file)) << file.getFileName();
        EXPECT_EQ (EditorTestAccess::statusText (editor), "Invalid or oversized preset.");
        EXPECT_EQ (harness->proc().getPresetName(), "Kept");
        EXPECT_FLOAT_EQ (rawParameter (harness->proc(), "core_tune"), 0.0f);
    }

    // Loaded last, so it also shows that the refusals left the editor able to load.
    EXPECT_TRUE (editor.loadPresetFile (exact));
    EXPECT_FLOAT_EQ (rawParameter (harness->proc(), "core_tune"), 4.0f);
}

// Follows one save through everything it changes: the file, the processor's name and index, the
// status, the folder record and the list. The chooser's outcome is passed in directly, with true
// for a save, so no dialog is opened.
TEST_F (PresetFixture, SavingForcesTheExtensionAndRemembersTheFolder)
{
    auto harness = openEditor();
    auto& editor = harness->ed();

    const auto elsewhere = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("my presets");
    elsewhere.createDirectory();
    setParameter (harness->proc(), "core_tune", 6.0f);

    editor.presetChooserFinished (elsewhere.getChildFile ("My Patch.txt"), true);

    const auto written = elsewhere.getChildFile ("My Patch.obrk");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_FALSE (elsewhere.getChildFile ("My Patch.txt").exists());
    EXPECT_EQ (harness->proc().getPresetName(), "My Patch");
    // The same value that a restored state has: the sound no longer stands for a factory entry.
    EXPECT_EQ (harness->proc().presetIndex.load(), -2);
    EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset saved: My Patch");

    // The record names the folder, and the list and the next chooser use it.
    const auto record = appDataFolder().getChildFile ("preset-folder.txt");
    // The record is the bare path with no line end, so the comparison is exact.
    EXPECT_EQ (record.loadFileAsString(), elsewhere.getFullPathName());
    EXPECT_EQ (EditorTestAccess::presetFolder (editor), elsewhere);
    // The list has moved to the new folder, where the saved file is the only preset and so takes
    // the first user id.
    EXPECT_EQ (EditorTestAccess::presetBox (editor).getSelectedId(), 100);

    // The file holds the whole state, the name included.
    OmbrikProcessor reader;
    // Restored into a processor that has seen neither the editor nor the name, so both values can
    // come only from the file.
    juce::MemoryBlock data;
    written.loadFileAsData (data);
    ASSERT_TRUE (reader.restoreStateBlob (data.getData(), (int) data.getSize()));
    EXPECT_FLOAT_EQ (rawParameter (reader, "core_tune"), 6.0f);
    EXPECT_EQ (reader.getPresetName(), "My Patch");
}

TEST_F (PresetFixture, ARelativeFolderRecordFallsBackToTheDefault)
{
    const auto record = appDataFolder().getChildFile ("preset-folder.txt");
    record.getParentDirectory().createDirectory();

    // Relative, blank and absolute but absent: none names an existing folder by a full path. Each
    // text gets a new editor, so an earlier answer cannot carry over.
    for (auto* text : { "relative/folder", "", "   ", "/no/such/folder" })
    {
        record.replaceWithText (text);
        auto harness = openEditor();
        EXPECT_EQ (EditorTestAccess::presetFolder (harness->ed()), defaultPresetFolder()) << text;
    }
}

// The editor has to tell its own loads from states that arrive from outside. Its own must keep the
// selection through later ticks, while a foreign one must clear it.
TEST_F (PresetFixture, AUserSelectionSurvivesTicksUntilAnotherStateArrives)
{
    writePreset (folder.getChildFile ("one.obrk"), 1.0f);
    writePreset (folder.getChildFile ("two.obrk"), 2.0f);

    auto harness = openEditor();
    auto& editor = harness->ed();
    auto& box = EditorTestAccess::presetBox (editor);

    box.setSelectedId (100, juce::sendNotificationSync);
    harness->tick (5);
    EXPECT_EQ (box.getSelectedId(), 100);

    // The arrows pass through user entries too: from id 100 ("one") to id 101 ("two").
    editor.stepPreset (1);
    harness->tick();
    EXPECT_EQ (box.getSelectedId(), 101);
    EXPECT_FLOAT_EQ (rawParameter (harness->proc(), "core_tune"), 2.0f);

    // A host restoring a state clears it.
    OmbrikProcessor other;
    const auto blob = stateBlob (other);
    harness->proc().setStateInformation (blob.getData(), (int) blob.getSize());
    // setStateInformation reaches the processor alone; the box follows on the next tick.
    harness->tick();
    EXPECT_EQ (box.getSelectedId(), 0);
}

// The question is needed when the forced extension leads to a file other than the one picked in
// the dialog, because the dialog's own confirmation did not cover that file.
TEST_F (PresetFixture, AForcedExtensionAsksBeforeReplacingAnotherFile)
{
    const auto existing = writePreset (folder.getChildFile ("v1.obrk"), 1.0f);
    const auto before = existing.loadFileAsString();

    auto harness = openEditor();
    auto& editor = harness->ed();
    setParameter (harness->proc(), "core_tune", 9.0f);

    std::vector<juce::File> asked;
    bool answer = false;
    // Replies before it returns, so the outcome of the save can be checked straight after
    // presetChooserFinished.
    editor.confirmPresetOverwrite = [&] (const juce::File& file, std::function<void (bool)> reply)
    {
        asked.push_back (file);
        reply (answer);
    };

    // "v1.2" confirmed in the dialog becomes v1.obrk, which exists.
    editor.presetChooserFinished (folder.getChildFile ("v1.2"), true);
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0], existing);
    // A refusal must leave the old bytes in place.
    EXPECT_EQ (existing.loadFileAsString(), before);

    answer = true;
    editor.presetChooserFinished (folder.getChildFile ("v1.2"), true);
    // The stored state had core_tune at 1 and the processor now has 9, so a completed save must
    // change the bytes.
    EXPECT_NE (existing.loadFileAsString(), before);
    EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset saved: v1");

    // A name the dialog itself confirmed is written without asking again.
    asked.clear();
    editor.presetChooserFinished (existing, true);
    EXPECT_TRUE (asked.empty());
}

// A failed save must look as if it had not been tried: the old bytes, the folder's entries, the
// preset's name and index, the selection and the absent record all stay. Loading a file first
// gives the name and the selection something to lose.
TEST_F (PresetFixture, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheName)
{
    const auto loaded = writePreset (folder.getChildFile ("Loaded.obrk"), 1.0f);
    const auto other = writePreset (folder.getChildFile ("Other.obrk"), 2.0f);
    const auto otherBytes = bytesOf (other);
    const auto record = appDataFolder().getChildFile ("preset-folder.txt");

    auto harness = openEditor();
    auto& editor = harness->ed();
    auto& box = EditorTestAccess::presetBox (editor);
    ASSERT_TRUE (editor.loadPresetFile (loaded));
    setParameter (harness->proc(), "core_tune", 7.0f);

    const auto entries = entriesOf (folder);
    const auto presetIndex = harness->proc().presetIndex.load();
    const rlim_t bytesAllowed = 16;
    // A state that fitted into 16 bytes would be written in full and the failure under test would
    // not happen.
    ASSERT_GT (stateBlob (harness->proc()).getSize(), (size_t) bytesAllowed);

    // Over a file that exists, and under a new name.
    for (const auto& target : { other, folder.getChildFile ("New.obrk") })
    {
        {
            // The limit applies to the whole process, so the inner block confines it to the save
            // and lifts it before the checks, whose messages may themselves go to a file.
            const ScopedFileSizeLimit limit (bytesAllowed);
            editor.presetChooserFinished (target, true);
        }

        EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset save failed.") << target.getFileName();
        EXPECT_EQ (harness->proc().getPresetName(), "Loaded");
        EXPECT_EQ (harness->proc().presetIndex.load(), presetIndex);
        // Id 100 is still "Loaded", the first of the two user entries.
        EXPECT_EQ (box.getSelectedId(), 100);
        EXPECT_EQ (userEntries (box), juce::StringArray ({ "Loaded", "Other" }));
        EXPECT_EQ (bytesOf (other), otherBytes);
        EXPECT_EQ (entriesOf (folder), entries);   // no temporary file, no new file
        EXPECT_FALSE (record.exists());
    }

    // With room again the same save goes through.
    editor.presetChooserFinished (other, true);
    EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset saved: Other");
    EXPECT_NE (bytesOf (other), otherBytes);
    // The file was replaced under its own name, with nothing left beside it.
    EXPECT_EQ (entriesOf (folder), entries);
}

TEST_F (PresetFixture, AFolderRecordThatIsNotAShortFileFallsBackToTheDefault)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto chosen = home.getChildFile ("chosen presets");
    chosen.createDirectory();
    const auto path = chosen.getFullPathName();

    const auto record = appDataFolder().getChildFile ("preset-folder.txt");
    record.getParentDirectory().createDirectory();
    // Lies outside the application data folder and is reached by a link: a record may be a link as
    // long as it leads to a short regular file.
    const auto recordElsewhere = home.getChildFile ("record elsewhere.txt");
    recordElsewhere.replaceWithText (path);

    // The path padded with spaces, which the reader trims, to a number of bytes.
    auto writeRecordOfSize = [&] (int size)
    {
        // Path and spaces together make exactly size bytes, since a space is one byte. The path is
        // the same at 4096 and at 4097, so length alone decides between the chosen folder and the
        // default. The path itself must be shorter than size.
        const auto text = path + juce::String::repeatedString (" ", size - (int) path.getNumBytesAsUTF8());
        record.replaceWithData (text.toRawUTF8(), (size_t) size);
    };

    // One editor serves all the cases, so the folder must be worked out from the record at every
    // request and not kept from the time of opening.
    auto harness = openEditor();
    auto* editor = &harness->ed();
    const auto fallback = defaultPresetFolder();

    // Each kind replaces the last at the record's place. A record that is read
    // without a bound first fails on the long one, before /dev/zero could fill memory.
    const struct { std::function<void()> make; juce::File folder; const char* what; } cases[] = {
        { [&] { writeRecordOfSize (4096); }, chosen, "a path padded to 4096 bytes" },
        { [&] { makeLink (record, recordElsewhere.getFullPathName()); }, chosen, "a link to a record" },
        { [&] { writeRecordOfSize (4097); }, fallback, "a path padded to 4097 bytes" },
        { [&] { makeFifo (record); }, fallback, "a FIFO" },
        { [&] { makeLink (record, home.getChildFile ("absent.txt").getFullPathName()); }, fallback, "a dangling link" },
        { [&] { record.createDirectory(); }, fallback, "a folder" },
        { [&] { makeLink (record, "/dev/zero"); }, fallback, "a link to /dev/zero" },
    };

    for (const auto& c : cases)
    {
        // symlink and mkfifo fail when the path is taken, and the cases do not check their
        // results. Without this removal the previous record would simply be tested again.
        record.deleteRecursively();
        c.make();

        const auto found = returnsWithoutBlocking<juce::File> ([editor] { return EditorTestAccess::presetFolder (*editor); });
        // ASSERT ends the test at the first failure. That is what keeps a reader without a bound
        // from reaching the last case, and an empty result from being dereferenced below.
        ASSERT_TRUE (found.has_value()) << c.what << " blocked the editor";
        ASSERT_EQ (*found, c.folder) << c.what;
    }

    // An editor opening with the last of them in place lists the default folder.
    const auto inDefault = writePreset (folder.getChildFile ("Default.obrk"), 1.0f);
    auto reopened = openEditor();
    EXPECT_EQ (EditorTestAccess::presetFiles (reopened->ed()), juce::Array<juce::File> ({ inDefault }));
}

// The list should offer what can be loaded: regular files, directly or through a link, with the
// extension in any case. FIFOs, devices, dangling links and folders are left out even when their
// names fit.
TEST_F (PresetFixture, OnlyLoadableFilesAreListedWhateverTheExtensionsCase)
{
    writePreset (folder.getChildFile ("a.obrk"), 1.0f);
    const auto upper = writePreset (folder.getChildFile ("B.OBRK"), 2.0f);
    writePreset (folder.getChildFile ("c.Obrk"), 3.0f);
    const auto outside = writePreset (juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                          .getChildFile ("outside.obrk"), 4.0f);
    ASSERT_TRUE (makeLink (folder.getChildFile ("linked.obrk"), outside.getFullPathName()));
    ASSERT_TRUE (makeFifo (folder.getChildFile ("pipe.obrk")));
    ASSERT_TRUE (makeLink (folder.getChildFile ("zero.obrk"), "/dev/zero"));
    ASSERT_TRUE (makeLink (folder.getChildFile ("gone.obrk"), folder.getChildFile ("absent.obrk").getFullPathName()));
    folder.getChildFile ("folder.obrk").createDirectory();

    auto harness = openEditor();
    auto& editor = harness->ed();
    auto& box = EditorTestAccess::presetBox (editor);
    // Sorted without regard to case; by character code the capital B would come before a. The ids
    // are therefore a 100, B 101, c 102 and linked 103.
    EXPECT_EQ (userEntries (box), juce::StringArray ({ "a", "B", "c", "linked" }));

    box.setSelectedId (101, juce::sendNotificationSync);
    EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset loaded: B");
    EXPECT_FLOAT_EQ (rawParameter (harness->proc(), "core_tune"), 2.0f);

    // SAVE writes the extension in lower case: a file of its own beside the
    // capitalised one, which nothing asks to replace and which stays as it was.
    std::vector<juce::File> asked;
    // Records the question but gives no reply, so a save that asked would not go through and the
    // checks below would fail.
    editor.confirmPresetOverwrite = [&] (const juce::File& file, std::function<void (bool)>) { asked.push_back (file); };
    const auto upperBytes = bytesOf (upper);
    setParameter (harness->proc(), "core_tune", 5.0f);
    // The chosen B.OBRK becomes B.obrk, which on a case-sensitive file system is another file and
    // does not exist yet.
    editor.presetChooserFinished (upper, true);

    const auto lower = folder.getChildFile ("B.obrk");
    EXPECT_TRUE (asked.empty());
    EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset saved: B");
    EXPECT_EQ (bytesOf (upper), upperBytes);
    ASSERT_TRUE (lower.existsAsFile());
    // Both files now appear as "B", so the text cannot tell them apart. The id less 100 is the
    // index in the file list, which shows that the newly saved one is selected.
    EXPECT_EQ (EditorTestAccess::presetFiles (editor)[box.getSelectedId() - 100], lower);
}
