#pragma once

#include "MidiInputWatch.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace juce
{
    class StandaloneFilterWindow;
    class StandalonePluginHolder;
}

/** The application object of the standalone program: JUCE's standalone window
    and plug-in holder, a settings file of the program's own, a fresh default state
    on every launch, the processor's hook that re-opens MIDI inputs, and a watch
    that re-opens MIDI inputs that are unplugged and plugged in again.

    Message thread only: the framework runs initialise, shutdown, the timer and
    the hook there. */
class OmbrikStandaloneApp : public juce::JUCEApplication,
                            public juce::Timer
{
public:
    OmbrikStandaloneApp();
    ~OmbrikStandaloneApp() override;

    const juce::String getApplicationName() override       { return "VORTALUNE"; }
    const juce::String getApplicationVersion() override    { return "0.5.0-beta.3"; }
    bool moreThanOneInstanceAllowed() override             { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;

    void anotherInstanceStarted (const juce::String&) override {}

    /** Quits at once, without asking. */
    void systemRequestedQuit() override                    { quit(); }

    /** Once a second (and once at start-up): puts the re-open hook back into a
        processor that lacks it and follows MIDI inputs that come and go. Nothing
        without a window. */
    void timerCallback() override;

    /** Closes and opens again every enabled MIDI input (the processor's
        reopenMidiInputs hook). Nothing without a window. */
    void reopenEnabledMidiInputs();

private:
    void installReopenHook (juce::StandalonePluginHolder& holder);
    void setWindowIcon();

    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    MidiInputWatch midiInputWatch;
};
