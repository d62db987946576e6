// The MIDI setup overlay, driven through its own buttons and boxes, with a
// processor behind it and a HOME of its own for the configuration folder.

#include "../WidgetTestSupport.h"
#include "../files/MidiConfigTestSupport.h"
#include "../files/UserFileTestSupport.h"
#include "OmbrikProcessor.h"
#include "editor/files/MidiConfigFiles.h"
#include "editor/look/OmbrikLook.h"
#include "editor/overlays/MidiSetupPanel.h"

#include <memory>

// Checks the MIDI setup overlay end to end: a test clicks a child button found by component ID, or
// picks a box entry, then reads the status text, the lists and the processor's routes. The access
// struct hands out the panel's own boxes and labels, so the tests compare exactly what a user
// would see. Time stands still unless a test moves it, because the fixture feeds the panel a fake
// clock and calls timerCallback by hand. Config files written straight to disk appear in the
// profile list only after refreshProfiles, and routes added straight to the processor appear only
// at the next tick.
struct MidiSetupPanelTestAccess
{
    static juce::ComboBox& profiles (MidiSetupPanel& p)     { return p.profileBox; }
    static juce::ComboBox& targets (MidiSetupPanel& p)      { return p.targetBox; }
    static juce::ComboBox& assignments (MidiSetupPanel& p)  { return p.assignmentsBox; }
    static juce::TextEditor& nameField (MidiSetupPanel& p)  { return p.nameField; }
    static juce::Label& status (MidiSetupPanel& p)          { return p.statusLabel; }
    static juce::Label& monitor (MidiSetupPanel& p)         { return p.monitorLabel; }
};

namespace
{
    using Access = MidiSetupPanelTestAccess;
    using WidgetTest::click;

    // The exact monitor text as long as no controller has reached the processor.
    const juce::String noMidiYet ("INPUT: WAITING FOR MIDI (PROFILE DOES NOT OPEN A DEVICE)");

    // Keeps the box's own order, so a comparison with a StringArray checks sorting as well as
    // content.
    juce::StringArray itemTexts (juce::ComboBox& box)
    {
        juce::StringArray texts;
        for (int i = 0; i < box.getNumItems(); ++i)
            texts.add (box.getItemText (i));
        return texts;
    }

    // Flattens each route to "channel/controller/target" in map order. addMidiMapping (0, 21,
    // "core_tune") becomes "0/21/core_tune"; channel 0 is the one the panel shows as ANY.
    juce::StringArray routesOf (const OmbrikProcessor& processor)
    {
        juce::StringArray routes;
        for (const auto& e : processor.getMidiMappings())
            routes.add (juce::String (e.ch) + "/" + juce::String (e.cc) + "/" + e.target);
        return routes;
    }

    // Members are built from top to bottom and destroyed in reverse, so the panel goes before the
    // processor it refers to, and the temporary home outlives both.
    struct MidiSetupFixture : public ::testing::Test
    {
        ScopedHome home;   // before anything asks JUCE for a folder
        OmbrikProcessor processor;
        // Held by pointer so that a test can destroy the panel early and look at what it leaves
        // behind in the processor.
        std::unique_ptr<MidiSetupPanel> panel { std::make_unique<MidiSetupPanel> (processor) };
        uint32_t now = 1000;

        MidiSetupFixture()
        {
            // The lambda reads the fixture's counter at each call, so changing now moves the
            // panel's time without any waiting.
            panel->millisecondClock = [this] { return now; };
        }

        // Looks through direct children only and skips a match that is not a button. It returns a
        // reference and so has nothing to give back on a miss; the exception ends the test with
        // the missing ID in its message.
        juce::Button& button (const juce::String& id)
        {
            for (auto* child : panel->getChildren())
                if (child->getComponentID() == id)
                    if (auto* b = dynamic_cast<juce::Button*> (child))
                        return *b;

            throw std::runtime_error (("no button " + id).toStdString());
        }

        juce::String status()  { return Access::status (*panel).getText(); }
        juce::String monitor() { return Access::monitor (*panel).getText(); }

        // Adds the extension itself, so pass the bare name. Nothing tells the panel about the
        // file.
        juce::File userConfig (const juce::String& name, const juce::String& content)
        {
            return writeBytes (midiConfigFolder().getChildFile (name + ".vmcfg"), content);
        }

        // Needs the full item text, including the "USER / " prefix of a file entry. Choosing an
        // entry loads nothing; that takes a click on midi_apply_profile. FAIL leaves only this
        // helper, so the calling test carries on after a miss.
        void selectProfileNamed (const juce::String& text)
        {
            auto& box = Access::profiles (*panel);
            for (int i = 0; i < box.getNumItems(); ++i)
                if (box.getItemText (i) == text)
                {
                    box.setSelectedItemIndex (i);
                    return;
                }

            FAIL() << "no profile " << text;
        }

        // Goes the way a user does, through the name field and the button, so the panel's own name
        // checks are part of every save.
        void saveAs (const juce::String& name)
        {
            Access::nameField (*panel).setText (name);
            click (button ("midi_save_config"));
        }

        /** One audio block carrying a controller, as a host would deliver it. */
        void playController (int channel, int number, int value)
        {
            // The processor is prepared for the same 256 samples that the block below carries.
            processor.prepareToPlay (48000.0, 256);
            juce::AudioBuffer<float> audio (2, 256);
            juce::MidiBuffer midi;
            // Sample position 10 lies inside the block. Channels here count from 1 to 16, as JUCE
            // does, while 0 in a mapping stands for any channel.
            midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), 10);
            processor.processBlock (audio, midi);
        }
    };
}

TEST_F (MidiSetupFixture, ChildrenCarryTheirIdsAndBounds)
{
    panel->setBounds (0, 0, 1170, 615);
    EXPECT_EQ (panel->getComponentID(), "midi_setup_overlay");
    // The twelve components in the table below plus the status and monitor labels, which are
    // checked through the access struct instead.
    EXPECT_EQ (panel->getNumChildComponents(), 14);

    const struct { const char* id; juce::Rectangle<int> bounds; } expected[] = {
        { "midi_close", { 1105, 22, 38, 34 } },          { "midi_profile", { 70, 115, 730, 39 } },
        { "midi_apply_profile", { 825, 115, 255, 39 } }, { "midi_target", { 70, 227, 730, 40 } },
        { "midi_learn", { 825, 227, 255, 40 } },         { "midi_assignments", { 70, 349, 730, 40 } },
        { "midi_remove", { 825, 349, 255, 40 } },        { "midi_reconnect", { 70, 405, 255, 38 } },
        { "midi_clear", { 825, 405, 255, 38 } },         { "midi_config_name", { 70, 468, 730, 39 } },
        { "midi_save_config", { 825, 468, 124, 39 } },   { "midi_import_config", { 956, 468, 124, 39 } },
    };

    for (const auto& e : expected)
    {
        juce::Component* found = nullptr;
        for (auto* child : panel->getChildren())
            if (child->getComponentID() == e.id)
                found = child;

        // Has to stop the test here, since the next lines dereference the pointer.
        ASSERT_NE (found, nullptr) << e.id;
        EXPECT_EQ (found->getBounds(), e.bounds) << e.id;
        EXPECT_TRUE (found->isVisible()) << e.id;
    }

    EXPECT_EQ (Access::status (*panel).getBounds(), juce::Rectangle<int> (70, 512, 1010, 29));
    EXPECT_EQ (Access::monitor (*panel).getBounds(), juce::Rectangle<int> (70, 539, 1010, 27));
    EXPECT_EQ (Access::nameField (*panel).getTextToShowWhenEmpty(), "NAME YOUR MIDI CONFIG");
}

TEST_F (MidiSetupFixture, TargetBoxListsEveryParameterWithItsId)
{
    auto& targets = Access::targets (*panel);
    const auto& parameters = processor.getParameters();
    // A fatal check, because the lines below index by the parameter count.
    ASSERT_EQ (targets.getNumItems(), parameters.size());
    // Item IDs start at 1, as a JUCE combo box keeps 0 for "nothing selected". Parameter index i
    // therefore has ID i + 1, and the last ID equals the parameter count.
    EXPECT_EQ (targets.getSelectedId(), 1);

    auto* first = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameters[0]);
    EXPECT_EQ (targets.getItemText (0), parameters[0]->getName (90) + "  [" + first->paramID + "]");
    EXPECT_EQ (targets.getItemId (parameters.size() - 1), parameters.size());
}

TEST_F (MidiSetupFixture, AssignmentsFollowTheMapAtTheNextTick)
{
    processor.addMidiMapping (0, 21, "core_tune");
    processor.addMidiMapping (3, 74, "core_fm");
    // Adding a route does not touch the box; the panel picks up the change when its timer fires.
    EXPECT_EQ (Access::assignments (*panel).getNumItems(), 0);

    panel->timerCallback();
    // Channel 0 is written as ANY, other channels by number, and the entries keep the order in
    // which the routes were added.
    EXPECT_EQ (itemTexts (Access::assignments (*panel)), juce::StringArray ({ "ANY / CC 21  ->  core_tune", "3 / CC 74  ->  core_fm" }));

    // The selection survives a refresh while its entry still exists.
    Access::assignments (*panel).setSelectedId (2, juce::dontSendNotification);
    // A third route changes the map, so the tick below has a reason to refresh the list around the
    // selected entry.
    processor.addMidiMapping (4, 1, "output");
    panel->timerCallback();
    EXPECT_EQ (Access::assignments (*panel).getSelectedId(), 2);
}

TEST_F (MidiSetupFixture, MonitorShowsTheLastInputAndController)
{
    panel->timerCallback();
    EXPECT_EQ (monitor(), noMidiYet);

    processor.addMidiMapping (3, 74, "core_tune");
    playController (3, 74, 64);
    panel->timerCallback();
    // Both channel and controller match the route added above, hence MAPPED.
    EXPECT_EQ (monitor(), "INPUT: 0s AGO  |  CH 3 CC 74 = 64  / MAPPED");

    // Whole seconds are cut off, not rounded: 2999 ms reads as 2s.
    now += 2999;
    panel->timerCallback();
    EXPECT_EQ (monitor(), "INPUT: 2s AGO  |  CH 3 CC 74 = 64  / MAPPED");

    // New input restarts the count; the millisecond counter may wrap in between.
    now = 0xfffff000u;
    playController (16, 5, 127);
    // Only the panel knows the fake clock, so this tick is what dates the new input at 0xfffff000.
    panel->timerCallback();
    // Adding 0x2000 wraps the counter round to 0x1000. The unsigned difference is still 8192 ms,
    // which reads as 8s; a signed or widened subtraction would give nonsense here.
    now += 0x2000u;
    panel->timerCallback();
    EXPECT_EQ (monitor(), "INPUT: 8s AGO  |  CH 16 CC 5 = 127  / UNMAPPED");
}

TEST_F (MidiSetupFixture, SavingTwiceMakesTwoFilesAndTwoUserEntries)
{
    processor.addMidiMapping (0, 21, "core_tune");
    saveAs ("Live");
    EXPECT_EQ (status(), "SAVED: Live");
    // The same name again must not overwrite the first file, so the second one gets a numbered
    // suffix.
    saveAs ("Live");
    EXPECT_EQ (status(), "SAVED: Live (2)");

    const auto folder = midiConfigFolder();
    EXPECT_TRUE (folder.getChildFile ("Live.vmcfg").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("Live (2).vmcfg").existsAsFile());

    auto& profiles = Access::profiles (*panel);
    const auto texts = itemTexts (profiles);
    EXPECT_TRUE (texts.contains ("USER / Live"));
    EXPECT_TRUE (texts.contains ("USER / Live (2)"));
    EXPECT_EQ (profiles.getText(), "USER / Live (2)");   // the new entry is selected, not applied
    EXPECT_EQ (routesOf (processor), juce::StringArray ({ "0/21/core_tune" }));

    MidiConfig saved;
    juce::String reason;
    ASSERT_TRUE (readMidiConfig (folder.getChildFile ("Live (2).vmcfg"), processor, saved, reason)) << reason;
    // The suffix belongs to the file name only. Inside the file the name stays as typed, and the
    // list label follows the file name.
    EXPECT_EQ (saved.name, "Live");
    ASSERT_EQ (saved.entries.size(), 1u);
    EXPECT_EQ (saved.entries[0].target, "core_tune");
}

TEST_F (MidiSetupFixture, ANameThatSanitisesToNothingIsRefused)
{
    // An empty name, blanks alone, and blanks mixed with dots all come down to nothing usable.
    for (auto* name : { "", "   ", " . . " })
    {
        saveAs (name);
        EXPECT_EQ (status(), "ENTER A NAME FOR YOUR MIDI CONFIG.") << "'" << name << "'";
    }

    // The name is refused before the folder is created, so a rejected save leaves no trace on
    // disk.
    EXPECT_FALSE (midiConfigFolder().exists());
}

TEST_F (MidiSetupFixture, SaveReportsAFolderItCannotCreate)
{
    // A plain file sitting at the folder's own path makes it impossible to create a directory
    // there.
    writeBytes (midiConfigFolder(), "a file where the folder should be");
    saveAs ("Live");
    EXPECT_EQ (status(), "CANNOT CREATE MIDI CONFIG FOLDER.");
}

TEST_F (MidiSetupFixture, ASaveOrImportThatCannotBeWrittenListsNothing)
{
    processor.addMidiMapping (0, 21, "core_tune");
    // Has the same name as the save attempted below, so a failed write that damaged an existing
    // file would be noticed.
    const auto kept = userConfig ("Live", configText (mapElement (1, 1, "core_fm")));
    const auto keptBytes = bytesOf (kept);
    const auto outside = writeBytes (home.path().getChildFile ("set.vmcfg"), configText (mapElement (2, 30, "a_attack")));
    // Brings the file into the list first; otherwise the comparison at the end would see it as a
    // new entry.
    panel->refreshProfiles ({});
    const auto profiles = itemTexts (Access::profiles (*panel));
    const auto entries = entriesOf (midiConfigFolder());

    {
        // The limit lasts only for this block, so the checks further down read and write files
        // normally again.
        const ScopedFileSizeLimit limit (16);
        saveAs ("Live");
    }
    EXPECT_EQ (status(), "MIDI CONFIG SAVE FAILED.");

    {
        const ScopedFileSizeLimit limit (16);
        panel->importChosenConfig (outside);
    }
    EXPECT_EQ (status(), "MIDI CONFIG IMPORT FAILED.");

    EXPECT_EQ (itemTexts (Access::profiles (*panel)), profiles);
    EXPECT_EQ (entriesOf (midiConfigFolder()), entries);   // no temporary file, no new file
    EXPECT_EQ (bytesOf (kept), keptBytes);
    EXPECT_EQ (routesOf (processor), juce::StringArray ({ "0/21/core_tune" }));
}

TEST_F (MidiSetupFixture, OnlyLoadableFilesAreListedWhateverTheExtensionsCase)
{
    const auto folder = midiConfigFolder();
    userConfig ("lower", configText (""));
    writeBytes (folder.getChildFile ("Upper.VMCFG"), configText (mapElement (2, 30, "a_attack")));
    writeBytes (folder.getChildFile ("mixed.VmCfg"), configText (""));
    const auto outside = writeBytes (home.path().getChildFile ("outside.vmcfg"), configText (""));
    // A link that leads to a regular file counts as a file, even when the target lies outside the
    // folder.
    ASSERT_TRUE (makeLink (folder.getChildFile ("linked.vmcfg"), outside.getFullPathName()));
    // Opening a pipe that has no writer would block the panel, so it must be left out without
    // being read.
    ASSERT_TRUE (makeFifo (folder.getChildFile ("pipe.vmcfg")));
    // Reading this one would go on without end. Going by the link alone is not enough; what it
    // leads to decides.
    ASSERT_TRUE (makeLink (folder.getChildFile ("zero.vmcfg"), "/dev/zero"));
    ASSERT_TRUE (makeLink (folder.getChildFile ("gone.vmcfg"), folder.getChildFile ("absent.vmcfg").getFullPathName()));
    folder.getChildFile ("folder.vmcfg").createDirectory();
    panel->refreshProfiles ({});

    // Three built-in profiles come first, then the four loadable files. Sorting ignores case: in
    // plain character order "Upper" would stand before "linked". The pipe, the device, the
    // dangling link and the directory are absent.
    EXPECT_EQ (itemTexts (Access::profiles (*panel)), juce::StringArray ({ "GENERIC / CC 20-27", "NOVATION LAUNCH CONTROL MK1 / USER",
                                                                          "ARTURIA KEYSTEP 37 / 4 BANKS", "USER / linked",
                                                                          "USER / lower", "USER / mixed", "USER / Upper" }));

    // An upper-case extension has to work for loading too, not just for listing.
    selectProfileNamed ("USER / Upper");
    click (button ("midi_apply_profile"));
    EXPECT_EQ (status(), "MIDI CONFIG LOADED.");
    EXPECT_EQ (routesOf (processor), juce::StringArray ({ "2/30/a_attack" }));
}

TEST_F (MidiSetupFixture, LoadProfileAppliesBuiltInAndUserProfiles)
{
    selectProfileNamed ("ARTURIA KEYSTEP 37 / 4 BANKS");
    click (button ("midi_apply_profile"));
    EXPECT_EQ (status(), "MIDI CONFIG LOADED.");
    EXPECT_EQ (processor.getMidiMappings().size(), 16u);
    // The assignments are refilled by the click itself, with no timer tick in between.
    EXPECT_EQ (Access::assignments (*panel).getItemText (0), "ANY / CC 74  ->  core_tune");

    userConfig ("Stage", configText (mapElement (2, 30, "a_attack") + mapElement (0, 7, "output")));
    panel->refreshProfiles ({});
    selectProfileNamed ("USER / Stage");
    click (button ("midi_apply_profile"));
    EXPECT_EQ (status(), "MIDI CONFIG LOADED.");
    // Loading replaces the whole map: the sixteen routes from before are gone and the file's two
    // stand in file order.
    EXPECT_EQ (routesOf (processor), juce::StringArray ({ "2/30/a_attack", "0/7/output" }));
    EXPECT_EQ (itemTexts (Access::assignments (*panel)), juce::StringArray ({ "2 / CC 30  ->  a_attack", "ANY / CC 7  ->  output" }));
}

TEST_F (MidiSetupFixture, ARefusedUserFileKeepsTheRoutes)
{
    processor.addMidiMapping (1, 10, "core_fm");
    // Compared at the end. An equal count shows that a refused load did not even rewrite the map
    // with the same routes.
    const auto generation = processor.midiMapGeneration.load();

    // Cut off in the middle of a tag, so it cannot be parsed. It is listed all the same, because
    // listing does not look at the content.
    userConfig ("Broken", "<VORTALUNE_MIDI_CONFIG version=\"1\" name=\"Broken\"><Map ch=\"1\"");
    const auto vanishing = userConfig ("Vanishing", configText (mapElement (1, 1, "core_tune")));
    panel->refreshProfiles ({});

    selectProfileNamed ("USER / Broken");
    click (button ("midi_apply_profile"));
    EXPECT_EQ (status(), "Not a supported VORTALUNE MIDI Config.");

    // A file removed after the list was made.
    selectProfileNamed ("USER / Vanishing");
    // No refresh follows, so the entry still points at a file that has gone.
    vanishing.deleteFile();
    click (button ("midi_apply_profile"));
    EXPECT_EQ (status(), "Profile file is missing or too large.");

    EXPECT_EQ (routesOf (processor), juce::StringArray ({ "1/10/core_fm" }));
    EXPECT_EQ (processor.midiMapGeneration.load(), generation);
}

TEST_F (MidiSetupFixture, ReconnectCallsTheHookOnlyWhereThereIsOne)
{
    // A fresh processor has no reopen hook, so the click can only point the user to the host.
    click (button ("midi_reconnect"));
    EXPECT_EQ (status(), "VST3: CHECK THE HOST MIDI INPUT AND TRACK MONITORING.");

    int calls = 0;
    processor.reopenMidiInputs = [&calls] { ++calls; };
    click (button ("midi_reconnect"));
    EXPECT_EQ (calls, 1);
    EXPECT_EQ (status(), "STANDALONE MIDI INPUT REOPENED.");
}

TEST_F (MidiSetupFixture, RemoveTakesOnlyTheSelectedRoute)
{
    processor.addMidiMapping (0, 21, "core_tune");
    processor.addMidiMapping (3, 74, "core_fm");
    panel->timerCallback();
    const auto generation = processor.midiMapGeneration.load();

    // Filling the list selects nothing, so this click has no route to remove and must leave the
    // map and its generation alone.
    click (button ("midi_remove"));
    EXPECT_EQ (routesOf (processor).size(), 2);
    EXPECT_EQ (processor.midiMapGeneration.load(), generation);

    // ID 2 is the second route, 3/74.
    Access::assignments (*panel).setSelectedId (2);
    click (button ("midi_remove"));
    EXPECT_EQ (routesOf (processor), juce::StringArray ({ "0/21/core_tune" }));
    EXPECT_EQ (itemTexts (Access::assignments (*panel)), juce::StringArray ({ "ANY / CC 21  ->  core_tune" }));
}

TEST_F (MidiSetupFixture, ProfileListIsSortedAndKeepsItsSelection)
{
    for (auto* name : { "b", "A", "c" })
        userConfig (name, configText (""));
    panel->refreshProfiles ({});

    auto& profiles = Access::profiles (*panel);
    EXPECT_EQ (itemTexts (profiles), juce::StringArray ({ "GENERIC / CC 20-27", "NOVATION LAUNCH CONTROL MK1 / USER",
                                                         "ARTURIA KEYSTEP 37 / 4 BANKS",
                                                         "USER / A", "USER / b", "USER / c" }));
    // The first file entry, right after the three built-in ones. File entries count up from 100
    // and so stay clear of the built-in IDs.
    EXPECT_EQ (profiles.getItemId (3), 100);
    EXPECT_EQ (profiles.getSelectedId(), 1);

    // The chosen file stays chosen when others come in ahead of it.
    selectProfileNamed ("USER / b");
    userConfig ("0 first", configText (""));
    panel->refreshProfiles ({});
    EXPECT_EQ (profiles.getText(), "USER / b");
    // Before the refresh "b" had ID 101, after "A" at 100. "0 first" now takes 100 and pushes it
    // to 102. The selection follows the file, since keeping the number would have switched to "A".
    EXPECT_EQ (profiles.getSelectedId(), 102);

    selectProfileNamed ("NOVATION LAUNCH CONTROL MK1 / USER");
    panel->refreshProfiles ({});
    EXPECT_EQ (profiles.getSelectedId(), 2);

    // A chosen file that has gone leaves the first profile selected.
    selectProfileNamed ("USER / c");
    midiConfigFolder().getChildFile ("c.vmcfg").deleteFile();
    panel->refreshProfiles ({});
    EXPECT_EQ (profiles.getSelectedId(), 1);
}

TEST_F (MidiSetupFixture, ImportWritesANewFileAndLeavesTheMapAlone)
{
    processor.addMidiMapping (1, 10, "core_fm");
    // The new file takes its name from the name attribute, not from "set", and the colon is
    // replaced by an underscore.
    const auto outside = writeBytes (home.path().getChildFile ("downloads/set.vmcfg"),
                                     configText (mapElement (2, 30, "a_attack"), "version=\"1\" name=\"Club: night\""));

    panel->importChosenConfig (outside);
    EXPECT_EQ (status(), "IMPORTED: Club_ night / SELECT LOAD PROFILE TO APPLY.");
    EXPECT_TRUE (midiConfigFolder().getChildFile ("Club_ night.vmcfg").existsAsFile());
    EXPECT_EQ (Access::profiles (*panel).getText(), "USER / Club_ night");
    // Importing only stores the config; the routes change when the profile is loaded.
    EXPECT_EQ (routesOf (processor), juce::StringArray ({ "1/10/core_fm" }));

    // A file already in the folder is copied, not replaced.
    panel->importChosenConfig (midiConfigFolder().getChildFile ("Club_ night.vmcfg"));
    EXPECT_EQ (status(), "IMPORTED: Club_ night (2) / SELECT LOAD PROFILE TO APPLY.");

    const auto listed = midiConfigFolder().findChildFiles (juce::File::findFiles, false, "*.vmcfg").size();
    // Controller numbers end at 127, so 200 is refused before anything is written.
    panel->importChosenConfig (writeBytes (home.path().getChildFile ("bad.vmcfg"), configText (mapElement (1, 200, "core_fm"))));
    EXPECT_EQ (status(), "Profile has an invalid or duplicate CC route.");

    panel->importChosenConfig (juce::File());   // a cancelled dialog
    // Still the text of the failed import above: cancelling leaves the status as it was.
    EXPECT_EQ (status(), "Profile has an invalid or duplicate CC route.");
    EXPECT_EQ (midiConfigFolder().findChildFiles (juce::File::findFiles, false, "*.vmcfg").size(), listed);
}

TEST_F (MidiSetupFixture, LearnStaysArmedUntilClearCloseOrTheOverlayGoes)
{
    auto& map = processor.midiMap;
    // ID 3 is the third parameter, index 2 in the processor's list.
    Access::targets (*panel).setSelectedId (3, juce::dontSendNotification);
    const auto* third = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor.getParameters()[2]);

    click (button ("midi_learn"));
    EXPECT_EQ (status(), "ARMED: TURN A CONTROLLER NOW");
    // What gets armed is the processor's parameter index, not the ID of the box entry.
    EXPECT_EQ (map.midiLearnTarget.load(), processor.parameterIndexOf (third->paramID));

    // Gives the clear button a route to delete, so one click is seen both to empty the map and to
    // disarm.
    processor.addMidiMapping (0, 21, "core_tune");
    click (button ("midi_clear"));
    // A target of -1 means that no parameter is waiting for a controller.
    EXPECT_EQ (map.midiLearnTarget.load(), -1);
    EXPECT_TRUE (processor.getMidiMappings().empty());

    int closed = 0;
    panel->onClose = [&closed] { ++closed; };
    click (button ("midi_learn"));
    click (button ("midi_close"));
    EXPECT_EQ (map.midiLearnTarget.load(), -1);
    EXPECT_EQ (closed, 1);

    click (button ("midi_learn"));
    // Without this the last check would prove nothing, since an unarmed map holds -1 as well.
    ASSERT_GE (map.midiLearnTarget.load(), 0);
    // The map belongs to the processor, so it can still be read once the panel is gone.
    panel.reset();
    EXPECT_EQ (map.midiLearnTarget.load(), -1);
}

TEST_F (MidiSetupFixture, PaintsBodyFrameTitleAndCaptions)
{
    // Drawn with the panel's look, as the editor shows it, after one monitor tick.
    OmbrikLook look;
    panel->setLookAndFeel (&look);
    panel->setBounds (0, 0, 1170, 615);
    processor.addMidiMapping (0, 21, "core_tune");
    // Fills the assignment list and the monitor line before the picture is taken.
    panel->timerCallback();
    const auto image = WidgetTest::render (*panel);
    // The look is a local object while the panel lives on in the fixture, so the panel must let go
    // of it before the test returns.
    panel->setLookAndFeel (nullptr);
    saveScreenshot (image, "midi-setup-overlay");

    // Nothing above the shadow; the body's gradient runs from top to bottom.
    EXPECT_EQ (image.getPixelAt (600, 2).getAlpha(), 0);
    const auto top = image.getPixelAt (40, 12), bottom = image.getPixelAt (40, 600);
    EXPECT_GT (top.getBrightness(), bottom.getBrightness());
    EXPECT_NEAR (top.getRed(), 0x31, 3);
    EXPECT_NEAR (image.getPixelAt (7, 300).getRed(), 0x9c, 12);   // the frame line

    // Builds a test for one colour: each channel may be off by up to 23, which lets softened glyph
    // edges count as ink.
    auto near = [] (juce::Colour wanted)
    {
        return [wanted] (juce::Colour c)
        {
            return std::abs (c.getRed() - wanted.getRed()) < 24 && std::abs (c.getGreen() - wanted.getGreen()) < 24
                && std::abs (c.getBlue() - wanted.getBlue()) < 24;
        };
    };

    const auto title = WidgetTest::inkBounds (image, { 70, 29, 790, 53 }, near (juce::Colour (0xffe0d0a8)));
    EXPECT_GT (title.getWidth(), 200);   // Latin and Cyrillic letters both drawn
    EXPECT_GT (title.getHeight(), 14);
    EXPECT_LT (title.getX(), 80);

    const auto caption = WidgetTest::inkBounds (image, { 70, 88, 500, 25 }, near (juce::Colour (0xffc7bc9a)));
    EXPECT_GT (caption.getWidth(), 80);
    // Lower than the 25-pixel search area, so the caption is a single line of text.
    EXPECT_LT (caption.getHeight(), 18);

    const auto monitorInk = WidgetTest::inkBounds (image, { 70, 539, 1010, 27 }, near (juce::Colour (0xffffb44a)));
    // No controller has been played, so this is the long waiting message, in the label's own
    // rectangle.
    EXPECT_GT (monitorInk.getWidth(), 300);
}
