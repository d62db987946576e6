// The panel's tick, driven one tick at a time around a real processor.

#include "../EditorTestSupport.h"

#include "ArchiveLibrary.h"
#include "editor/look/Palette.h"

namespace
{
    // The harness gives each test a new editor and processor. A test writes processor state, calls
    // tick and reads the panel, so nothing it checks depends on real time passing.
    struct TimerFixture : public ::testing::Test
    {
        EditorHarness harness { 100 };
        OmbrikEditor& editor() { return harness.ed(); }
        OmbrikProcessor& processor() { return harness.proc(); }
    };
}

TEST_F (TimerFixture, ThePresetBoxMirrorsThePresetIndex)
{
    auto& box = EditorTestAccess::presetBox (editor());
    // The box id is the index plus 2: index -1 selects id 1 and index 3 selects id 5. Index -2
    // gives 0, which in a JUCE combo box means that nothing is selected. It is repeated at the end
    // to show that an existing selection is cleared again.
    const std::pair<int, int> cases[] = { { -2, 0 }, { -1, 1 }, { 0, 2 }, { 3, 5 }, { 6, 8 }, { -2, 0 } };

    for (auto& [index, id] : cases)
    {
        processor().presetIndex.store (index);
        harness.tick();
        EXPECT_EQ (box.getSelectedId(), id) << index;
    }
}

TEST_F (TimerFixture, ATypeSwitchSwingsOver28TicksAndSnapsOnThe29th)
{
    auto& selector = harness.find<juce::Slider> ("core_type");
    ASSERT_EQ ((double) selector.getProperties()["visualPosition"], 0.0);

    setParameter (processor(), "core_type", 1.0f);
    // The slider's value jumps to 1 at once. Only visualPosition, the property that carries the
    // drawn position, lags behind and is moved by the ticks.
    ASSERT_EQ (selector.getValue(), 1.0);

    int ticks = 0;
    double position = 0.0;
    // Comparing with exactly 1.0 works because the last step snaps to that value instead of
    // creeping towards it. The limit of 100 ends the loop if the swing never arrives, and the
    // count check below then fails.
    while (position != 1.0 && ticks < 100)
    {
        harness.tick();
        ++ticks;
        position = selector.getProperties()["visualPosition"];
        // Ticks 1 to 28 must all stay short of the end. Tick 29 is left out here because it is the
        // one that lands on 1.0 and ends the loop.
        if (ticks <= 28)
        {
            EXPECT_LT (position, 1.0) << ticks;
        }
    }
    EXPECT_EQ (ticks, 29);
}

TEST_F (TimerFixture, TypeDependentControlsFollowCoreAndDetector)
{
    const auto enabled = [this] (const char* id) { return harness.find (id).isEnabled(); };

    // With core type 0 and detector type 0, none of these controls has anything to act on, so the
    // first tick must leave them all disabled.
    harness.tick();
    for (auto* id : { "corium_heat", "corium_coupling", "evolution_rate", "fracture_stress", "fracture_brittle",
                      "evolution_hold", "reset_material" })
        EXPECT_FALSE (enabled (id)) << id;

    // Core type 1 alone enables the heat, coupling, rate, hold and reset controls. The two
    // fracture controls depend on the detector and stay off.
    setParameter (processor(), "core_type", 1.0f);
    harness.tick();
    for (auto* id : { "corium_heat", "corium_coupling", "evolution_rate", "evolution_hold", "reset_material" })
        EXPECT_TRUE (enabled (id)) << id;
    for (auto* id : { "fracture_stress", "fracture_brittle" })
        EXPECT_FALSE (enabled (id)) << id;

    // The core goes back to 0 so that the detector is tested by itself. Heat, rate and hold are
    // enabled by either type, whereas coupling needs core type 1 and has to go off again.
    setParameter (processor(), "core_type", 0.0f);
    setParameter (processor(), "detector_type", 1.0f);
    harness.tick();
    for (auto* id : { "corium_heat", "evolution_rate", "fracture_stress", "fracture_brittle", "evolution_hold" })
        EXPECT_TRUE (enabled (id)) << id;
    EXPECT_FALSE (enabled ("corium_coupling"));
    // The detector type also changes a caption: the same knob row reads DEBRIS while detector type
    // 1 is selected.
    EXPECT_EQ (EditorTestAccess::knobCaption (editor(), Row::detectorCluster).getText(), "DEBRIS");
}

TEST_F (TimerFixture, JacksShowWhichInputsTakeTheSelectedSource)
{
    // The selection is written straight into the editor, and the jacks take it up on the next
    // tick.
    EditorTestAccess::selectedSource (editor()) = ModSource::randomclock;
    harness.tick();

    EXPECT_FALSE (harness.find ("port_in_11").isEnabled());   // S/H TRIG refuses the random clock
    EXPECT_TRUE (harness.find ("port_in_5").isEnabled());     // EXCITE takes it
    EXPECT_FALSE (harness.find ("port_in_1").isEnabled());    // a continuous input does not
    // The selected output is amber while another output keeps its normal colour. The colour of
    // port_in_5 is that of an input able to take the selected source.
    EXPECT_EQ (harness.find ("port_out_8").findColour (juce::TextButton::buttonColourId), Palette::amber);
    EXPECT_EQ (harness.find ("port_out_5").findColour (juce::TextButton::buttonColourId), juce::Colour (0xFFB5AC83));
    EXPECT_EQ (harness.find ("port_in_5").findColour (juce::TextButton::buttonColourId), juce::Colour (0xFF788A73));

    // With source 0 there is nothing to match against, so the inputs refused above are enabled
    // again.
    EditorTestAccess::selectedSource (editor()) = 0;
    harness.tick();
    EXPECT_TRUE (harness.find ("port_in_11").isEnabled());
    EXPECT_TRUE (harness.find ("port_in_1").isEnabled());
}

TEST_F (TimerFixture, TheLfoLabelNamesItsMode)
{
    auto& label = EditorTestAccess::lfoModeLabel (editor());

    struct Case { float rate; bool sync, host; const char* text; };
    // A rate of 0 reads LFO OFF whether or not sync is on, and the host flag changes the text only
    // when sync is on.
    const Case cases[] = {
        { 0.0f, false, false, "LFO OFF" },        { 0.0f, true, false, "LFO OFF" },
        { 1.0f, false, true, "FREE RATE / Hz" },  { 1.0f, true, false, "SYNC / INTERNAL" },
        { 1.0f, true, true, "SYNC / HOST" },
    };

    for (auto& c : cases)
    {
        setParameter (processor(), "lfo_rate", c.rate);
        setParameter (processor(), "sync", c.sync ? 1.0f : 0.0f);
        processor().hostTempoValid.store (c.host);
        harness.tick();
        EXPECT_EQ (label.getText(), c.text);
        // The division follows sync alone, even at rate 0. The tempo knob also needs the host
        // tempo to be invalid: in the last case sync is on and the host is valid, so bpm is
        // disabled and division is not.
        EXPECT_EQ (harness.find ("division").isEnabled(), c.sync);
        EXPECT_EQ (harness.find ("bpm").isEnabled(), c.sync && ! c.host);
    }
}

TEST_F (TimerFixture, TheEventMeterTakesNewEventsAndIgnoresACounterGoingBack)
{
    processor().detectorEventCount.store (100);
    harness.tick();
    // A jump of 100 events puts the meter at 20. Each later tick multiplies it by 0.9 unless new
    // events lift it.
    EXPECT_FLOAT_EQ (EditorTestAccess::eventMeter (editor()), 20.0f);

    processor().detectorEventCount.store (50);   // reset
    harness.tick();
    // A count falling from 100 to 50 must not be taken as a negative or huge number of new events.
    // The meter just decays: 20 x 0.9 = 18.
    EXPECT_FLOAT_EQ (EditorTestAccess::eventMeter (editor()), 18.0f);

    processor().detectorEventCount.store (53);
    harness.tick();
    // Three more events are too few to lift a meter that already stands higher, so it decays
    // again: 18 x 0.9 = 16.2.
    EXPECT_FLOAT_EQ (EditorTestAccess::eventMeter (editor()), 16.2f);

    for (int i = 0; i < 30; ++i)
        harness.tick();
    // With the count at rest, 30 ticks leave 16.2 x 0.9^30, about 0.69. The tolerance allows for
    // rounding in the repeated multiplication.
    EXPECT_NEAR (EditorTestAccess::eventMeter (editor()), 16.2f * std::pow (0.9f, 30.0f), 1.0e-4f);
}

TEST_F (TimerFixture, ARetriggerLightsItsLampOnThreeTicks)
{
    auto& retrigger = harness.find ("archive_retrigger");
    harness.tick();
    EXPECT_FALSE ((bool) retrigger.getProperties()["lampOn"]);

    // The processor reports a retrigger by raising a counter, so the panel has to notice the
    // difference between ticks. The tick above shows the lamp dark while the counter rests.
    processor().archiveRetriggerCount.fetch_add (1);
    std::vector<bool> lamp;
    for (int i = 0; i < 5; ++i)
    {
        // The lamp is sampled after each tick. Five samples show both that it lights on the very
        // first tick and that it goes out after the third.
        harness.tick();
        lamp.push_back ((bool) retrigger.getProperties()["lampOn"]);
    }
    EXPECT_EQ (lamp, (std::vector<bool> { true, true, true, false, false }));
}

TEST_F (TimerFixture, ArchiveButtonsFollowThePlayer)
{
    auto& play = harness.find<juce::TextButton> ("archive_play");
    auto& stop = harness.find<juce::TextButton> ("archive_stop");
    auto& retrigger = harness.find<juce::TextButton> ("archive_retrigger");

    harness.tick();
    EXPECT_TRUE (play.isEnabled());
    // RETRIGGER is offered only while something plays, whereas PLAY is available from the stopped
    // state.
    EXPECT_FALSE (retrigger.isEnabled());
    EXPECT_EQ (play.getButtonText(), "PLAY");

    processor().archivePlaying.store (true);
    harness.tick();
    EXPECT_EQ (play.getButtonText(), "PLAYING");
    EXPECT_TRUE ((bool) play.getProperties()["lampOn"]);
    EXPECT_TRUE (retrigger.isEnabled());

    // Stopped with a clip length known, the lamp moves from PLAY to STOP.
    processor().archivePlaying.store (false);
    processor().archiveClipSeconds.store (12.0f);
    harness.tick();
    EXPECT_TRUE ((bool) stop.getProperties()["lampOn"]);
    EXPECT_FALSE ((bool) play.getProperties()["lampOn"]);

    // A recording that did not decode cannot be played.
    auto library = std::make_shared<ArchiveLibrary>();
    library->clips[0] = {};
    processor().archiveLibrary = library;
    // PLAY is switched on deliberately. With a playable recording this would enable RETRIGGER, so
    // finding all three buttons disabled shows that the empty clip overrules the parameter.
    setParameter (processor(), "archive_play", 1.0f);
    harness.tick();
    EXPECT_FALSE (play.isEnabled());
    EXPECT_FALSE (stop.isEnabled());
    EXPECT_FALSE (retrigger.isEnabled());
    EXPECT_FALSE (EditorTestAccess::archiveDisplay (editor()).shownValid);
}

TEST_F (TimerFixture, ThePlayHoldIsReleasedWhenTheButtonIsNoLongerHeld)
{
    // The flag is set, but the button is not held (its release went elsewhere).
    processor().playHold.store (true);
    harness.tick();
    EXPECT_FALSE (processor().playHold.load());
}

TEST_F (TimerFixture, PatchRowsEnableDepthOnlyForContinuousRoutes)
{
    const std::tuple<int, int, bool> cases[] = {
        { ModSource::lfo, ModTarget::pitch, true },
        { ModSource::trig, ModTarget::excite, false },       // an event route has no depth
        { ModSource::lfoclock, ModTarget::sh, false },
        { ModSource::lfo, ModTarget::excite, false },        // breaks the rule
        { ModSource::none, ModTarget::pitch, false },
    };

    // All cases reuse the same row, with route_3 shown in patch row 2 because rows count from
    // zero. The depth control is therefore also seen going from enabled to disabled.
    for (auto& [source, target, depthEnabled] : cases)
    {
        setParameter (processor(), "route_3_source", (float) source);
        setParameter (processor(), "route_3_target", (float) target);
        // The check waits until both ends are written, since between the two writes the route
        // holds a mixed pair, such as trig with the previous case's pitch. Draining the messages
        // lets pending parameter updates arrive before the tick.
        drainPostedMessages();
        harness.tick();
        auto& row = EditorTestAccess::patchRow (editor(), 2);
        EXPECT_EQ (row.depth.isEnabled(), depthEnabled) << source << " > " << target;
    }

    // The last case left the route without a source, yet the button must read ON: its text follows
    // the enabled parameter and not whether the route is usable.
    setParameter (processor(), "route_3_enabled", 1.0f);
    drainPostedMessages();
    harness.tick();
    EXPECT_EQ (EditorTestAccess::patchRow (editor(), 2).enabled.getButtonText(), "ON");
}

TEST_F (TimerFixture, TheMaterialLineIsWritten)
{
    // Heat and melt are fractions shown as percentages with one decimal, so 0.125 reads 12.5%.
    // Stress is not scaled and is cut to two decimals, 0.3333 to 0.33.
    processor().materialHeat.store (0.5f);
    processor().materialMelt.store (0.125f);
    processor().materialStress.store (0.3333f);
    processor().crackCount.store (4);
    processor().debrisCount.store (17);
    harness.tick();
    EXPECT_EQ (EditorTestAccess::materialLabel (editor()).getText(),
               "HEAT 50.0%  |  MELT 12.5%  |  STRESS 0.33  |  CRACKS 4  |  DEBRIS 17");
}

TEST_F (TimerFixture, TheVuLevelFollowsTheOutputSlowly)
{
    // An RMS of 1 is 0 dB, the top of the scale at 100. One tick covers 0.09 of the distance to
    // the target: 0 + 0.09 x 100 = 9.
    processor().outputRms.store (1.0f);
    harness.tick();
    EXPECT_NEAR (EditorTestAccess::vuLevel (editor()), 9.0f, 1.0e-4f);

    processor().outputRms.store (0.0f);
    // The level is planted so that the fall can be checked from a known start: 50 - 0.09 x 50 =
    // 45.5.
    EditorTestAccess::vuLevel (editor()) = 50.0f;
    harness.tick();
    EXPECT_NEAR (EditorTestAccess::vuLevel (editor()), 45.5f, 1.0e-4f);

    processor().outputRms.store (0.001f);   // -60 dB maps to 0
    // Starting from 0, the level stays there only if the target is 0 as well, so this checks the
    // bottom of the scale without the smoothing getting in the way.
    EditorTestAccess::vuLevel (editor()) = 0.0f;
    harness.tick();
    EXPECT_NEAR (EditorTestAccess::vuLevel (editor()), 0.0f, 1.0e-4f);
}
