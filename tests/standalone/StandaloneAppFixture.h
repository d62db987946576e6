/*
 * Launches and shuts down an OmbrikStandaloneApp inside a test and finds what it put on the
 * desktop. SetUp clears the settings folder, so a test that needs stored settings writes them
 * through openSettings() before start(). window(), holder() and processor() look up the live
 * objects on each call and work only while the application's window exists.
 */
#pragma once

#include "OmbrikProcessor.h"
#include "standalone/OmbrikStandaloneApp.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include <gtest/gtest.h>

/** An application object started and shut down as the framework does it, with a
    settings file that the test prepares as an earlier run would have left it. */
struct StandaloneAppFixture : testing::Test
{
    static juce::File settingsFile()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                   .getChildFile ("VORTALUNE/VORTALUNE.settings");
    }

    /** The settings file, read or written apart from the application. */
    static std::unique_ptr<juce::PropertiesFile> openSettings()
    {
        /* Each call loads the file afresh, so open it again after stop() to see what the
           application wrote. */
        juce::PropertiesFile::Options options;
        options.applicationName = "VORTALUNE";
        options.filenameSuffix = ".settings";
        return std::make_unique<juce::PropertiesFile> (settingsFile(), options);
    }

    void SetUp() override
    {
        /* This deletes the whole folder under the current HOME; the test program points HOME at a
           temporary folder before any test runs. */
        settingsFile().getParentDirectory().deleteRecursively();
    }

    void TearDown() override
    {
        /* A failed ASSERT leaves the test body early with the application still running; the flag
           also prevents a second shutdown after an explicit stop(). */
        if (running)
            stop();
    }

    void start()
    {
        app = std::make_unique<OmbrikStandaloneApp>();
        app->initialise ({});
        running = true;
    }

    void stop()
    {
        app->shutdown();
        running = false;
    }

    template <typename ComponentType>
    static int countOnDesktop()
    {
        auto& desktop = juce::Desktop::getInstance();
        int count = 0;

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (dynamic_cast<ComponentType*> (desktop.getComponent (i)) != nullptr)
                ++count;

        return count;
    }

    static juce::StandaloneFilterWindow& window()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* w = dynamic_cast<juce::StandaloneFilterWindow*> (desktop.getComponent (i)))
                return *w;

        throw std::runtime_error ("no standalone window on the desktop");
    }

    static juce::StandalonePluginHolder& holder() { return *window().getPluginHolder(); }

    static OmbrikProcessor& processor()
    {
        /* Don't keep the returned reference across a reset to the default state, which makes a new
           processor. */
        auto* p = dynamic_cast<OmbrikProcessor*> (holder().processor.get());

        if (p == nullptr)
            throw std::runtime_error ("the holder has no OmbrikProcessor");

        return *p;
    }

    std::unique_ptr<OmbrikStandaloneApp> app;
    bool running = false;
};
