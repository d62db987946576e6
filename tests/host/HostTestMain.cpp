#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

// The hosted plug-in needs the framework's message manager, as in any host.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI framework;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
