#include "StandaloneAppFixture.h"
#include "helpers/ProcessorTestSupport.h"

namespace
{
    float coreTune (OmbrikProcessor& p) { return p.parameters.getRawParameterValue ("core_tune")->load(); }

    /** A processor state with CORE TUNE moved off its default, as the wrapper saves it. */
    juce::String changedFilterState()
    {
        OmbrikProcessor changed;
        setInUnits (changed, "core_tune", 7.0f);
        juce::MemoryBlock data;
        changed.getStateInformation (data);
        return data.toBase64Encoding();
    }
}

TEST_F (StandaloneAppFixture, StartsFromTheDefaultStateAndKeepsDeviceSettings)
{
    {
        auto settings = openSettings();
        settings->setValue ("filterState", changedFilterState());
        settings->setValue ("shouldMuteInput", false);
        ASSERT_TRUE (settings->save());
    }

    start();

    // The holder read the file (the mute choice) but not the stored state.
    EXPECT_FALSE ((bool) holder().getMuteInputValue().getValue());
    EXPECT_EQ (coreTune (processor()), 0.0f);
    EXPECT_TRUE ((bool) processor().reopenMidiInputs);
    EXPECT_EQ (window().getName(), "VORTALUNE");
    EXPECT_TRUE (window().isVisible());

    holder().savePluginState();   // what closing the window does before it quits
    stop();

    auto settings = openSettings();
    EXPECT_FALSE (settings->containsKey ("filterState"));
    EXPECT_FALSE (settings->getBoolValue ("shouldMuteInput", true));
    EXPECT_TRUE (settings->containsKey ("windowX"));
    EXPECT_TRUE (settings->containsKey ("windowY"));
}

TEST_F (StandaloneAppFixture, ReopenHookIsBackOneTickAfterResetToDefaultState)
{
    start();
    window().resetToDefaultState();
    ASSERT_FALSE ((bool) processor().reopenMidiInputs) << "the reset is expected to make a new processor";

    app->timerCallback();

    ASSERT_TRUE ((bool) processor().reopenMidiInputs);
    processor().reopenMidiInputs();   // over the real device list, which may be empty
}

TEST_F (StandaloneAppFixture, ShutdownWithTheSettingsDialogOpenLeavesNoDialog)
{
    start();
    holder().showAudioSettingsDialog();
    ASSERT_EQ (countOnDesktop<juce::DialogWindow>(), 1);

    stop();

    EXPECT_EQ (countOnDesktop<juce::DialogWindow>(), 0);
    EXPECT_EQ (countOnDesktop<juce::StandaloneFilterWindow>(), 0);
    // The modal manager's pending update for the deleted dialog runs here.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

TEST_F (StandaloneAppFixture, WithoutWindowTickAndReopenDoNothing)
{
    app = std::make_unique<OmbrikStandaloneApp>();

    app->timerCallback();
    app->reopenEnabledMidiInputs();

    EXPECT_EQ (countOnDesktop<juce::StandaloneFilterWindow>(), 0);
    EXPECT_FALSE (settingsFile().exists());
}
