/*
 * Connects the overlay's controls to the processor's MIDI map and to configuration files on disk.
 * The buttons change the map or the files first, then rebuild the affected box from the processor
 * or the folder, so the boxes are copies and not a second source of truth. Box ids carry the
 * meaning: an id minus its base is an index into the built-in profiles, configFiles, the target
 * parameters or the active routes, which is why list and box have to be rebuilt together. A timer
 * refreshes the monitor line and compares the processor's map generation with the one last shown,
 * which picks up changes made elsewhere.
 */
#include "MidiSetupPanel.h"
#include "OmbrikProcessor.h"
#include "editor/files/MidiConfigFiles.h"
#include "editor/files/UserFileListing.h"
#include "editor/look/PanelFonts.h"

#include <iterator>
#include <vector>

namespace
{
    // Profile box ids: the built-in profiles are 1..3 (profile number + 1), the
    // user configurations 100 + their index in configFiles.
    constexpr int firstBuiltInProfileId = 1;
    // Has to match the length of builtInProfileNames. refreshProfiles numbers the items from the
    // array, while loadSelectedProfile tests against this constant: a fourth name would get id 4,
    // fall outside both ranges and load nothing.
    constexpr int lastBuiltInProfileId = 3;
    // Leaves a gap above the built-in ids, so the two ranges stay apart: configFiles[2] is item
    // 102, and 102 - 100 gives the index back.
    constexpr int firstUserConfigId = 100;

    // The order matters: an item's position here is the number handed to applyBuiltInProfile, so
    // the second name, id 2, applies profile 1.
    const char* const builtInProfileNames[] = { "GENERIC / CC 20-27",
                                                "NOVATION LAUNCH CONTROL MK1 / USER",
                                                "ARTURIA KEYSTEP 37 / 4 BANKS" };

    const char* const configLoaded        = "MIDI CONFIG LOADED.";
    const char* const armed               = "ARMED: TURN A CONTROLLER NOW";
    const char* const standaloneReopened  = "STANDALONE MIDI INPUT REOPENED.";
    const char* const hostInputHint       = "VST3: CHECK THE HOST MIDI INPUT AND TRACK MONITORING.";
    const char* const nameRequired        = "ENTER A NAME FOR YOUR MIDI CONFIG.";
    const char* const folderFailed        = "CANNOT CREATE MIDI CONFIG FOLDER.";
    const char* const saveFailed          = "MIDI CONFIG SAVE FAILED.";
    const char* const importFailed        = "MIDI CONFIG IMPORT FAILED.";
    const char* const routeRefused        = "Profile has an invalid or duplicate CC route.";
    // Shown while the processor's activity count is still zero; timerCallback replaces it with the
    // age of the last input.
    const char* const noMidiYet           = "INPUT: WAITING FOR MIDI (PROFILE DOES NOT OPEN A DEVICE)";

    // Overlay layout in overlay pixels (the overlay is 1170 x 615).
    const juce::Rectangle<int> closeBounds      { 1105, 22, 38, 34 };
    const juce::Rectangle<int> profileBounds    { 70, 115, 730, 39 };
    const juce::Rectangle<int> loadBounds       { 825, 115, 255, 39 };
    const juce::Rectangle<int> targetBounds     { 70, 227, 730, 40 };
    const juce::Rectangle<int> learnBounds      { 825, 227, 255, 40 };
    const juce::Rectangle<int> assignmentBounds { 70, 349, 730, 40 };
    const juce::Rectangle<int> removeBounds     { 825, 349, 255, 40 };
    const juce::Rectangle<int> reconnectBounds  { 70, 405, 255, 38 };
    const juce::Rectangle<int> clearBounds      { 825, 405, 255, 38 };
    const juce::Rectangle<int> nameBounds       { 70, 468, 730, 39 };
    // Save and import share the 255 pixel button column: 825 + 124 ends at 949, a gap of 7
    // follows, and 956 + 124 ends at 1080, the right edge of the buttons above.
    const juce::Rectangle<int> saveBounds       { 825, 468, 124, 39 };
    const juce::Rectangle<int> importBounds     { 956, 468, 124, 39 };
    const juce::Rectangle<int> statusBounds     { 70, 512, 1010, 29 };
    const juce::Rectangle<int> monitorBounds    { 70, 539, 1010, 27 };

    const juce::Rectangle<int> titleBounds { 70, 29, 790, 53 };

    // The text reaches juce::String as a plain char pointer, which JUCE takes as ASCII. A caption
    // with other characters needs CharPointer_UTF8, as title() uses.
    struct Caption
    {
        const char* text;
        juce::Rectangle<int> bounds;
    };

    const Caption captions[] = {
        { "CONTROLLER PROFILE", { 70, 88, 500, 25 } },
        { "TARGET PARAMETER  /  SELECT THEN LEARN", { 70, 200, 720, 26 } },
        { "ACTIVE CC ROUTES", { 70, 321, 600, 26 } },
        { "SAVE / IMPORT MIDI CONFIG", { 70, 440, 600, 24 } },
        { "Saved configs appear under USER in Controller Profile. Import adds a config; LOAD PROFILE applies it.", { 70, 571, 1020, 25 } },
    };

    const juce::Colour nameHintColour   { 0xff8c8675 };
    const juce::Colour nameFieldColour  { 0xffd9cba9 };
    const juce::Colour nameTextColour   { 0xff202923 };
    const juce::Colour statusColour     { 0xffd6caa7 };
    const juce::Colour monitorColour    { 0xffffb44a };
    const juce::Colour bodyTopColour    { 0xff313832 };
    const juce::Colour bodyBottomColour { 0xff171d1b };
    const juce::Colour frameColour      { 0xff9c8c6b };
    const juce::Colour titleColour      { 0xffe0d0a8 };
    const juce::Colour captionColour    { 0xffc7bc9a };

    // A fixed y in overlay pixels, one past the 615 pixel height, so the gradient spans the panel;
    // it does not follow a change of size.
    constexpr float bodyGradientEnd = 616.0f;

    /** Writes config to a file of its own in the configuration folder, numbered
        when its name is taken. Returns that file, or none with failure set. */
    juce::File storeAsNewConfigFile (const MidiConfig& config, const char* writeFailure, juce::String& failure)
    {
        const auto folder = midiConfigFolder();

        // Succeeds as well when the folder already exists, so this also serves the first save on a
        // new machine.
        if (! folder.createDirectory())
        {
            failure = folderFailed;
            return {};
        }

        const auto file = uniqueConfigFile (folder, config.name);

        // The caller passes the wording for a failed write, because saving and importing report it
        // differently; a folder failure reads the same for both.
        if (! writeMidiConfig (file, config))
        {
            failure = writeFailure;
            return {};
        }

        return file;
    }

    /** The parameters a controller can be learnt for, in the processor's order:
        the target box's items. */
    std::vector<juce::AudioProcessorParameterWithID*> targetParameters (juce::AudioProcessor& processor)
    {
        // The constructor fills the target box from this list and learnNext indexes a fresh copy
        // of it by the selected row. Both rely on the same parameters coming back in the same
        // order. Parameters without a string id are dropped, since a learn is armed by id.
        std::vector<juce::AudioProcessorParameterWithID*> targets;

        for (auto* parameter : processor.getParameters())
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
                targets.push_back (withId);

        return targets;
    }

    // The bytes are written as escapes, so the text does not depend on how the source file is
    // encoded, and are wrapped as UTF-8 because they are not ASCII.
    juce::String title()
    {
        return juce::String (juce::CharPointer_UTF8 ("MIDI / \xd0\xa3\xd0\x9f\xd0\xa0\xd0\x90\xd0\x92\xd0\x9b\xd0\x95\xd0\x9d\xd0\x98\xd0\x95"));
    }
}

MidiSetupPanel::MidiSetupPanel (OmbrikProcessor& processorToUse)
    : processor (processorToUse)
{
    // Set before the timer starts, because timerCallback calls it without testing for an empty
    // function.
    millisecondClock = [] { return juce::Time::getMillisecondCounter(); };

    setComponentID ("midi_setup_overlay");

    profileBox.setComponentID ("midi_profile");
    targetBox.setComponentID ("midi_target");
    assignmentsBox.setComponentID ("midi_assignments");
    loadProfileButton.setComponentID ("midi_apply_profile");
    learnButton.setComponentID ("midi_learn");
    removeButton.setComponentID ("midi_remove");
    clearButton.setComponentID ("midi_clear");
    closeButton.setComponentID ("midi_close");
    saveConfigButton.setComponentID ("midi_save_config");
    importButton.setComponentID ("midi_import_config");
    reconnectButton.setComponentID ("midi_reconnect");
    nameField.setComponentID ("midi_config_name");

    nameField.setTextToShowWhenEmpty ("NAME YOUR MIDI CONFIG", nameHintColour);
    nameField.setColour (juce::TextEditor::backgroundColourId, nameFieldColour);
    nameField.setColour (juce::TextEditor::textColourId, nameTextColour);
    statusLabel.setColour (juce::Label::textColourId, statusColour);
    monitorLabel.setColour (juce::Label::textColourId, monitorColour);

    // Nothing is selected yet and no file is asked for, so this falls back to the first built-in
    // profile.
    refreshProfiles ({});

    // Ids start at 1 because a ComboBox uses 0 for "nothing selected".
    int itemId = 1;

    for (auto* parameter : targetParameters (processor))
        targetBox.addItem (parameter->getName (90) + "  [" + parameter->paramID + "]", itemId++);

    // With no target parameters there is no item 1, the box stays empty, and learnNext returns on
    // the index -1.
    targetBox.setSelectedId (1, juce::dontSendNotification);

    // The children are members of the panel; adding them here gives a parent and visibility, not
    // ownership.
    for (auto* child : std::initializer_list<juce::Component*> { &profileBox, &targetBox, &assignmentsBox,
                                                                 &loadProfileButton, &learnButton, &removeButton,
                                                                 &clearButton, &closeButton, &nameField,
                                                                 &saveConfigButton, &importButton, &reconnectButton,
                                                                 &statusLabel, &monitorLabel })
        addAndMakeVisible (child);

    loadProfileButton.onClick = [this] { loadSelectedProfile(); };
    learnButton.onClick       = [this] { learnNext(); };
    removeButton.onClick      = [this] { removeSelected(); };
    clearButton.onClick       = [this] { clearAll(); };
    closeButton.onClick       = [this] { close(); };
    reconnectButton.onClick   = [this] { reconnect(); };
    saveConfigButton.onClick  = [this] { saveConfig(); };
    importButton.onClick      = [this] { launchImportChooser(); };

    setSize (1170, 615);
    // Also records the current map generation, so the first tick does not rebuild the box again
    // without cause.
    refreshAssignments();
    startTimerHz (10);
}

// The panel can be deleted without close() having run, so the learn is cancelled here too.
MidiSetupPanel::~MidiSetupPanel()
{
    stopTimer();
    processor.cancelMidiLearn();   // an armed learn must not outlive the overlay that armed it
}

//==============================================================================
void MidiSetupPanel::resized()
{
    closeButton.setBounds (closeBounds);
    profileBox.setBounds (profileBounds);
    loadProfileButton.setBounds (loadBounds);
    targetBox.setBounds (targetBounds);
    learnButton.setBounds (learnBounds);
    assignmentsBox.setBounds (assignmentBounds);
    removeButton.setBounds (removeBounds);
    reconnectButton.setBounds (reconnectBounds);
    clearButton.setBounds (clearBounds);
    nameField.setBounds (nameBounds);
    saveConfigButton.setBounds (saveBounds);
    importButton.setBounds (importBounds);
    statusLabel.setBounds (statusBounds);
    monitorLabel.setBounds (monitorBounds);
}

void MidiSetupPanel::paint (juce::Graphics& g)
{
    // The shadow is the full bounds moved by (4, 7) and clipped by the component. The body, 5
    // pixels smaller on each side, covers most of it and leaves a dark strip at the right and
    // bottom.
    const auto r = getLocalBounds().toFloat();

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (r.translated (4.0f, 7.0f), 9.0f);

    const auto body = r.reduced (5.0f);
    g.setGradientFill (juce::ColourGradient (bodyTopColour, 0.0f, 0.0f, bodyBottomColour, 0.0f, bodyGradientEnd, false));
    g.fillRoundedRectangle (body, 8.0f);

    g.setColour (frameColour);
    g.drawRoundedRectangle (r.reduced (7.0f), 7.0f, 2.0f);

    const auto titleText = title();
    g.setColour (titleColour);
    g.setFont (fontForFamily ("Segoe UI", 28.0f, true, titleText));
    g.drawText (titleText, titleBounds, juce::Justification::centredLeft, true);

    g.setColour (captionColour);
    g.setFont (juce::Font (16.0f));

    for (const auto& caption : captions)
        g.drawText (caption.text, caption.bounds, juce::Justification::centredLeft, true);
}

//==============================================================================
void MidiSetupPanel::timerCallback()
{
    const auto now = millisecondClock();
    const auto count = processor.midiActivityCount.load();

    // The time is taken at the tick that notices the change, not when the message arrived, so the
    // age shown can be short by about one timer period.
    if (count != lastActivityCount)
    {
        lastActivityCount = count;
        lastActivityTime = now;
    }

    juce::String text;

    // Unsigned subtraction stays right when the 32-bit millisecond counter wraps: with the last
    // input at 4294967000 and now at 704, the difference is 1000, shown as 1s AGO.
    if (count != 0)
        text << "INPUT: " << juce::String ((uint32_t) (now - lastActivityTime) / 1000u) << "s AGO";
    else
        text = noMidiYet;

    // The key packs a zero-based channel and the controller number as channel * 128 + CC: 279 is 2
    // * 128 + 23, shown as CH 3 CC 23. A negative key means there is no controller to show.
    // Relaxed loads are enough because the values are only displayed.
    if (const auto key = processor.lastCcKey.load (std::memory_order_relaxed); key >= 0)
        text << "  |  CH " << (key / 128 + 1) << " CC " << (key % 128)
             << " = " << processor.lastCcValue.load (std::memory_order_relaxed)
             << (processor.lastCcMapped.load (std::memory_order_relaxed) ? "  / MAPPED" : "  / UNMAPPED");

    monitorLabel.setText (text, juce::dontSendNotification);

    // Brings in map changes that did not come from this panel's buttons; those refresh the box
    // themselves.
    if (processor.midiMapGeneration.load() != seenMapGeneration)
        refreshAssignments();
}

//==============================================================================
void MidiSetupPanel::refreshAssignments()
{
    const auto entries = processor.getMidiMappings();
    // Read before the box is cleared, which would lose it. The id is a row number plus one, so the
    // selection keeps its row and not its route: after removing row 2 of 4, the route that moved
    // up into row 2 is selected.
    const auto previouslySelected = assignmentsBox.getSelectedId();
    assignmentsBox.clear (juce::dontSendNotification);

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        const auto channel = entry.ch == 0 ? juce::String ("ANY") : juce::String (entry.ch);
        // Channel 0 in an entry stands for any channel; other values are shown as they are. The
        // item id is the entry's index plus one, which removeSelected undoes.
        assignmentsBox.addItem (channel + " / CC " + juce::String (entry.cc) + "  ->  " + entry.target, (int) i + 1);
    }

    // When the last row was removed, its id is now past the end and the box is left with nothing
    // selected.
    if (previouslySelected > 0 && previouslySelected <= (int) entries.size())
        assignmentsBox.setSelectedId (previouslySelected, juce::dontSendNotification);

    seenMapGeneration = processor.midiMapGeneration.load();
}

void MidiSetupPanel::refreshProfiles (const juce::File& fileToSelect)
{
    // The old selection is turned into a file while configFiles still holds the old listing,
    // because a user item's id can change with the new one. A built-in id gives a negative index,
    // such as 2 - 100 = -98, and so no file.
    const auto previousId = profileBox.getSelectedId();
    const auto previousIndex = previousId - firstUserConfigId;
    const auto previousFile = juce::isPositiveAndBelow (previousIndex, configFiles.size()) ? configFiles[previousIndex]
                                                                                           : juce::File();

    configFiles = listUserFiles (midiConfigFolder(), ".vmcfg");

    profileBox.clear (juce::dontSendNotification);

    for (int i = 0; i < (int) std::size (builtInProfileNames); ++i)
        profileBox.addItem (builtInProfileNames[i], firstBuiltInProfileId + i);

    if (! configFiles.isEmpty())
        profileBox.addSeparator();

    for (int i = 0; i < configFiles.size(); ++i)
        profileBox.addItem ("USER / " + configFiles[i].getFileNameWithoutExtension(), firstUserConfigId + i);

    // A file the caller has just written wins over the earlier selection.
    const auto wanted = fileToSelect != juce::File() ? fileToSelect : previousFile;
    auto idToSelect = firstBuiltInProfileId;

    // The file is looked up in the new listing: if another file now stands before it, index 1
    // becomes 2 and id 101 becomes 102. A file that has gone gives -1, and the choice falls to the
    // earlier built-in profile, or else to the first.
    if (const auto index = wanted != juce::File() ? configFiles.indexOf (wanted) : -1; index >= 0)
        idToSelect = firstUserConfigId + index;
    else if (previousId >= firstBuiltInProfileId && previousId <= lastBuiltInProfileId)
        idToSelect = previousId;

    profileBox.setSelectedId (idToSelect, juce::dontSendNotification);
}

void MidiSetupPanel::loadSelectedProfile()
{
    const auto id = profileBox.getSelectedId();

    if (id >= firstBuiltInProfileId && id <= lastBuiltInProfileId)
    {
        processor.applyBuiltInProfile (id - firstBuiltInProfileId);
    }
    else if (const auto index = id - firstUserConfigId; id >= firstUserConfigId && index < configFiles.size())
    {
        MidiConfig config;
        juce::String reason;

        // The file is read in full before the map is touched, so a file that is refused leaves the
        // active routes as they were.
        if (! readMidiConfig (configFiles[index], processor, config, reason))
        {
            statusLabel.setText (reason, juce::dontSendNotification);
            return;
        }

        // The reader checks what the map accepts, so a refusal here is not expected;
        // it must still not be reported as loaded.
        if (! processor.replaceMidiMappings (config.entries))
        {
            statusLabel.setText (routeRefused, juce::dontSendNotification);
            return;
        }
    }
    else
    {
        return;
    }

    refreshAssignments();
    statusLabel.setText (configLoaded, juce::dontSendNotification);
}

void MidiSetupPanel::learnNext()
{
    // This only arms the processor. The route itself is made there, and the box shows it once a
    // tick sees the map generation move.
    const auto index = targetBox.getSelectedItemIndex();
    const auto targets = targetParameters (processor);

    if (! juce::isPositiveAndBelow (index, (int) targets.size()))
        return;

    processor.armMidiLearn (targets[(size_t) index]->paramID);
    statusLabel.setText (armed, juce::dontSendNotification);
}

void MidiSetupPanel::removeSelected()
{
    // No selection gives -1, which the processor ignores.
    processor.removeMidiMapping (assignmentsBox.getSelectedId() - 1);
    refreshAssignments();
}

void MidiSetupPanel::clearAll()
{
    // Cancelled first, so that a learn still waiting cannot put a route into the map just cleared.
    processor.cancelMidiLearn();
    processor.clearMidiMappings();
    refreshAssignments();
}

void MidiSetupPanel::close()
{
    // onClose comes last, and nothing of the panel is used after it.
    processor.cancelMidiLearn();

    if (onClose)
        onClose();
}

void MidiSetupPanel::reconnect()
{
    // The function is optional: where none has been set there is no input to reopen from here, and
    // the user is pointed to the host instead.
    if (processor.reopenMidiInputs)
    {
        processor.reopenMidiInputs();
        statusLabel.setText (standaloneReopened, juce::dontSendNotification);
    }
    else
    {
        statusLabel.setText (hostInputHint, juce::dontSendNotification);
    }
}

void MidiSetupPanel::saveConfig()
{
    const auto name = sanitiseConfigName (nameField.getText());

    // Tested after cleaning, so a field holding only characters that the cleaning removes counts
    // as empty too.
    if (name.isEmpty())
    {
        statusLabel.setText (nameRequired, juce::dontSendNotification);
        return;
    }

    juce::String failure;
    const auto file = storeAsNewConfigFile ({ name, processor.getMidiMappings() }, saveFailed, failure);

    if (file == juce::File())
    {
        statusLabel.setText (failure, juce::dontSendNotification);
        return;
    }

    refreshProfiles (file);
    // Shows the name of the file written, which can differ from the typed one when a number was
    // added.
    statusLabel.setText ("SAVED: " + file.getFileNameWithoutExtension(), juce::dontSendNotification);
}

void MidiSetupPanel::launchImportChooser()
{
    // Also files copied from systems that write the extension in capitals.
    configChooser = std::make_unique<juce::FileChooser> ("Import VORTALUNE MIDI Config", midiConfigFolder(),
                                                         "*.vmcfg;*.VMCFG", true, false, nullptr);

    // The call returns at once while the dialog stays open, so the chooser is kept in a member: a
    // local one would be destroyed here and take the dialog with it. The callback runs later, and
    // its safe pointer turns null if the panel has been deleted meanwhile.
    configChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                [safeThis = juce::Component::SafePointer<MidiSetupPanel> (this)] (const juce::FileChooser& chooser)
                                {
                                    if (safeThis != nullptr)
                                        safeThis->importChosenConfig (chooser.getResult());
                                });
}

void MidiSetupPanel::importChosenConfig (const juce::File& chosen)
{
    // Cancelling the dialog gives an empty file; the status line is left alone.
    if (chosen == juce::File())
        return;

    MidiConfig config;
    juce::String reason;

    if (! readMidiConfig (chosen, processor, config, reason))
    {
        statusLabel.setText (reason, juce::dontSendNotification);
        return;
    }

    // Always a new file, also for a file already in the folder: the map is left
    // alone until LOAD PROFILE applies the configuration.
    juce::String failure;
    // The configuration is written out anew instead of the file being copied, so the new file is
    // named from config.name and not from the name of the chosen file.
    const auto destination = storeAsNewConfigFile (config, importFailed, failure);

    if (destination == juce::File())
    {
        statusLabel.setText (failure, juce::dontSendNotification);
        return;
    }

    // Selects the new entry, so that LOAD PROFILE applies it without a search through the list.
    refreshProfiles (destination);
    statusLabel.setText ("IMPORTED: " + destination.getFileNameWithoutExtension() + " / SELECT LOAD PROFILE TO APPLY.",
                         juce::dontSendNotification);
}
