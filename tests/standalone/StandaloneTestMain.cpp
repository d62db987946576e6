// The standalone tests build JUCE's standalone window and plug-in holder as the
// program does, with JUCE's GUI initialised on the main thread (the message
// thread). They need an X server with a window manager, and they run with HOME in
// a fresh folder, so the settings file they read and write is never the user's.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

juce::JUCEApplicationBase* juce_CreateApplication();

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    char home[] = "/tmp/vortalune-standalone-XXXXXX";
    if (mkdtemp (home) == nullptr)
        return 1;

    setenv ("HOME", home, 1);
    unsetenv ("XDG_CONFIG_HOME");

    // An application object may only be made where the program's factory is set.
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        result = RUN_ALL_TESTS();
        juce::DeletedAtShutdown::deleteAll();
    }

    juce::File (home).deleteRecursively();
    return result;
}
