#include "OmbrikStandaloneApp.h"

#include "DeviceManagerMidiInputs.h"
#include "OmbrikProcessor.h"

#include "BinaryData.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
    // The wrapper's key for the processor state it saves; the program always
    // starts from the default state instead.
    const char* const filterStateKey = "filterState";

    /** Deletes every dialog window still on the desktop. The wrapper's Audio/MIDI
        Settings dialog holds a device selector registered with the holder's
        device manager: deleted after the window, it would unregister from a
        device manager that is gone. A modal dialog may be deleted directly; the
        modal manager lets go of it. */
    void deleteOpenDialogs()
    {
        auto& desktop = juce::Desktop::getInstance();
        juce::Array<juce::Component::SafePointer<juce::DialogWindow>> dialogs;

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* dialog = dynamic_cast<juce::DialogWindow*> (desktop.getComponent (i)))
                dialogs.add (dialog);

        for (auto& dialog : dialogs)
            delete dialog.getComponent();
    }
}

OmbrikStandaloneApp::OmbrikStandaloneApp()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "VORTALUNE";
    options.filenameSuffix = ".settings";
    options.osxLibrarySubFolder = "Application Support";

   #if JUCE_LINUX || JUCE_BSD
    // The settings belong in a folder named after the program in the user's
    // application data folder (~/.config/VORTALUNE). JUCE takes a relative folder
    // name under ~, and an empty one as ~/.VORTALUNE, but an absolute one as it is.
    options.folderName = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                             .getChildFile ("VORTALUNE")
                             .getFullPathName();
   #else
    options.folderName = {};
   #endif

    appProperties.setStorageParameters (options);
}

OmbrikStandaloneApp::~OmbrikStandaloneApp() = default;

void OmbrikStandaloneApp::initialise (const juce::String&)
{
    auto* settings = appProperties.getUserSettings();

    if (settings != nullptr)
    {
        // The user settings fall back to the all-users settings, which on Linux
        // are this same file (an absolute folder name serves both): a key removed
        // here would still be read from there. The program keeps no all-users
        // settings.
        settings->setFallbackPropertySet (nullptr);

        // The holder reads the saved state while it is built, so it goes first.
        settings->removeValue (filterStateKey);
    }

    mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
        "VORTALUNE", juce::Colour (0xff5b6e62), settings, false,
        juce::String(), nullptr, juce::Array<juce::StandalonePluginHolder::PluginInOuts>(), false);

    installReopenHook (*mainWindow->getPluginHolder());
    setWindowIcon();
    mainWindow->setVisible (true);

    timerCallback();
    startTimer (1000);
}

void OmbrikStandaloneApp::shutdown()
{
    stopTimer();

    deleteOpenDialogs();
    mainWindow = nullptr;   // the wrapper saves the window position and audio setup here

    // Closing the window saved the processor state under the wrapper's key.
    if (auto* settings = appProperties.getUserSettings())
        settings->removeValue (filterStateKey);

    appProperties.saveIfNeeded();
}

void OmbrikStandaloneApp::timerCallback()
{
    if (mainWindow == nullptr)
        return;

    auto& holder = *mainWindow->getPluginHolder();

    // The options menu's reset replaces the processor with a new one that has
    // no hook of its own.
    installReopenHook (holder);

    DeviceManagerMidiInputs devices (holder.deviceManager);
    midiInputWatch.update (devices);
}

void OmbrikStandaloneApp::reopenEnabledMidiInputs()
{
    if (mainWindow == nullptr)
        return;

    DeviceManagerMidiInputs devices (mainWindow->getPluginHolder()->deviceManager);
    MidiInputWatch::reopenEnabled (devices);
}

void OmbrikStandaloneApp::installReopenHook (juce::StandalonePluginHolder& holder)
{
    if (auto* processor = dynamic_cast<OmbrikProcessor*> (holder.processor.get()))
        if (! processor->reopenMidiInputs)
            processor->reopenMidiInputs = [this] { reopenEnabledMidiInputs(); };
}

void OmbrikStandaloneApp::setWindowIcon()
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("StandaloneZelvarIcon64_png", size);

    if (data == nullptr)
        return;

    const auto icon = juce::ImageCache::getFromMemory (data, size);

    if (! icon.isValid())
        return;

    // The window draws it only in its own title bar; the peer hands it to the
    // window manager (_NET_WM_ICON on X11).
    mainWindow->setIcon (icon);

    if (auto* peer = mainWindow->getPeer())
        peer->setIcon (icon);
}

START_JUCE_APPLICATION (OmbrikStandaloneApp)
