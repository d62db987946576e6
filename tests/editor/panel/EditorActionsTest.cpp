// The panel's button actions, pressed through the window as a user would:
// archive PLAY, STOP and RETRIGGER, STOP ALL, HIDE CABLES, the size box and
// the overlay buttons with their exclusion.

#include "../EditorTestSupport.h"

namespace
{
    // Each test gets its own harness, so parameters, recorded commands and overlay state from one
    // test cannot carry into the next.
    struct ActionFixture : public ::testing::Test
    {
        // The centre is taken in the component's own coordinates and then turned into a window
        // point by peerPoint, because press, drag and release act on the window and not on the
        // component.
        juce::Point<float> centreOf (const juce::String& id)
        {
            auto& c = harness.find (id);
            return harness.peerPoint (c, c.getLocalBounds().toFloat().getCentre());
        }

        juce::Point<float> centreOf (juce::Component& c)
        {
            return harness.peerPoint (c, c.getLocalBounds().toFloat().getCentre());
        }

        EditorHarness harness { 100, true };
        // This reference is bound through harness, and members are initialised in the order they
        // are declared, so it has to stay below harness.
        OmbrikProcessor& processor = harness.proc();
    };
}

TEST_F (ActionFixture, ArchivePlayStartsOrRestarts)
{
    ParameterRecorder recorder (processor);

    // Stopped: a press starts the recording (on the press itself).
    harness.press (centreOf ("archive_play"));
    // The comparison comes before the release, so a button that acted only when let go would fail
    // here.
    EXPECT_EQ (recorder.changes(), juce::StringArray ("archive_play=1.000"));
    EXPECT_EQ (processor.archiveCommands.load(), 1);
    harness.release (centreOf ("archive_play"));

    // Playing: the press pulses RETRIGGER and leaves PLAY as it is.
    recorder.clear();
    // Bit 0 is still set from the first press. Without this store the check of that bit below
    // would pass even if the second press sent nothing.
    processor.archiveCommands.store (0);
    harness.click (centreOf ("archive_play"));
    // The whole list is compared, so it proves two things: RETRIGGER goes up and then down within
    // one click, and archive_play is not written at all. Each of the two writes is wrapped in its
    // own gesture, which gives the count of 2 below.
    EXPECT_EQ (recorder.changes(), juce::StringArray ({ "archive_retrigger=1.000", "archive_retrigger=0.000" }));
    EXPECT_GT (rawParameter (processor, "archive_play"), 0.5f);
    EXPECT_EQ (processor.archiveCommands.load() & 1, 1);
    EXPECT_EQ (recorder.gestures (ParameterRecorder::Event::gestureBegin), 2);
}

TEST_F (ActionFixture, ArchiveStopActsOnPressAndReleaseOnly)
{
    // PLAY is raised before the recorder exists, so this write does not show up in the recorded
    // changes.
    setParameter (processor, "archive_play", 1.0f);
    ParameterRecorder recorder (processor);

    const auto stop = centreOf ("archive_stop");
    harness.press (stop);
    // The order matters in this comparison: STOP goes up first and PLAY drops second, both on the
    // press. The command is checked as bit 1, value 2, apart from bit 0, which PLAY and RETRIGGER
    // set.
    EXPECT_EQ (recorder.changes(), juce::StringArray ({ "archive_stop=1.000", "archive_play=0.000" }));
    EXPECT_EQ (processor.archiveCommands.load() & 2, 2);

    // Moving over the held button changes nothing.
    harness.drag (stop + juce::Point<float> (3.0f, 1.0f));
    harness.drag (stop + juce::Point<float> (-4.0f, 0.0f));
    EXPECT_EQ (recorder.changes().size(), 2);

    harness.release (stop);
    // The release adds only the third entry, STOP returning to 0. PLAY stays at 0 and is not
    // written again.
    EXPECT_EQ (recorder.changes(), juce::StringArray ({ "archive_stop=1.000", "archive_play=0.000", "archive_stop=0.000" }));
}

TEST_F (ActionFixture, RetriggerFollowsTheButton)
{
    setParameter (processor, "archive_play", 1.0f);
    // RETRIGGER becomes available on the panel's tick, not at the moment the parameter changes.
    // The assertion ends the test early if it is still disabled, since the press below would then
    // have nothing to act on.
    harness.tick();
    ASSERT_TRUE (harness.find ("archive_retrigger").isEnabled());

    ParameterRecorder recorder (processor);
    const auto retrigger = centreOf ("archive_retrigger");
    harness.press (retrigger);
    EXPECT_EQ (rawParameter (processor, "archive_retrigger"), 1.0f);
    EXPECT_EQ (processor.archiveCommands.load() & 1, 1);
    harness.release (retrigger);
    EXPECT_EQ (rawParameter (processor, "archive_retrigger"), 0.0f);
    // Exactly two changes, one up and one down, show that holding the button does not repeat the
    // write. On failure the message lists what was recorded.
    EXPECT_EQ (recorder.changes().size(), 2) << recorder.changes().joinIntoString (", ");
}

TEST_F (ActionFixture, StopAllStopsEverythingAndSaysHowToResume)
{
    // The passes differ in MUTE alone. Mode, PLAY and the sequencer are raised again in each pass
    // because the previous click put them to 0, and a parameter already at 0 would give no change
    // to record.
    for (bool muted : { false, true })
    {
        setParameter (processor, "mode", 1.0f);
        setParameter (processor, "archive_play", 1.0f);
        setParameter (processor, "seq_run", 1.0f);
        setParameter (processor, "mute", muted ? 1.0f : 0.0f);
        // The request flag is lowered by hand so that finding it set below is the work of this
        // pass's click and not of the one before.
        processor.resetRequest.store (false);

        ParameterRecorder recorder (processor);
        harness.clickOn (EditorTestAccess::stopAllButton (harness.ed()));

        // MUTE is missing from the expected list on purpose: STOP ALL leaves it as the user set
        // it, which is why the status text has to mention it when it is on.
        EXPECT_EQ (recorder.changes(), juce::StringArray ({ "mode=0.000", "archive_play=0.000", "seq_run=0.000" }));
        EXPECT_TRUE (processor.resetRequest.load());
        EXPECT_EQ (EditorTestAccess::statusText (harness.ed()),
                   muted ? "Stopped / MIDI. Clear MUTE to resume." : "Stopped / MIDI. Select DRONE or play a note to resume.");
    }
}

TEST_F (ActionFixture, ResetMaterialAsksTheEngine)
{
    // With both types at 0 the reset button is disabled, as the timer tests show. Core type 1 and
    // one tick enable it, and only then can the click reach it.
    setParameter (processor, "core_type", 1.0f);
    harness.tick();
    harness.click (centreOf ("reset_material"));
    EXPECT_TRUE (processor.resetMaterialRequest.load());
    EXPECT_EQ (EditorTestAccess::statusText (harness.ed()), "Material history reset; base controls retained.");
}

TEST_F (ActionFixture, HideCablesTogglesTheViewOnly)
{
    auto& button = EditorTestAccess::hideCablesButton (harness.ed());
    // The recorder spans both clicks, and its event list has to stay empty, so not even a gesture
    // without a value change is allowed.
    ParameterRecorder recorder (processor);

    harness.clickOn (button);
    EXPECT_FALSE (EditorTestAccess::cablesShown (harness.ed()));
    EXPECT_EQ (button.getButtonText(), "SHOW CABLES");

    harness.clickOn (button);
    EXPECT_TRUE (EditorTestAccess::cablesShown (harness.ed()));
    EXPECT_EQ (button.getButtonText(), "HIDE CABLES");
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (ActionFixture, TheSizeBoxIsIgnoredUntilConstructionEnds)
{
    auto& box = EditorTestAccess::sizeBox (harness.ed());

    // The synchronous notification runs the box's handler before setSelectedId returns, so the
    // scale can be read at once. With the flag down, choosing id 1 leaves it at 100.
    EditorTestAccess::constructed (harness.ed()) = false;
    box.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (processor.uiScalePercent.load(), 100);
    EditorTestAccess::constructed (harness.ed()) = true;

    // A different id is used here because the box notifies only when its selection changes, and id
    // 1 is already selected. Id 4 gives 80 percent.
    box.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (processor.uiScalePercent.load(), 80);
}

TEST_F (ActionFixture, OpeningOneOverlayClosesTheOthers)
{
    auto& editor = harness.ed();
    const auto visible = [this] (const char* id) { return harness.find (id).isVisible(); };

    // The four flags are the overlays expected to be visible after the action has run.
    struct Step
    {
        std::function<void()> act;
        bool patch, guide, sequencer, midi;
    };

    // The rows form one sequence, and each starts from what the previous one left open, so
    // inserting or moving a row changes what later rows must expect. For example, opening the MIDI
    // setup closes the sequencer, the patch list then opens beside it, and patch_close leaves only
    // the MIDI setup. Clicks and direct editor calls are mixed so that both ways in keep the same
    // exclusion.
    const Step steps[] = {
        { [&] { harness.clickOn (harness.find ("patch_view")); }, true, false, false, false },
        { [&] { harness.clickOn (harness.find ("guide_open")); }, false, true, false, false },
        { [&] { harness.clickOn (harness.find ("sequencer_open")); }, false, false, true, false },
        { [&] { editor.showGuide (true); }, false, true, false, false },
        { [&] { harness.clickOn (harness.find ("guide_close")); }, false, false, false, false },
        { [&] { editor.showSequencer (true); }, false, false, true, false },
        { [&] { harness.clickOn (harness.find ("midi_settings_open")); }, false, false, false, true },
        { [&] { editor.showPatchList (true); }, true, false, false, true },   // the MIDI setup stays
        { [&] { harness.clickOn (harness.find ("patch_close")); }, false, false, false, true },
    };

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        steps[i].act();
        // The checks run after a tick, so they also catch a timer update that would bring back an
        // overlay or a stale button state. The overlay, the editor's own flag and the lit button
        // must agree.
        harness.tick();
        EXPECT_EQ (visible ("patch_overlay"), steps[i].patch) << "step " << i;
        EXPECT_EQ (visible ("guide_overlay"), steps[i].guide) << "step " << i;
        EXPECT_EQ (visible ("sequencer_overlay"), steps[i].sequencer) << "step " << i;
        EXPECT_EQ (visible ("midi_setup_overlay"), steps[i].midi) << "step " << i;
        EXPECT_EQ (EditorTestAccess::patchListShown (editor), steps[i].patch);
        EXPECT_EQ (EditorTestAccess::guideShown (editor), steps[i].guide);
        EXPECT_EQ (EditorTestAccess::sequencerShown (editor), steps[i].sequencer);
        EXPECT_EQ (harness.find<juce::Button> ("patch_view").getToggleState(), steps[i].patch);
        EXPECT_EQ (harness.find<juce::Button> ("sequencer_open").getToggleState(), steps[i].sequencer);
    }
}

TEST_F (ActionFixture, TheMidiButtonLeavesTheCableEditorOpen)
{
    // Slot 0 of the cable editor goes with the route_1 parameters, as the parameter names count
    // from one. The route is filled in before its editor is opened.
    setParameter (processor, "route_1_source", (float) ModSource::lfo);
    setParameter (processor, "route_1_target", (float) ModTarget::pitch);
    setParameter (processor, "route_1_enabled", 1.0f);
    harness.ed().openCableEditor (0, { 100, 200 });
    ASSERT_TRUE (harness.find ("cable_editor").isVisible());

    harness.clickOn (harness.find ("midi_settings_open"));
    EXPECT_TRUE (harness.find ("midi_setup_overlay").isVisible());
    EXPECT_TRUE (harness.find ("cable_editor").isVisible());
    EXPECT_EQ (EditorTestAccess::cableEditorSlot (harness.ed()), 0);

    // The sequencer, the guide and the patch list close it.
    harness.ed().showSequencer (true);
    EXPECT_FALSE (harness.find ("cable_editor").isVisible());
}

TEST_F (ActionFixture, PlayHoldHoldsWhilePressed)
{
    auto& button = EditorTestAccess::playHoldButton (harness.ed());
    const auto point = centreOf (button);

    harness.press (point);
    EXPECT_TRUE (processor.playHold.load());
    // The tick clears playHold when the button is not held, so this one proves that a real press
    // survives it. The timer tests cover the opposite case.
    harness.tick();
    EXPECT_TRUE (processor.playHold.load());
    harness.release (point);
    EXPECT_FALSE (processor.playHold.load());
}
