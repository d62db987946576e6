// Value tags: when they show (hover, hold, 1100 ms after a touch, also across the
// millisecond counter's wrap), what they say and where they sit.

#include "../EditorTestSupport.h"

namespace
{
    // Runs the editor on a hand-set clock: a test sets `now`, touches or hovers a control, then
    // calls `update()` and reads the tag. Time stands still between assignments, so a touch hold
    // runs out only when a test moves `now`.
    struct TagFixture : public ::testing::Test
    {
        TagFixture()
        {
            harness.ed().millisecondClock = [this] { return now; };
        }

        ValueTag& tagOf (const juce::String& controlId)
        {
            return harness.find<ValueTag> ("value_" + controlId);
        }

        void touch (const juce::String& controlId)
        {
            // The pointer is parked after the click so that hovering cannot keep the tag up; what
            // remains is the hold that the touch started.
            auto& control = harness.find (controlId);
            harness.click (harness.peerPoint (control, control.getLocalBounds().toFloat().getCentre()));
            harness.parkPointer();
        }

        void update() { EditorTestAccess::updateValueTags (harness.ed()); }

        // Declared before the harness, so it is initialised first and destroyed last: the clock
        // callback can read it for as long as the editor lives.
        uint32_t now = 5000;
        EditorHarness harness { 100, true };
    };
}

TEST_F (TagFixture, ATouchShowsTheTagFor1100Milliseconds)
{
    // 0xFFFFFC00 is 1024 below the wrap, so start + 1099 comes out as 75. Unsigned subtraction
    // still gives 1099 elapsed, while comparing against a deadline of 76 would already fail at the
    // touch itself.
    for (uint32_t start : { 5000u, 0xFFFFFC00u })   // the second touch straddles the counter's wrap
    {
        now = start;
        touch ("core_tune");
        auto& tag = tagOf ("core_tune");

        now = start + 1099u;
        update();
        EXPECT_TRUE (tag.isVisible()) << start;
        EXPECT_EQ (tag.getText(), "0.00 st");

        now = start + 1100u;
        update();
        EXPECT_FALSE (tag.isVisible()) << start;
    }
}

TEST_F (TagFixture, AnUntouchedControlStaysHidden)
{
    // A clock this close to zero catches a touch time that merely defaults to 0: it would look 10
    // ms old and show every tag.
    now = 10;
    update();
    for (auto& entry : EditorTestAccess::valueTags (harness.ed()))
        EXPECT_FALSE (entry.tag->isVisible()) << entry.control->getComponentID();
}

TEST_F (TagFixture, AHoveredControlShowsItsTag)
{
    auto& knob = harness.find ("chamber_mix");
    harness.moveTo (harness.peerPoint (knob, knob.getLocalBounds().toFloat().getCentre()));
    update();
    EXPECT_TRUE (tagOf ("chamber_mix").isVisible());

    harness.parkPointer();
    // The clock has not moved since the hover, so the tag must vanish at once: hovering leaves no
    // hold behind.
    update();
    EXPECT_FALSE (tagOf ("chamber_mix").isVisible());
}

TEST_F (TagFixture, AModulatedValueShowsBaseAndCv)
{
    auto& processor = harness.proc();
    processor.modulationValid.store (true);
    // Bit 63 marks WAVE as modulated; its value sits in the slot after the last parameter row,
    // where 0.5 reads as 50%.
    processor.modulatedMask.store ((1ull << Row::coreTune) | (1ull << 63));
    processor.modulatedValues[(size_t) Row::coreTune].store (5.0f);
    processor.modulatedValues[(size_t) numParameterRows].store (0.5f);

    touch ("core_tune");
    touch ("wave");
    update();
    EXPECT_EQ (tagOf ("core_tune").getText(), "B 0.00 st\nCV 5.00 st");
    EXPECT_EQ (tagOf ("wave").getText(), "B SINE\nCV S>T 50%");
    EXPECT_EQ (tagOf ("core_tune").getHeight(), 2 * 14 + 8);

    // Within the tolerance the value is shown once.
    processor.modulatedValues[(size_t) Row::coreTune].store (1.0e-7f);
    // No new touch is needed, because the hold from the first one is still running.
    update();
    EXPECT_EQ (tagOf ("core_tune").getText(), "0.00 st");
    EXPECT_EQ (tagOf ("core_tune").getHeight(), 14 + 8);
}

TEST_F (TagFixture, TempoTagsShowTheTempoInUse)
{
    auto& processor = harness.proc();
    setParameter (processor, "sync", 1.0f);
    setParameter (processor, "lfo_rate", 3.0f);
    // With sync on, the tag ignores the rate of 3 and derives it from the tempo: 120 BPM / 60 = 2
    // Hz, one cycle per beat.
    setParameter (processor, "division", 2.0f);
    processor.currentBpm.store (120.0f);

    touch ("lfo_rate");
    touch ("bpm");
    update();
    EXPECT_EQ (tagOf ("lfo_rate").getText(), "SYNC 2.00 Hz");
    EXPECT_EQ (harness.find<juce::Slider> ("lfo_rate").getTextFromValue (3.0), "SYNC ON");
    EXPECT_EQ (tagOf ("bpm").getText(), "120 BPM");

    processor.hostTempoValid.store (true);
    processor.currentBpm.store (123.5f);
    update();
    EXPECT_EQ (tagOf ("bpm").getText(), "HOST 123.5 BPM");
}

TEST_F (TagFixture, TagsStayInsideThePanel)
{
    touch ("output");
    touch ("core_drift");
    update();

    auto& output = tagOf ("output");
    EXPECT_EQ (output.getRight(), 1191);

    // Beside its dial, centred on it vertically.
    auto& drift = tagOf ("core_drift");
    const auto knob = harness.find ("core_drift").getBounds();
    // For example, a 66 by 80 knob gives (66 - 6) * 0.4 = 24, so its tag starts 30 pixels right of
    // the centre.
    const int radius = juce::roundToInt ((juce::jmin (knob.getWidth(), knob.getHeight()) - 6) * 0.4);
    EXPECT_NEAR (drift.getX(), knob.getCentreX() + radius + 6, 1);
    EXPECT_NEAR (drift.getBounds().getCentreY(), knob.getCentreY(), 1);
}

TEST_F (TagFixture, OverlaysHideEveryTagButTheMidiSetupDoesNot)
{
    const auto shown = [this]
    {
        touch ("structure_decay");
        update();
        return tagOf ("structure_decay").isVisible();
    };

    // Without this baseline, the hidden results below would prove nothing about the overlays.
    ASSERT_TRUE (shown());

    auto& editor = harness.ed();
    editor.showGuide (true);
    EXPECT_FALSE (shown());
    editor.showGuide (false);

    editor.showPatchList (true);
    EXPECT_FALSE (shown());
    editor.showPatchList (false);

    editor.showSequencer (true);
    EXPECT_FALSE (shown());
    editor.showSequencer (false);

    setParameter (harness.proc(), "route_1_source", (float) ModSource::lfo);
    setParameter (harness.proc(), "route_1_target", (float) ModTarget::pitch);
    editor.openCableEditor (0, { 300, 300 });
    EXPECT_FALSE (shown());
    editor.closeCableEditor();

    harness.find<juce::Button> ("midi_settings_open").triggerClick();
    // `triggerClick()` only posts the click, so the overlay opens once the message queue has been
    // drained.
    drainPostedMessages();
    ASSERT_TRUE (harness.find ("midi_setup_overlay").isVisible());
    EXPECT_TRUE (shown());
}
