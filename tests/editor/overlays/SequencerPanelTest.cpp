// The sequencer plate as a user and the audio thread drive it: its controls and
// where they sit, the transport actions, the step display that follows the
// processor's status, the value texts and tags, and its paint.

#include "editor/overlays/SequencerPanel.h"
#include "editor/look/OmbrikLook.h"
#include "editor/WidgetTestSupport.h"
#include "helpers/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

// Drives the sequencer overlay from two sides: as a user, through clicks and knob values, and as
// the audio thread, by storing a step and a running flag in the processor. The panel learns of
// stored status only when timerCallback runs, so tests set the status, tick, then look at keys,
// lamp or tags. Parameter changes reach the controls without a tick. A fake millisecond clock
// decides how long value tags stay up. Painting is checked by reading pixels, either from the
// panel's own paint or from a render that includes its controls.
struct SequencerPanelTestAccess
{
    static bool timerRunning (SequencerPanel& panel) { return panel.isTimerRunning(); }
};

namespace
{
using WidgetTest::click;

// The button and caption texts are Cyrillic, and a JUCE string built from a plain char pointer
// expects ASCII, so the encoding has to be stated.
juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

// The processor is declared before the panel that refers to it, so it is also destroyed after it.
struct SequencerPanelTest : ::testing::Test
{
    OmbrikProcessor processor;
    SequencerPanel panel { processor };
    uint32_t now = 50000;

    SequencerPanelTest()
    {
        // The size that all positions in these tests are measured against.
        panel.setBounds (0, 0, 1170, 615);
        panel.millisecondClock = [this] { return now; };
    }

    // Treats a missing ID and a component of the wrong type alike: both throw, because a reference
    // cannot be empty.
    template <typename ComponentType = juce::Component>
    ComponentType& child (const juce::String& id)
    {
        auto* found = dynamic_cast<ComponentType*> (panel.findChildWithID (id));
        if (found == nullptr)
            throw std::runtime_error (("no child " + id).toStdString());
        return *found;
    }

    juce::Slider& knob (const juce::String& id) { return child<juce::Slider> (id); }
    juce::Button& button (const juce::String& id) { return child<juce::Button> (id); }
    // Steps count from 1 here but from 0 in stepParameterId, so key (3) asks for index 2 and finds
    // "seq_gate_03". A key carries its gate parameter's name as its component ID.
    SequencerPanel::StepKey& key (int step) { return child<SequencerPanel::StepKey> (stepParameterId (step - 1, "gate")); }

    // Parameters store a value from 0 to 1; this turns it back into the units the tests use, such
    // as BPM or semitones.
    float value (const juce::String& id)
    {
        auto* p = processor.parameters.getParameter (id);
        return p->convertFrom0to1 (p->getValue());
    }

    void set (const juce::String& id, float v) { setInUnits (processor, id, v); }

    // Plays the part of the audio thread. The step counts from 0, with -1 for none, and the panel
    // shows nothing new until it is ticked.
    void status (int step, bool running)
    {
        processor.sequencerStep.store (step);
        processor.sequencerRunning.store (running);
    }

    /** The panel's own drawing (plate, grooves, captions, icons, lamp), without its controls. */
    juce::Image panelPaint()
    {
        // Starts out fully transparent, so alpha tells painted places from untouched ones. Calling
        // paint directly leaves the child components out.
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g (image);
        panel.paint (g);
        return image;
    }
};

//==============================================================================
TEST_F (SequencerPanelTest, ControlsCarryTheirIdsAndSitWhereThePlateShowsThem)
{
    struct Case { const char* id; juce::Rectangle<int> bounds; };
    // Corners and a few columns stand for the whole grid. Columns are 129 pixels apart (80 + 7 *
    // 129 = 983) and the second row lies 186 lower (211 + 186 = 397).
    const Case cases[] = {
        { "seq_run",       { 430, 71, 99, 42 } },  { "seq_stop",      { 535, 71, 99, 42 } },
        { "seq_sync",      { 642, 71, 104, 42 } }, { "seq_reset",     { 752, 71, 104, 42 } },
        { "seq_close",     { 1010, 66, 116, 36 } },
        { "seq_tempo",     { 74, 55, 85, 81 } },   { "seq_length",    { 190, 55, 85, 81 } },
        { "seq_gate_time", { 306, 55, 85, 81 } },  { "seq_order",     { 867, 63, 91, 72 } },
        { "seq_gate_01",   { 80, 211, 112, 55 } }, { "seq_gate_08",   { 983, 211, 112, 55 } },
        { "seq_gate_09",   { 80, 397, 112, 55 } }, { "seq_gate_16",   { 983, 397, 112, 55 } },
        { "seq_pitch_01",  { 99, 276, 73, 72 } },  { "seq_pitch_05",  { 615, 276, 73, 72 } },
        { "seq_pitch_09",  { 99, 462, 73, 72 } },  { "seq_pitch_16",  { 1002, 462, 73, 72 } },
    };

    EXPECT_EQ (panel.getComponentID(), "sequencer_overlay");
    EXPECT_FALSE (panel.isVisible());

    for (const auto& c : cases)
    {
        auto* component = panel.findChildWithID (c.id);
        ASSERT_NE (component, nullptr) << c.id;
        EXPECT_EQ (component->getBounds(), c.bounds) << c.id;
        // A component's own flag, which does not depend on its parent; that is why it holds while
        // the panel itself is hidden.
        EXPECT_TRUE (component->isVisible()) << c.id;
    }

    EXPECT_EQ (button ("seq_run").getButtonText(), utf8 ("ПУСК"));
    EXPECT_EQ (button ("seq_stop").getButtonText(), utf8 ("СТОП"));
    EXPECT_EQ (button ("seq_sync").getButtonText(), utf8 ("СИНХР."));
    EXPECT_EQ (button ("seq_reset").getButtonText(), utf8 ("СБРОС"));
    EXPECT_EQ (button ("seq_close").getButtonText(), utf8 ("ЗАКРЫТЬ"));

    // Every knob has its hidden tag; the keys have no text of their own.
    int tags = 0;
    for (auto* c : panel.getChildren())
        if (c->getComponentID().startsWith ("value_seq_"))
        {
            ++tags;
            EXPECT_FALSE (c->isVisible());
            // Cutting "value_" off a tag's ID must leave the ID of an existing knob:
            // "value_seq_tempo" belongs to "seq_tempo".
            EXPECT_NE (panel.findChildWithID (c->getComponentID().fromFirstOccurrenceOf ("value_", false, false)), nullptr);
        }
    // Sixteen pitch knobs plus tempo, length, gate time and order.
    EXPECT_EQ (tags, 20);

    for (int step = 1; step <= 16; ++step)
    {
        EXPECT_EQ (key (step).stepNumber, step);
        EXPECT_TRUE (key (step).getButtonText().isEmpty());
        // Compares addresses: the key must refer to the very slider on the plate, not to another
        // one with an equal value.
        EXPECT_EQ (&key (step).pitchKnob, &knob (stepParameterId (step - 1, "pitch")));
    }
}

TEST_F (SequencerPanelTest, KnobsTurnOverTheCommonArcWithTheParameterRanges)
{
    struct Case { const char* id; double minimum, maximum, interval; };
    // An interval of 0 marks a continuous knob, whose step size is not checked below.
    const Case cases[] = { { "seq_tempo", 30, 300, 0 }, { "seq_length", 1, 16, 1 }, { "seq_gate_time", 5, 100, 0 },
                           { "seq_order", 0, 3, 1 }, { "seq_pitch_01", -24, 24, 1 }, { "seq_pitch_16", -24, 24, 1 } };

    for (const auto& c : cases)
    {
        auto& k = knob (c.id);
        EXPECT_EQ (k.getSliderStyle(), juce::Slider::RotaryVerticalDrag) << c.id;
        EXPECT_EQ (k.getTextBoxPosition(), juce::Slider::NoTextBox) << c.id;
        // The arc runs from 1.25 pi to 2.75 pi, three quarters of a turn, in JUCE's clockwise
        // angles from twelve o'clock.
        EXPECT_NEAR (k.getRotaryParameters().startAngleRadians, 3.926991, 1e-5) << c.id;
        EXPECT_NEAR (k.getRotaryParameters().endAngleRadians, 8.63938, 1e-5) << c.id;
        EXPECT_TRUE (k.getRotaryParameters().stopAtEnd) << c.id;
        EXPECT_EQ (k.getMinimum(), c.minimum) << c.id;
        EXPECT_EQ (k.getMaximum(), c.maximum) << c.id;
        if (c.interval > 0)
        {
            EXPECT_EQ (k.getInterval(), c.interval) << c.id;
        }
    }
}

//==============================================================================
TEST_F (SequencerPanelTest, ResetWhileRunningStopsAndClearsEveryStepButLeavesTheClockSettings)
{
    // Everything gets a value that a reset could be seen to change, so the checks can tell what
    // was cleared from what was kept.
    set ("seq_run", 1);
    set ("seq_sync", 0);
    set ("seq_tempo", 147);
    set ("seq_gate_time", 35);
    set ("seq_order", 3);
    set ("seq_length", 13);
    for (int step = 0; step < 16; ++step)
    {
        // Pitches run from -8 to 7 and the gates alternate, so nearly every step differs from its
        // reset state in at least one of the two.
        set (stepParameterId (step, "pitch"), (float) (step - 8));
        set (stepParameterId (step, "gate"), (float) (step % 2));
    }
    status (4, true);

    // Attached after the setup, so it counts only what the reset click does to the length.
    WidgetTest::GestureRecorder lengthGestures (*processor.parameters.getParameter ("seq_length"));
    click (button ("seq_reset"));

    EXPECT_EQ (value ("seq_run"), 0.0f);
    for (int step = 0; step < 16; ++step)
    {
        EXPECT_EQ (value (stepParameterId (step, "pitch")), 0.0f) << step;
        EXPECT_EQ (value (stepParameterId (step, "gate")), 1.0f) << step;
        // The controls must have followed by the time the click returns; no tick comes in between.
        EXPECT_TRUE (key (step + 1).getToggleState()) << step;
        EXPECT_EQ (key (step + 1).pitchKnob.getValue(), 0.0) << step;
    }
    // The length goes back to 8 in a single gesture, which a host sees as one edit.
    EXPECT_EQ (value ("seq_length"), 8.0f);
    EXPECT_EQ (lengthGestures.begins, 1);
    EXPECT_EQ (lengthGestures.ends, 1);

    EXPECT_EQ (value ("seq_sync"), 0.0f);
    // The tolerance covers the trip through the 0 to 1 range and back.
    EXPECT_NEAR (value ("seq_tempo"), 147.0f, 0.01f);
    EXPECT_NEAR (value ("seq_gate_time"), 35.0f, 0.01f);
    EXPECT_EQ (value ("seq_order"), 3.0f);
}

TEST_F (SequencerPanelTest, StopTurnsRunOffInOneGestureAndTouchesNothingElse)
{
    set ("seq_run", 1);
    set ("seq_length", 5);
    set ("seq_pitch_03", 7);
    // Attached after run was switched on, so only the stop click is counted.
    WidgetTest::GestureRecorder runGestures (*processor.parameters.getParameter ("seq_run"));

    click (button ("seq_stop"));

    EXPECT_EQ (value ("seq_run"), 0.0f);
    EXPECT_FALSE (button ("seq_run").getToggleState());
    // One begin matched by one end: an unbalanced pair would leave a host believing that the
    // control is still being held.
    EXPECT_EQ (runGestures.begins, 1);
    EXPECT_EQ (runGestures.ends, 1);
    EXPECT_EQ (value ("seq_length"), 5.0f);
    EXPECT_EQ (value ("seq_pitch_03"), 7.0f);
}

TEST_F (SequencerPanelTest, CloseDoesNothingUntilTheEditorSetsItsCallback)
{
    panel.setVisible (true);
    // No callback is set yet. The click must get by without one and must not hide the panel, since
    // closing is left to whoever sets onClose.
    click (button ("seq_close"));
    EXPECT_TRUE (panel.isVisible());

    int closes = 0;
    panel.onClose = [&] { ++closes; };
    click (button ("seq_close"));
    EXPECT_EQ (closes, 1);
}

TEST_F (SequencerPanelTest, ToggleKeysAndButtonsFollowTheirParametersBothWays)
{
    // Gates start switched on, so the first click turns this one off.
    click (key (3));
    EXPECT_EQ (value ("seq_gate_03"), 0.0f);
    click (button ("seq_run"));
    EXPECT_EQ (value ("seq_run"), 1.0f);

    // The other direction: the parameter moves first and the control has to follow.
    set ("seq_gate_03", 1);
    set ("seq_sync", 0);
    EXPECT_TRUE (key (3).getToggleState());
    EXPECT_FALSE (button ("seq_sync").getToggleState());
}

//==============================================================================
TEST_F (SequencerPanelTest, TempoKnobIsDisabledOnlyWhileSyncedToAHostTempo)
{
    struct Case { bool sync, hostTempo, enabled; };
    // The knob is off only when both flags are set. The last three cases go back and forth, so it
    // must also come back on, once by leaving sync and once by losing the host tempo.
    const Case cases[] = { { false, false, true }, { false, true, true }, { true, false, true },
                           { true, true, false }, { false, true, true }, { true, true, false }, { true, false, true } };

    for (const auto& c : cases)
    {
        set ("seq_sync", c.sync ? 1.0f : 0.0f);
        processor.hostTempoValid.store (c.hostTempo);
        panel.timerCallback();
        EXPECT_EQ (knob ("seq_tempo").isEnabled(), c.enabled) << c.sync << " " << c.hostTempo;
    }
}

TEST_F (SequencerPanelTest, OutlineAndLampFollowTheSoundingStep)
{
    struct Case { int step; bool running; int outlined; };   // outlined: 0-based key, -1 none
    // The two conditions are separate. Running without a step lights the lamp but outlines no key,
    // and a step left over after stopping outlines nothing either.
    const Case cases[] = { { 0, true, 0 }, { 5, true, 5 }, { 15, true, 15 }, { -1, true, -1 },
                           { 7, false, -1 }, { 8, true, 8 }, { -1, false, -1 } };

    for (const auto& c : cases)
    {
        status (c.step, c.running);
        panel.timerCallback();

        // All sixteen keys are checked each time, so an outline left behind from the case before
        // would fail.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (key (i + 1).isCurrentStep, i == c.outlined) << "step " << c.step << " key " << i;

        // The lens of the run lamp (away from its highlight): bright red only while running.
        const auto lens = panelPaint().getPixelAt (979, 94);
        EXPECT_EQ (lens.getRed() > 130, c.running) << "step " << c.step << " red " << (int) lens.getRed();
    }
}

TEST_F (SequencerPanelTest, CurrentStepKeyDrawsItsOutlineOnlyWhileItSounds)
{
    auto& third = key (3);
    const auto outlineAt = [&third]
    {
        // Samples the left edge at half height, where the outline runs: strong red, some green,
        // little blue.
        const auto edge = WidgetTest::render (third).getPixelAt (0, third.getHeight() / 2);
        return edge.getAlpha() > 200 && edge.getRed() > 220 && edge.getGreen() > 140 && edge.getBlue() < 120;
    };

    EXPECT_FALSE (outlineAt());
    // Step 2 counts from 0 and so means the third key.
    status (2, true);
    panel.timerCallback();
    EXPECT_TRUE (outlineAt());
    status (3, true);
    panel.timerCallback();
    EXPECT_FALSE (outlineAt());
}

TEST_F (SequencerPanelTest, ATickRepaintsOnlyWhenTheShownStepOrRunningFlagChanged)
{
    // JUCE ignores repaint requests for a hidden component, so the panel has to be showing for the
    // counts to mean anything.
    panel.setVisible (true);
    auto& repaints = WidgetTest::RepaintCounter::installOn (panel);

    panel.timerCallback();   // nothing runs yet: as shown at construction
    EXPECT_EQ (repaints.count, 0);

    status (3, true);
    panel.timerCallback();
    EXPECT_EQ (repaints.count, 2);   // the run lamp and the key that now sounds

    repaints.count = 0;
    status (4, true);
    panel.timerCallback();
    // One for the key that loses the outline and one for the key that gains it. The lamp stays out
    // of it because the running flag did not change.
    EXPECT_EQ (repaints.count, 2);   // the outline moves from one key to the next

    repaints.count = 0;
    for (int i = 0; i < 5; ++i)
        panel.timerCallback();
    // Ticks with an unchanged status cost no painting at all.
    EXPECT_EQ (repaints.count, 0);

    status (3, false);
    panel.timerCallback();
    // Only some repaint is required here; the exact number on stopping is left open.
    EXPECT_GT (repaints.count, 0);

    // Stopped, the step it rests on shows nothing: a new one repaints nothing.
    repaints.count = 0;
    status (-1, false);
    panel.timerCallback();
    EXPECT_EQ (repaints.count, 0);
}

TEST_F (SequencerPanelTest, TimerRunsOnlyWhileThePanelIsVisible)
{
    // The fixture leaves the panel hidden, so in most other tests the only ticks are the ones they
    // make themselves.
    EXPECT_FALSE (SequencerPanelTestAccess::timerRunning (panel));
    panel.setVisible (true);
    EXPECT_TRUE (SequencerPanelTestAccess::timerRunning (panel));
    panel.setVisible (false);
    EXPECT_FALSE (SequencerPanelTestAccess::timerRunning (panel));
    panel.setVisible (true);
    EXPECT_TRUE (SequencerPanelTestAccess::timerRunning (panel));
}

//==============================================================================
TEST_F (SequencerPanelTest, ValueTextsOfTheKnobs)
{
    struct Case { const char* id; double value; const char* text; };
    // Fractions are rounded: 87.6 reads 88, 5.4 reads 5, and order 1.4 picks the name at 1. Orders
    // outside 0 to 3 take the nearest end, so -1 gives the first name and 4 the last. Only a
    // positive pitch gets a sign added; zero stays bare.
    const Case cases[] = {
        { "seq_pitch_01", 12, "+12" }, { "seq_pitch_01", 0, "0" },   { "seq_pitch_16", -7, "-7" },
        { "seq_pitch_09", 24, "+24" }, { "seq_pitch_09", -24, "-24" },
        { "seq_tempo", 87.6, "88 BPM" }, { "seq_tempo", 120, "120 BPM" },
        { "seq_gate_time", 80, "80 %" }, { "seq_gate_time", 5.4, "5 %" },
        { "seq_order", 0, "ПРЯМО" }, { "seq_order", 1, "НАЗАД" }, { "seq_order", 2, "СЛУЧАЙНО" },
        { "seq_order", 3, "МАЯТНИК" }, { "seq_order", -1, "ПРЯМО" }, { "seq_order", 4, "МАЯТНИК" },
        { "seq_order", 1.4, "НАЗАД" },
        { "seq_length", 8, "8" }, { "seq_length", 16, "16" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (knob (c.id).getTextFromValue (c.value), utf8 (c.text)) << c.id << " " << c.value;

    // Every comparison with NaN is false, so limiting the range alone would not catch it. It has
    // to end up at the first name rather than at an arbitrary index.
    EXPECT_EQ (SequencerPanel::orderName (std::nan ("")), utf8 ("ПРЯМО"));
}

//==============================================================================
struct SequencerValueTagTest : SequencerPanelTest
{
    // Takes the knob's ID and adds the prefix that tags carry.
    ValueTag& tag (const juce::String& knobId) { return child<ValueTag> ("value_" + knobId); }

    // Hands the panel a press that started on the given component. No window is needed, and no
    // release follows.
    void touch (juce::Component& source)
    {
        panel.mouseDown (WidgetTest::mouseEventAt (source, { 1.0f, 1.0f }));
    }
};

TEST_F (SequencerValueTagTest, ATouchedKnobShowsItsTagFor1100MillisecondsBesideIt)
{
    auto& pitch = knob ("seq_pitch_05");
    set ("seq_pitch_05", 7);
    touch (pitch);

    struct Case { uint32_t after; bool shown; };
    // The limit itself is outside: the tag is still up at 1099 ms and gone at 1100.
    for (const auto c : { Case { 0, true }, Case { 600, true }, Case { 1099, true }, Case { 1100, false }, Case { 5000, false } })
    {
        // Counted from the touch at 50000 each time, so the delays do not add up.
        now = 50000 + c.after;
        panel.timerCallback();
        EXPECT_EQ (tag ("seq_pitch_05").isVisible(), c.shown) << c.after;
    }

    now = 60000;
    touch (pitch);
    panel.timerCallback();
    ASSERT_TRUE (tag ("seq_pitch_05").isVisible());
    // The tag shows the value set before the touch, in the knob's own text form with its sign.
    EXPECT_EQ (tag ("seq_pitch_05").getText(), "+7");

    // Right of the knob, less 3, and centred on it: (615 + 73 - 3, 276 + 36 - 22 / 2).
    const auto bounds = tag ("seq_pitch_05").getBounds();
    EXPECT_EQ (bounds.getPosition(), juce::Point<int> (685, 301));
    EXPECT_EQ (bounds.getHeight(), 22);

    // Only the touched knob's tag shows; a press on the plate itself shows none.
    for (auto* c : panel.getChildren())
    {
        if (c->getComponentID().startsWith ("value_") && c->getComponentID() != "value_seq_pitch_05")
        {
            EXPECT_FALSE (c->isVisible()) << c->getComponentID();
        }
    }

    // Twenty seconds after the last touch that tag has run out, so any tag seen now could only
    // come from the press on the plate.
    now = 80000;
    touch (panel);
    panel.timerCallback();
    for (auto* c : panel.getChildren())
    {
        if (c->getComponentID().startsWith ("value_"))
        {
            EXPECT_FALSE (c->isVisible()) << c->getComponentID();
        }
    }
}

TEST_F (SequencerValueTagTest, TheHoldSurvivesTheMillisecondCounterWrapping)
{
    // The counter wraps between touch and tick. Unsigned subtraction still gives the time passed:
    // 0x100 - 0xffffff00 = 0x200, or 512 ms.
    now = 0xffffff00u;
    touch (knob ("seq_tempo"));
    now = 0x00000100u;   // 512 ms later
    panel.timerCallback();
    EXPECT_TRUE (tag ("seq_tempo").isVisible());
    // The tempo was not set here, so this is its default.
    EXPECT_EQ (tag ("seq_tempo").getText(), "120 BPM");
    now = 0x00000400u;   // 1280 ms later
    panel.timerCallback();
    EXPECT_FALSE (tag ("seq_tempo").isVisible());
}

TEST_F (SequencerValueTagTest, TagsNearTheRightAndBottomEdgesArePulledInside)
{
    // The knobs stay where they are. The tag of step 16 would start at 1002 + 73 - 3 = 1072, past
    // the right edge, and end at 462 + 36 + 11 = 509, past the bottom one.
    panel.setSize (1050, 500);   // a plate smaller than its knobs reach: the tags must stay on it
    touch (knob ("seq_pitch_16"));
    // A second touch within the hold time does not take the first tag away; both are up after one
    // tick.
    touch (knob ("seq_tempo"));
    panel.timerCallback();

    const auto right = tag ("seq_pitch_16").getBounds();
    // A tag that is pulled in keeps 8 pixels from the right edge and 4 from the bottom.
    EXPECT_EQ (right.getRight(), 1050 - 8);
    EXPECT_EQ (right.getBottom(), 500 - 4);

    const auto left = tag ("seq_tempo").getBounds();   // well inside: where it belongs
    EXPECT_EQ (left.getX(), 74 + 85 - 3);
    // Whole-number halves: 81 / 2 is 40, so a tag 22 high starts at 55 + 40 - 11 = 84.
    EXPECT_EQ (left.getY(), 55 + 81 / 2 - left.getHeight() / 2);
}

TEST_F (SequencerValueTagTest, HoveringOrHoldingAKnobShowsItsTag)
{
    panel.setVisible (true);
    WidgetTest::TestWindow window (panel);
    auto& tempo = knob ("seq_tempo");
    // A point on the plate with no knob under it, in screen coordinates as the pointer calls need.
    const auto away = panel.localPointToGlobal (juce::Point<int> (600, 600));

    // The pointer moves for real: the plate learns it from the mouse events.
    const auto overKnob = [] (juce::Component& c)
    {
        return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() == &c;
    };
    RealInput input;
    const auto centre = tempo.getScreenBounds().getCentre();
    input.moveTo (centre.x, centre.y);
    // The move arrives as an event, so messages must be handled until JUCE reports the knob under
    // the pointer. A tick before that would still see the old position.
    ASSERT_TRUE (pumpUntil ([&] { return overKnob (tempo); }));
    panel.timerCallback();
    // Nothing has been pressed yet, so hovering alone brings up the tag.
    EXPECT_TRUE (tag ("seq_tempo").isVisible());

    input.moveTo (away.x, away.y);
    ASSERT_TRUE (pumpUntil ([&] { return ! overKnob (tempo); }));
    panel.timerCallback();
    EXPECT_FALSE (tag ("seq_tempo").isVisible());

    // Held: pressed on the knob, the pointer then somewhere else, long after the press.
    window.pointer (tempo, tempo.getLocalBounds().getCentre().toFloat(), true);
    juce::Desktop::setMousePosition (away);
    // Far beyond the 1100 ms hold and with the pointer elsewhere, so only the held button can keep
    // the tag up.
    now += 10000;
    panel.timerCallback();
    EXPECT_TRUE (tag ("seq_tempo").isVisible());

    window.pointer (panel, { 600.0f, 600.0f }, false);
    // Lets any hold left from the press run out, so after the release nothing keeps the tag.
    now += 10000;
    panel.timerCallback();
    EXPECT_FALSE (tag ("seq_tempo").isVisible());

    panel.setVisible (false);
}

//==============================================================================
TEST_F (SequencerPanelTest, OrderIconsHighlightTheSelectedOrder)
{
    // Icon centres around the order knob's centre (912, 99), 40 px out at 1.25, 1.75, 2.25, 2.75 pi.
    const juce::Point<int> icons[4] = { { 884, 127 }, { 884, 70 }, { 940, 70 }, { 940, 127 } };

    // With sine to the right and cosine upwards, 1.25 pi gives 912 - 28 = 884 and 99 + 28 = 127,
    // the first point. The others follow clockwise, in the order of the parameter's values.
    for (int order = 0; order < 4; ++order)
    {
        set ("seq_order", (float) order);
        const auto image = panelPaint();

        for (int i = 0; i < 4; ++i)
        {
            const auto pixel = image.getPixelAt (icons[i].x, icons[i].y);
            if (i == order)
                EXPECT_GT (pixel.getBrightness(), 0.8f) << "order " << order << " icon " << i;
            else
                EXPECT_LT (pixel.getBrightness(), 0.72f) << "order " << order << " icon " << i;
        }
    }
}

TEST_F (SequencerPanelTest, PlateLandsOnItsPlacesAtEveryScale)
{
    // Full size comes round again after the smaller ones, so anything wrongly kept from another
    // scale would show.
    for (const float scale : { 1.0f, 0.7f, 0.5f, 1.0f })
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (1170 * scale), juce::roundToInt (615 * scale), true);
        {
            // The inner block ends the graphics context before any pixel is read.
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            panel.paint (g);
        }
        // Takes plate coordinates and scales them to the image: (600, 165.2) at 0.5 reads pixel
        // (300, 82).
        const auto at = [&] (float x, float y) { return image.getPixelAt ((int) (x * scale), (int) (y * scale)); };

        const auto groove = at (600, 165.2f);
        EXPECT_GT (groove.getAlpha(), 100) << scale;
        EXPECT_LT (groove.getBrightness(), 0.2f) << scale;

        const auto paper = at (440, 131);   // the START label, left of its letters
        EXPECT_EQ (paper.getAlpha(), 255) << scale;
        EXPECT_GT (paper.getBrightness(), 0.5f) << scale;

        // Looks for bright opaque ink in the caption's place only, so a caption drawn at the wrong
        // offset for the scale would be missed.
        const auto caption = WidgetTest::inkBounds (image, juce::Rectangle<int> (75, 140, 83, 17) * scale,
                                                    [] (juce::Colour c) { return c.getAlpha() > 200 && c.getBrightness() > 0.6f; });
        EXPECT_FALSE (caption.isEmpty()) << scale;   // ТЕМП
    }
}

TEST_F (SequencerPanelTest, TheWholePlateAsTheLookDrawsIt)
{
    OmbrikLook look;
    panel.setLookAndFeel (&look);
    set ("seq_order", 2);
    set ("seq_gate_04", 0);
    set ("seq_pitch_02", 12);
    status (5, true);
    // Brings the stored step into the keys; without it the picture would show no outline.
    panel.timerCallback();

    const auto image = WidgetTest::render (panel);
    saveScreenshot (image, "sequencer_overlay");
    // The look dies with this function while the panel lives on in the fixture, so it has to be
    // detached first.
    panel.setLookAndFeel (nullptr);

    // Every control leaves opaque ink inside its own place.
    const auto opaque = [] (juce::Colour c) { return c.getAlpha() == 255; };
    for (auto* c : panel.getChildren())
        if (c->isVisible())
        {
            const auto ink = WidgetTest::inkBounds (image, c->getBounds(), opaque);
            // More than an eighth of the control's area must span the ink, so a stray pixel does
            // not count as a drawn control. Hidden tags are skipped.
            EXPECT_GT (ink.getWidth() * ink.getHeight(), c->getWidth() * c->getHeight() / 8) << c->getComponentID();
        }

    // The sounding step's key wears the outline; its neighbour does not.
    const auto outline = [&image] (int keyIndex)
    {
        // Works the key's place out from its index counted from 0: index 5 is at 80 + 5 * 129 =
        // 725 in the upper row, index 9 at 209 in the lower one.
        const auto key = juce::Rectangle<int> (80 + (keyIndex % 8) * 129, keyIndex < 8 ? 211 : 397, 112, 55);
        const auto edge = image.getPixelAt (key.getX(), key.getCentreY());
        return edge.getRed() > 220 && edge.getGreen() > 140 && edge.getBlue() < 120;
    };
    EXPECT_TRUE (outline (5));
    EXPECT_FALSE (outline (4));
}

TEST_F (SequencerPanelTest, PlateArtIsDecodedOnceAndSharedByEveryPanel)
{
    // Bound as a reference on purpose: a copy would raise the reference count that the last check
    // expects to be 1.
    const auto& plate = SequencerPanel::plateImage();
    if (! plate.isValid())
        GTEST_SKIP() << "this build carries no plate art";

    // A plain pointer, used only for comparison, so it does not add to the count either.
    auto* pixels = plate.getPixelData();
    SequencerPanel second (processor);
    second.setBounds (0, 0, 1170, 615);
    // Both panels are painted before the checks, so a copy taken at first paint would be found
    // too.
    WidgetTest::render (panel);
    WidgetTest::render (second);

    EXPECT_EQ (&SequencerPanel::plateImage(), &plate);
    EXPECT_EQ (SequencerPanel::plateImage().getPixelData(), pixels);
    EXPECT_EQ (plate.getReferenceCount(), 1);   // held by the one function static, copied by no panel
}

} // namespace
