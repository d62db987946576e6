// The preset box, its arrows, SAVE and LOAD, and the remembered preset folder.
// A preset file holds exactly the processor's state blob.

#include "editor/OmbrikEditor.h"

#include "editor/files/AtomicFileWrite.h"
#include "editor/files/BoundedFileRead.h"
#include "editor/files/UserFileListing.h"

namespace
{
    constexpr juce::int64 maxPresetBytes = 1048576;
    constexpr juce::int64 maxFolderRecordBytes = 4096;   // a path, with room to spare
    constexpr int userIdBase = 100;

    const char* const factoryNames[] = { "001 ZELVAR INIT", "002 ELECTRICAL LOW", "003 METAL EVENTS", "004 UNSTABLE",
                                         "005 CORIUM", "006 FRACTURE", "007 AFTERMATH", "008 VORTALUNE" };

    juce::File makerFolder (juce::File::SpecialLocationType location)
    {
        return juce::File::getSpecialLocation (location).getChildFile ("Velk Audio Lab").getChildFile ("VORTALUNE");
    }

    juce::File folderRecord()
    {
        return makerFolder (juce::File::userApplicationDataDirectory).getChildFile ("preset-folder.txt");
    }
}

juce::File OmbrikEditor::presetFolder() const
{
    // Read whenever the list is made, the editor's constructor included: anything
    // but a short regular file (a link to a device, a FIFO) is no record at all.
    if (juce::MemoryBlock record; readBoundedFile (folderRecord(), maxFolderRecordBytes, record))
    {
        const auto path = juce::String::createStringFromData (record.getData(), (int) record.getSize()).trim();

        // A relative text would resolve against whatever the working directory
        // happens to be (a file dialog moves it): only an absolute path counts.
        if (path.isNotEmpty() && juce::File::isAbsolutePath (path))
            if (const juce::File folder (path); folder.isDirectory())
                return folder;
    }

    return makerFolder (juce::File::userDocumentsDirectory).getChildFile ("Presets");
}

void OmbrikEditor::rememberPresetFolder (const juce::File& folder)
{
    // A record that cannot be written leaves the old one; the preset is saved either way.
    const auto record = folderRecord();
    record.getParentDirectory().createDirectory();
    writeTextFileAtomically (record, folder.getFullPathName());
}

void OmbrikEditor::refreshPresetList()
{
    const auto name = processor.getPresetName();

    presetFiles = listUserFiles (presetFolder(), ".obrk");

    mirroredPresetIndex = -100;
    presetBox.clear (juce::dontSendNotification);
    presetBox.addSectionHeading ("FACTORY");
    for (int i = 0; i < 8; ++i)
        presetBox.addItem (factoryNames[i], i + 1);
    presetBox.addSectionHeading ("USER");
    for (int i = 0; i < presetFiles.size(); ++i)
        presetBox.addItem (presetFiles[i].getFileNameWithoutExtension(), userIdBase + i);

    presetBox.setTextWhenNothingSelected (name.isNotEmpty() ? "USER / " + name : juce::String ("CUSTOM / RESTORED"));
}

void OmbrikEditor::presetBoxChanged()
{
    mirroredPresetIndex = -100;
    const int id = presetBox.getSelectedId();

    if (id >= userIdBase)
    {
        if (id - userIdBase < presetFiles.size())
            loadPresetFile (presetFiles[id - userIdBase]);
        return;
    }

    const int index = id - 2;
    if (index < -1)
        return;

    userPresetSelected = false;
    processor.loadFactoryPreset (index);
    statusText = index == -1 ? juce::String ("00 INIT / MIDI armed. Play a note or press PLAY (HOLD).")
                             : presetBox.getText() + " loaded / DRONE.";
}

void OmbrikEditor::reloadPreset()
{
    if (presetBox.getSelectedId() <= 0)
        statusText = "Choose a factory preset first.";
    else
        presetBoxChanged();
}

void OmbrikEditor::stepPreset (int step)
{
    juce::Array<int> ids;
    for (int id = 1; id <= 8; ++id)
        ids.add (id);
    for (int i = 0; i < presetFiles.size(); ++i)
        ids.add (userIdBase + i);

    const int position = ids.indexOf (presetBox.getSelectedId());
    const int next = juce::jlimit (0, ids.size() - 1, position < 0 ? step : position + step);
    presetBox.setSelectedId (ids[next], juce::sendNotificationSync);
}

bool OmbrikEditor::loadPresetFile (const juce::File& file)
{
    juce::MemoryBlock data;

    // The processor judges the content: a refused blob is reported as such and
    // changes nothing, the name included.
    if (! readBoundedFile (file, maxPresetBytes, data)
        || ! processor.restoreStateBlob (data.getData(), (int) data.getSize()))
    {
        statusText = "Invalid or oversized preset.";
        return false;
    }

    processor.setPresetName (file.getFileNameWithoutExtension());

    const int index = presetFiles.indexOf (file);
    const int id = index >= 0 ? userIdBase + index : 0;
    presetBox.setSelectedId (id, juce::dontSendNotification);
    mirroredPresetIndex = -100;
    presetBox.setTextWhenNothingSelected ((id >= userIdBase ? "USER / " : "EXTERNAL / ") + processor.getPresetName());

    userPresetSelected = id >= userIdBase;
    userPresetGeneration = processor.presetGeneration.load();

    statusText = "Preset loaded: " + processor.getPresetName();
    return true;
}

void OmbrikEditor::launchPresetChooser (bool save)
{
    const auto folder = presetFolder();
    juce::File initial = folder;

    if (save)
    {
        folder.createDirectory();
        const auto name = processor.getPresetName();
        initial = folder.getChildFile (name.isNotEmpty() ? name + ".obrk" : juce::String ("VORTALUNE Preset.obrk"));
    }

    // Loading also offers files copied from systems that write the extension in
    // capitals; saving always writes it in lower case, so only those are offered.
    presetChooser = std::make_unique<juce::FileChooser> (save ? "Save VORTALUNE preset" : "Load VORTALUNE preset",
                                                         initial, save ? "*.obrk" : "*.obrk;*.OBRK", true, false, nullptr);

    const int chooserFlags = save ? (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                              | juce::FileBrowserComponent::warnAboutOverwriting)
                           : (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);

    juce::Component::SafePointer<OmbrikEditor> safeThis (this);
    presetChooser->launchAsync (chooserFlags, [safeThis, save] (const juce::FileChooser& chooser)
    {
        if (safeThis != nullptr)
            safeThis->presetChooserFinished (chooser.getResult(), save);
    });
}

void OmbrikEditor::presetChooserFinished (const juce::File& result, bool save)
{
    if (result == juce::File())
        return;

    if (! save)
    {
        loadPresetFile (result);
        return;
    }

    const auto file = result.withFileExtension (".obrk");

    // The dialog confirmed the name typed; forcing the extension may name another
    // file that already exists, which is not replaced without asking.
    if (file != result && file.exists())
    {
        juce::Component::SafePointer<OmbrikEditor> safeThis (this);
        confirmPresetOverwrite (file, [safeThis, file] (bool replace)
        {
            if (safeThis != nullptr && replace)
                safeThis->writePresetFile (file);
        });
        return;
    }

    writePresetFile (file);
}

void OmbrikEditor::writePresetFile (const juce::File& file)
{
    const auto oldName = processor.getPresetName();
    processor.setPresetName (file.getFileNameWithoutExtension());

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    // A failed write leaves the old file as it was; an empty blob would be no preset.
    if (blob.isEmpty() || ! writeFileAtomically (file, blob.getData(), blob.getSize()))
    {
        processor.setPresetName (oldName);
        statusText = "Preset save failed.";
        return;
    }

    processor.presetIndex.exchange (-2);
    rememberPresetFolder (file.getParentDirectory());
    refreshPresetList();

    const int index = presetFiles.indexOf (file);
    presetBox.setSelectedId (index >= 0 ? userIdBase + index : 0, juce::dontSendNotification);
    mirroredPresetIndex = -100;
    userPresetSelected = index >= 0;
    userPresetGeneration = processor.presetGeneration.load();

    statusText = "Preset saved: " + processor.getPresetName();
}
