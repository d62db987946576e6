// The preset box, its arrows, loading and saving preset files and the remembered
// folder. Each test process has a fresh HOME (see EditorTestMain.cpp), so the
// preset folder and its record are the test's own.

#include "../EditorTestSupport.h"

#include <sys/stat.h>

namespace
{
    juce::File appDataFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
            .getChildFile ("Velk Audio Lab").getChildFile ("VORTALUNE");
    }

    juce::File defaultPresetFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
            .getChildFile ("Velk Audio Lab").getChildFile ("VORTALUNE").getChildFile ("Presets");
    }

    juce::MemoryBlock stateBlob (OmbrikProcessor& processor)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        return blob;
    }

    struct PresetFixture : public ::testing::Test
    {
        PresetFixture()
        {
            folder = defaultPresetFolder();
            folder.deleteRecursively();
            folder.createDirectory();
            appDataFolder().getChildFile ("preset-folder.txt").deleteFile();
        }

        /** Writes a preset file whose state has core_tune at the given value. */
        juce::File writePreset (const juce::File& file, float tune)
        {
            OmbrikProcessor other;
            setParameter (other, "core_tune", tune);
            const auto blob = stateBlob (other);
            file.replaceWithData (blob.getData(), blob.getSize());
            return file;
        }

        std::unique_ptr<EditorHarness> openEditor() { return std::make_unique<EditorHarness> (100); }

        juce::File folder;
    };
}

TEST_F (PresetFixture, UserFilesAreListedByNameAfterTheFactoryPresets)
{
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
    EXPECT_EQ (box.getItemId (8), 100);
}

TEST_F (PresetFixture, ChoosingAFactoryPresetLoadsIt)
{
    auto harness = openEditor();
    auto& box = EditorTestAccess::presetBox (harness->ed());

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

    box.setSelectedId (0, juce::dontSendNotification);
    editor.stepPreset (1);
    EXPECT_EQ (box.getSelectedId(), 2);

    box.setSelectedId (0, juce::dontSendNotification);
    editor.stepPreset (-1);
    EXPECT_EQ (box.getSelectedId(), 1);

    // At either end nothing is loaded.
    box.setSelectedId (8, juce::sendNotificationSync);
    const auto generation = harness->proc().presetGeneration.load();
    editor.stepPreset (1);
    EXPECT_EQ (box.getSelectedId(), 8);
    box.setSelectedId (1, juce::sendNotificationSync);
    const auto atStart = harness->proc().presetGeneration.load();
    EXPECT_NE (atStart, generation);
    editor.stepPreset (-1);
    EXPECT_EQ (harness->proc().presetGeneration.load(), atStart);
}

TEST_F (PresetFixture, ReloadNeedsASelection)
{
    auto harness = openEditor();
    harness->proc().presetIndex.store (-2);   // a restored state: the box shows no entry
    harness->tick();
    ASSERT_EQ (EditorTestAccess::presetBox (harness->ed()).getSelectedId(), 0);
    EditorTestAccess::reloadPresetButton (harness->ed()).triggerClick();
    drainPostedMessages();
    EXPECT_EQ (EditorTestAccess::statusText (harness->ed()), "Choose a factory preset first.");
}

TEST_F (PresetFixture, LoadingAFileNamesThePresetAfterIt)
{
    const auto listed = writePreset (folder.getChildFile ("Warm Hum.obrk"), 3.0f);
    const auto elsewhere = writePreset (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                            .getNonexistentChildFile ("Far Away", ".obrk"), -2.0f);

    auto harness = openEditor();
    auto& editor = harness->ed();
    auto& box = EditorTestAccess::presetBox (editor);

    EXPECT_TRUE (editor.loadPresetFile (listed));
    EXPECT_FLOAT_EQ (rawParameter (harness->proc(), "core_tune"), 3.0f);
    EXPECT_EQ (harness->proc().getPresetName(), "Warm Hum");
    EXPECT_EQ (box.getSelectedId(), 100);
    EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset loaded: Warm Hum");

    EXPECT_TRUE (editor.loadPresetFile (elsewhere));
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (box.getTextWhenNothingSelected(), "EXTERNAL / " + elsewhere.getFileNameWithoutExtension());
    elsewhere.deleteFile();
}

TEST_F (PresetFixture, OversizedDamagedAndOddFilesAreRefusedAndChangeNothing)
{
    OmbrikProcessor source;
    setParameter (source, "core_tune", 4.0f);
    auto blob = stateBlob (source);

    const auto exact = folder.getChildFile ("exact.obrk");
    auto padded = blob;
    padded.setSize (1048576, true);
    exact.replaceWithData (padded.getData(), padded.getSize());

    const auto over = folder.getChildFile ("over.obrk");
    padded.setSize (1048577, true);
    over.replaceWithData (padded.getData(), padded.getSize());

    const auto damaged = folder.getChildFile ("damaged.obrk");
    damaged.replaceWithText ("VC2! this is not a state");

    const auto pipe = folder.getChildFile ("pipe.obrk");
    ASSERT_EQ (mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    auto harness = openEditor();
    auto& editor = harness->ed();
    harness->proc().setPresetName ("Kept");

    for (auto& file : { over, damaged, pipe, folder.getChildFile ("missing.obrk"), folder })
    {
        EXPECT_FALSE (editor.loadPresetFile (file)) << file.getFileName();
        EXPECT_EQ (EditorTestAccess::statusText (editor), "Invalid or oversized preset.");
        EXPECT_EQ (harness->proc().getPresetName(), "Kept");
        EXPECT_FLOAT_EQ (rawParameter (harness->proc(), "core_tune"), 0.0f);
    }

    EXPECT_TRUE (editor.loadPresetFile (exact));
    EXPECT_FLOAT_EQ (rawParameter (harness->proc(), "core_tune"), 4.0f);
}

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
    EXPECT_EQ (harness->proc().presetIndex.load(), -2);
    EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset saved: My Patch");

    // The record names the folder, and the list and the next chooser use it.
    const auto record = appDataFolder().getChildFile ("preset-folder.txt");
    EXPECT_EQ (record.loadFileAsString(), elsewhere.getFullPathName());
    EXPECT_EQ (EditorTestAccess::presetFolder (editor), elsewhere);
    EXPECT_EQ (EditorTestAccess::presetBox (editor).getSelectedId(), 100);

    // The file holds the whole state, the name included.
    OmbrikProcessor reader;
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

    for (auto* text : { "relative/folder", "", "   ", "/no/such/folder" })
    {
        record.replaceWithText (text);
        auto harness = openEditor();
        EXPECT_EQ (EditorTestAccess::presetFolder (harness->ed()), defaultPresetFolder()) << text;
    }
}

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

    editor.stepPreset (1);
    harness->tick();
    EXPECT_EQ (box.getSelectedId(), 101);
    EXPECT_FLOAT_EQ (rawParameter (harness->proc(), "core_tune"), 2.0f);

    // A host restoring a state clears it.
    OmbrikProcessor other;
    const auto blob = stateBlob (other);
    harness->proc().setStateInformation (blob.getData(), (int) blob.getSize());
    harness->tick();
    EXPECT_EQ (box.getSelectedId(), 0);
}

TEST_F (PresetFixture, AForcedExtensionAsksBeforeReplacingAnotherFile)
{
    const auto existing = writePreset (folder.getChildFile ("v1.obrk"), 1.0f);
    const auto before = existing.loadFileAsString();

    auto harness = openEditor();
    auto& editor = harness->ed();
    setParameter (harness->proc(), "core_tune", 9.0f);

    std::vector<juce::File> asked;
    bool answer = false;
    editor.confirmPresetOverwrite = [&] (const juce::File& file, std::function<void (bool)> reply)
    {
        asked.push_back (file);
        reply (answer);
    };

    // "v1.2" confirmed in the dialog becomes v1.obrk, which exists.
    editor.presetChooserFinished (folder.getChildFile ("v1.2"), true);
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0], existing);
    EXPECT_EQ (existing.loadFileAsString(), before);

    answer = true;
    editor.presetChooserFinished (folder.getChildFile ("v1.2"), true);
    EXPECT_NE (existing.loadFileAsString(), before);
    EXPECT_EQ (EditorTestAccess::statusText (editor), "Preset saved: v1");

    // A name the dialog itself confirmed is written without asking again.
    asked.clear();
    editor.presetChooserFinished (existing, true);
    EXPECT_TRUE (asked.empty());
}
