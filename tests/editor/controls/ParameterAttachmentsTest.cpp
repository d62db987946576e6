// The FILE knob's and DAMP (PRESS)'s attachments as a host sees them: values both
// ways, one gesture per drag or press, and nothing left open when the editor goes.

#include "editor/controls/EndlessFileKnob.h"
#include "editor/controls/FileEncoderAttachment.h"
#include "editor/controls/MomentaryButtonAttachment.h"
#include "editor/WidgetTestSupport.h"
#include "OmbrikProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using WidgetTest::GestureRecorder;
using WidgetTest::mouseEventAt;

// The value in the parameter's own units, 0 to 2 for the recording and 0 to 1 for damp, where
// getValue alone gives the normalised one.
float inUnits (juce::RangedAudioParameter& p) { return p.convertFrom0to1 (p.getValue()); }

/** The editor's arrangement: each attachment declared after its control, so it goes first. */
struct FileControls
{
    EndlessFileKnob knob;
    std::unique_ptr<FileEncoderAttachment> attachment;
};

// The controls sit on the heap so that a test can delete the attachment, and then the knob, at a
// moment of its choosing.
struct FileAttachmentTest : ::testing::Test
{
    OmbrikProcessor processor;
    juce::RangedAudioParameter& clip = *processor.parameters.getParameter ("archive_clip");
    std::unique_ptr<FileControls> controls = std::make_unique<FileControls>();
    // Refers into *controls, so it must not be used once controls has been reset.
    EndlessFileKnob& knob = controls->knob;

    // Kept out of the constructor so that a test can set the parameter before the attachment reads
    // it.
    void attach()
    {
        knob.setBounds (0, 0, 80, 80);
        controls->attachment = std::make_unique<FileEncoderAttachment> (clip, knob);
    }

    juce::Component& asComponent() { return knob; }
    void press (juce::Point<float> p) { asComponent().mouseDown (mouseEventAt (knob, p)); }
    void drag (juce::Point<float> p) { asComponent().mouseDrag (mouseEventAt (knob, p)); }
    void release() { asComponent().mouseUp (mouseEventAt (knob, {}, {})); }
    // Sends 0.1 per call; three calls close enough in time make one step.
    void smoothWheel (juce::int64 ms)
    {
        asComponent().mouseWheelMove (mouseEventAt (knob, {}, {}, juce::Time (ms)), WidgetTest::wheel (0.1f, true));
    }
};

TEST_F (FileAttachmentTest, TheKnobStartsAtTheParameterAndFollowsTheHost)
{
    clip.setValueNotifyingHost (clip.convertTo0to1 (1.0f));
    attach();
    EXPECT_EQ (knob.index(), 1);

    struct Case { float normalised; int index; };
    // The knob takes the nearest index: 0.26 is 0.52 in units and gives 1, while 0.2 is 0.4 and
    // gives 0. The values jump about so that each one changes the index.
    for (const auto c : { Case { 0.8f, 2 }, Case { 0.0f, 0 }, Case { 0.4f, 1 }, Case { 0.26f, 1 }, Case { 1.0f, 2 }, Case { 0.2f, 0 } })
    {
        clip.setValueNotifyingHost (c.normalised);   // 0.8 is 1.6 in the parameter's own units
        EXPECT_EQ (knob.index(), c.index) << c.normalised;
    }
}

TEST_F (FileAttachmentTest, AHostChangeClearsTheKnobsPartStepsAndWheelCount)
{
    attach();
    smoothWheel (1000);
    smoothWheel (1050);            // 0.2 of a step counted
    // The events are 50 ms apart, too close for a pause to clear the count. If the host's change
    // did not clear it, the event at 1100 would bring it to 0.3 and step to 2.
    clip.setValueNotifyingHost (clip.convertTo0to1 (1.0f));
    smoothWheel (1100);            // counts from zero again: 0.1
    EXPECT_EQ (knob.index(), 1);
    smoothWheel (1150);
    smoothWheel (1200);
    EXPECT_EQ (knob.index(), 2);
}

TEST_F (FileAttachmentTest, ADragIsOneGestureAndWheelOrKeyStepsAreCompleteOnes)
{
    attach();
    GestureRecorder host (clip);

    press ({ 40.0f, 40.0f });
    // Each drag event is 18 px further up, so the index goes to 1 and then 2, written as 0.5 and
    // 1.0.
    drag ({ 40.0f, 22.0f });
    drag ({ 40.0f, 4.0f });
    // Checked before the release: the gesture has to span both steps, not close after each.
    EXPECT_TRUE (host.gestureOpen());
    release();

    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    // Exactly one write per step. It is an ASSERT because the lines below index into the vector.
    ASSERT_EQ (host.values.size(), 2u);
    EXPECT_FLOAT_EQ (host.values[0], 0.5f);
    EXPECT_FLOAT_EQ (host.values[1], 1.0f);

    // A key has no release to wait for, so its step opens and closes a gesture by itself.
    asComponent().keyPressed (juce::KeyPress (juce::KeyPress::leftKey));
    EXPECT_EQ (host.begins, 2);
    EXPECT_EQ (host.ends, 2);
    EXPECT_FLOAT_EQ (inUnits (clip), 1.0f);
}

TEST_F (FileAttachmentTest, AChangeArrivingWhileTheKnobWritesIsIgnored)
{
    attach();

    // A host that answers the knob's write by choosing another recording at once.
    struct Contrarian : juce::AudioProcessorParameter::Listener
    {
        juce::RangedAudioParameter& p;
        explicit Contrarian (juce::RangedAudioParameter& parameter) : p (parameter) { p.addListener (this); }
        ~Contrarian() override { p.removeListener (this); }
        void parameterValueChanged (int, float v) override
        {
            // Answers 1 alone. Its own write of 2 calls this listener again, and the test on 1
            // ends the recursion there.
            if (juce::roundToInt (p.convertFrom0to1 (v)) == 1)
                p.setValueNotifyingHost (p.convertTo0to1 (2.0f));
        }
        void parameterGestureChanged (int, bool) override {}
    } host (clip);

    // The key writes 1, and the listener sets 2 before that write has returned. The attachment
    // hears of the 2 while it is still writing, so knob and parameter end up different.
    asComponent().keyPressed (juce::KeyPress (juce::KeyPress::rightKey));

    EXPECT_FLOAT_EQ (inUnits (clip), 2.0f);
    EXPECT_EQ (knob.index(), 1);   // the knob keeps what it wrote
}

TEST_F (FileAttachmentTest, DeletedDuringADragTheGestureEndsAndTheKnobIsLetGo)
{
    attach();
    GestureRecorder host (clip);

    press ({ 40.0f, 40.0f });
    drag ({ 40.0f, 22.0f });
    ASSERT_TRUE (host.gestureOpen());

    // The button is still down, so the attachment has to close the gesture itself; the host would
    // otherwise see it open for good.
    controls->attachment.reset();
    EXPECT_FALSE (host.gestureOpen());
    EXPECT_EQ (host.ends, 1);
    // Empty handlers matter because the knob lives on: a callback left in place would reach into
    // the deleted attachment.
    EXPECT_FALSE (knob.onGestureStart);
    EXPECT_FALSE (knob.onGestureEnd);

    // The knob alone writes nothing more and its release ends no second gesture.
    drag ({ 40.0f, 4.0f });
    release();
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    // The last drag asked for another step up, but the parameter keeps the 1 written before the
    // attachment went.
    EXPECT_FLOAT_EQ (inUnits (clip), 1.0f);

    controls.reset();   // the knob after its attachment, as the editor goes
}

//==============================================================================
struct DampTest : ::testing::Test
{
    OmbrikProcessor processor;
    juce::RangedAudioParameter& damp = *processor.parameters.getParameter ("damp");
    juce::TextButton button { "DAMP (PRESS)" };
    std::unique_ptr<MomentaryButtonAttachment> attachment;

    DampTest()
    {
        button.setBounds (0, 0, 120, 30);
        button.setClickingTogglesState (true);   // the attachment must turn this off
        button.setVisible (true);
    }

    // Removes the attachment while the button and the parameter it refers to both exist.
    ~DampTest() override { attachment.reset(); }

    void attach() { attachment = std::make_unique<MomentaryButtonAttachment> (damp, button); }

    juce::Component& asComponent() { return button; }
    void press() { asComponent().mouseDown (mouseEventAt (button, { 60.0f, 15.0f })); }
    void release() { asComponent().mouseUp (mouseEventAt (button, { 60.0f, 15.0f }, {})); }
};

TEST_F (DampTest, HoldingWritesOneWhileHeldAndZeroOnReleaseInOneGesture)
{
    attach();
    GestureRecorder host (damp);

    press();
    EXPECT_EQ (inUnits (damp), 1.0f);
    EXPECT_TRUE (host.gestureOpen());
    EXPECT_TRUE (button.getToggleState());   // lit while held
    WidgetTest::render (button);             // held long enough to be drawn pressed

    release();
    EXPECT_EQ (inUnits (damp), 0.0f);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    // Two writes and no more, in this order: neither the toggle state nor the drawing adds a
    // value.
    EXPECT_EQ (host.values, (std::vector<float> { 1.0f, 0.0f }));
    EXPECT_FALSE (button.getToggleState());   // a click never latches it
}

TEST_F (DampTest, AValueSetElsewhereLightsTheButton)
{
    struct Case { float normalised; bool lit; };
    // Set before attaching, so the button has to light from the value it finds and not from a
    // change it hears.
    damp.setValueNotifyingHost (1.0f);
    attach();
    EXPECT_TRUE (button.getToggleState());

    // The light switches at half: 0.5 lights the button and 0.49 does not.
    for (const auto c : { Case { 0.0f, false }, Case { 0.5f, true }, Case { 0.49f, false }, Case { 1.0f, true } })
    {
        damp.setValueNotifyingHost (c.normalised);
        EXPECT_EQ (button.getToggleState(), c.lit) << c.normalised;
    }
}

TEST_F (DampTest, ReleasedWhenTheEditorGoesWhileItIsHeld)
{
    attach();
    GestureRecorder host (damp);

    press();
    ASSERT_EQ (inUnits (damp), 1.0f);
    // The removal has to write the 0 itself. The button's later release has nobody to report to,
    // so damp would otherwise stay at 1.
    attachment.reset();

    EXPECT_EQ (inUnits (damp), 0.0f);
    EXPECT_FALSE (host.gestureOpen());
    EXPECT_EQ (host.ends, 1);

    release();   // the button's own release after the attachment has gone changes nothing
    EXPECT_EQ (host.begins, 1);
}

// The counterpart of the test above: the 0 and the gesture end belong to a held button, so an idle
// one must not send the host a stray write.
TEST_F (DampTest, TheAttachmentGoingWhileNothingIsHeldWritesNothing)
{
    attach();
    GestureRecorder host (damp);
    attachment.reset();
    EXPECT_EQ (host.begins, 0);
    EXPECT_TRUE (host.values.empty());
}
} // namespace
