// The FILE knob played by hand: drags, wheels and keys turn it, and the host hears
// the chosen recording through its attachment as whole gestures.

#include "editor/controls/EndlessFileKnob.h"
#include "editor/controls/FileEncoderAttachment.h"
#include "editor/WidgetTestSupport.h"
#include "OmbrikProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// One detent is 30 degrees, so a display angle divided by this gives detents: a quarter turn reads
// as 3.
constexpr double stepAngle = juce::MathConstants<double>::twoPi / 12.0;

// Joins a knob to the processor's "archive_clip" parameter and feeds it hand-made events. The
// processor is borrowed and has to outlive the fixture; the knob is declared before the attachment
// that refers to it, so it is still there when the attachment goes.
struct FileKnobFixture
{
    OmbrikProcessor& processor;
    juce::RangedAudioParameter& parameter = *processor.parameters.getParameter ("archive_clip");
    EndlessFileKnob knob;
    std::unique_ptr<FileEncoderAttachment> attachment;
    std::unique_ptr<WidgetTest::GestureRecorder> gestures;
    int touches = 0;

    // The order matters. The parameter is set first so that the attachment finds the start index
    // when it is made, and the recorder comes last so that this set-up write is not counted among
    // the gestures. Index 1 of 0 to 2 is written as 0.5.
    FileKnobFixture (OmbrikProcessor& owner, int startIndex) : processor (owner)
    {
        knob.setBounds (0, 0, 80, 80);
        parameter.setValueNotifyingHost (parameter.convertTo0to1 ((float) startIndex));
        attachment = std::make_unique<FileEncoderAttachment> (parameter, knob);
        knob.onTouched = [this] { ++touches; };
        gestures = std::make_unique<WidgetTest::GestureRecorder> (parameter);
    }

    ~FileKnobFixture() { attachment.reset(); }

    int parameterIndex() const { return juce::roundToInt (parameter.convertFrom0to1 (parameter.getValue())); }

    // Input, in the knob's own coordinates (its centre is (40, 40)).
    juce::Component& asComponent() { return knob; }
    // Calls the handler directly on the Component base, so no window is needed. Where the press
    // lands picks the kind of drag: near (40, 40) vertical movement turns the knob, near the edge
    // the angle round the centre does.
    void press (float x, float y, int clicks = 1)
    {
        asComponent().mouseDown (WidgetTest::mouseEventAt (knob, { x, y }, juce::ModifierKeys::leftButtonModifier,
                                                            juce::Time::getCurrentTime(), clicks));
    }
    void drag (float x, float y) { asComponent().mouseDrag (WidgetTest::mouseEventAt (knob, { x, y })); }
    // Sent from the centre with no button down, even at the end of a rim drag, so the expected
    // values also require that the release position adds no turn of its own.
    void release() { asComponent().mouseUp (WidgetTest::mouseEventAt (knob, { 40.0f, 40.0f }, {})); }

    /** Drags along the rim, radius 35, from one clock angle to another (degrees, clockwise from 12). */
    void turn (double fromDegrees, double toDegrees)
    {
        const auto at = [] (double degrees)
        {
            const auto a = juce::degreesToRadians (degrees);
            // Screen y grows downwards, so the cosine is subtracted: 0 degrees gives (40, 5) and
            // 90 degrees gives (75, 40).
            return juce::Point<float> ((float) (40.0 + 35.0 * std::sin (a)), (float) (40.0 - 35.0 * std::cos (a)));
        };
        const auto start = at (fromDegrees);
        press (start.x, start.y);
        // Moves of at most 10 degrees stay far below half a turn, so the direction between two
        // positions is never in doubt. 0 to 31 gives ceil (3.1) = 4 moves of 7.75 degrees; 180 to
        // -180 gives 36.
        const int pieces = (int) std::ceil (std::abs (toDegrees - fromDegrees) / 10.0);
        for (int i = 1; i <= pieces; ++i)
        {
            // Worked out from the start angle each time rather than added up, so the last move
            // lands on toDegrees without accumulated rounding.
            const auto p = at (fromDegrees + (toDegrees - fromDegrees) * i / pieces);
            drag (p.x, p.y);
        }
        release();
    }

    // The event carries its own timestamp, which lets the cases test pauses between smooth events
    // without waiting. Notched cases leave it at 0.
    void wheel (float delta, bool smooth, juce::int64 timeMs = 0, bool inertial = false)
    {
        asComponent().mouseWheelMove (WidgetTest::mouseEventAt (knob, { 40.0f, 40.0f }, {}, juce::Time (timeMs)),
                                      WidgetTest::wheel (delta, smooth, inertial));
    }

    // The handler's return value is dropped, so the key cases judge a key by its effect on the
    // knob and not by whether it was reported as used.
    void key (int code) { asComponent().keyPressed (juce::KeyPress (code)); }
};

/** Angles compared round the circle (pointer positions are floats: a few 1e-7 rad apart). */
double angleDistance (double a, double b)
{
    // The remainder lies between minus pi and pi, so equal directions compare as equal: -1 and 11
    // detents differ by a full turn, which comes out as about 0.
    return std::abs (std::remainder (a - b, juce::MathConstants<double>::twoPi));
}

// One row of the table: a start index, a sequence of inputs, and the state expected after it. The
// index is expected of both knob and parameter, while the face has its own figure because it goes
// on turning when the index is held at 0 or 2.
struct InputCase
{
    const char* name;
    int startIndex;
    std::function<void (FileKnobFixture&)> input;
    int index;
    double angleSteps;   // expected displayAngle in detents, taken round the circle
    // Counted apart so that a gesture left open shows up as more begins than ends.
    int gesturesBegun, gesturesEnded;
};

// In a centre drag 18 px is one step: 27 px up is 1.5, and 9 px more makes 2. Past an end the
// index holds while the face turns on, and the surplus is dropped: from 2, 9 px up and then 18 px
// down gives index 1 with the face at 0.5 - 1 = -0.5. Smooth wheel events of 0.1 add up, and the
// third one steps; until then the face stays still too.
const InputCase inputCases[] = {
    { "notched wheel up steps at once", 0, [] (auto& f) { f.wheel (0.1f, false); }, 1, 1, 1, 1 },
    { "notched wheel down at 0 turns the face only", 0, [] (auto& f) { f.wheel (-0.5f, false); }, 0, -1, 0, 0 },
    { "notched wheel up at 2 turns the face only", 2, [] (auto& f) { f.wheel (1.0f, false); }, 2, 1, 0, 0 },
    { "inertial wheel does nothing", 1, [] (auto& f) { f.wheel (1.0f, false, 0, true); f.wheel (1.0f, true, 1000, true); }, 1, 0, 0, 0 },

    { "smooth wheel: two events of 0.1 do not step", 0,
      [] (auto& f) { f.wheel (0.1f, true, 1000); f.wheel (0.1f, true, 1100); }, 0, 0, 0, 0 },
    { "smooth wheel: the third event within 300 ms steps", 0,
      [] (auto& f) { f.wheel (0.1f, true, 1000); f.wheel (0.1f, true, 1150); f.wheel (0.1f, true, 1450); }, 1, 1, 1, 1 },
    { "smooth wheel: a pause over 300 ms starts again", 0,
      [] (auto& f) { f.wheel (0.1f, true, 1000); f.wheel (0.1f, true, 1100); f.wheel (0.1f, true, 1401); }, 0, 0, 0, 0 },
    { "smooth wheel: counting again after a pause", 0,
      [] (auto& f) { for (auto t : { 1000, 1100, 1500, 1600, 1700 }) f.wheel (0.1f, true, t); }, 1, 1, 1, 1 },
    { "smooth wheel: a reversal starts again", 1,
      [] (auto& f) { f.wheel (0.1f, true, 1000); f.wheel (0.1f, true, 1100); f.wheel (-0.1f, true, 1200); }, 1, 0, 0, 0 },
    { "smooth wheel: time going backwards starts again", 0,
      [] (auto& f) { f.wheel (0.1f, true, 1000); f.wheel (0.1f, true, 1100); f.wheel (0.1f, true, 900); }, 0, 0, 0, 0 },
    { "smooth wheel: an inertial event clears the count", 0,
      [] (auto& f) { f.wheel (0.1f, true, 1000); f.wheel (0.1f, true, 1100); f.wheel (0.1f, true, 1150, true);
                     // This event is 50 ms after the inertial one, well inside the 300 ms, so
                     // without the clearing it would be the third 0.1 and would step.
                     f.wheel (0.1f, true, 1200); }, 0, 0, 0, 0 },
    { "smooth wheel down twice", 2,
      [] (auto& f) { for (auto t : { 1000, 1050, 1100, 1150, 1200, 1250 }) f.wheel (-0.1f, true, t); }, 0, -2, 2, 2 },

    { "centre drag: 18 px up is one step", 0, [] (auto& f) { f.press (40, 40); f.drag (40, 22); f.release(); }, 1, 1, 1, 1 },
    { "centre drag: fractions carry between events", 0,
      [] (auto& f) { f.press (41, 39); f.drag (41, 12); f.drag (41, 3); f.release(); }, 2, 2, 1, 1 },
    { "centre drag down", 2, [] (auto& f) { f.press (40, 40); f.drag (40, 76); f.release(); }, 0, -2, 1, 1 },
    { "at 2 further turns move the face only and the first step back leaves 2", 2,
      [] (auto& f) { f.press (40, 40); f.drag (40, -14); f.drag (40, 4); f.release(); }, 1, 2, 1, 1 },
    { "at 2 a part step up leaves no credit", 2,
      [] (auto& f) { f.press (40, 40); f.drag (40, 31); f.drag (40, 49); f.release(); }, 1, -0.5, 1, 1 },
    { "at 0 a part step down leaves no credit", 0,
      [] (auto& f) { f.press (40, 40); f.drag (40, 49); f.drag (40, 31); f.release(); }, 1, 0.5, 1, 1 },

    { "rim drag: a twelfth of a turn is one step", 0, [] (auto& f) { f.turn (0, 31); }, 1, 31.0 / 30.0, 1, 1 },
    { "rim drag: a quarter turn stops at 2", 0, [] (auto& f) { f.turn (0, 90); }, 2, 3, 1, 1 },
    { "rim drag: a whole turn back", 2, [] (auto& f) { f.turn (180, -180); }, 0, -12, 1, 1 },
    { "rim drag across 6 o'clock takes the short way", 1, [] (auto& f) { f.turn (170, 190); }, 1, 20.0 / 30.0, 1, 1 },
    { "rim drag through the centre does not jump", 1,
      [] (auto& f) { f.press (40, 5); f.drag (40, 38); f.drag (40, 75); f.release(); }, 1, 0, 1, 1 },

    { "left steps down", 1, [] (auto& f) { f.key (juce::KeyPress::leftKey); }, 0, -1, 1, 1 },
    { "up steps down", 1, [] (auto& f) { f.key (juce::KeyPress::upKey); }, 0, -1, 1, 1 },
    { "right steps up", 1, [] (auto& f) { f.key (juce::KeyPress::rightKey); }, 2, 1, 1, 1 },
    { "down steps up, and stops at 2", 1,
      [] (auto& f) { f.key (juce::KeyPress::downKey); f.key (juce::KeyPress::downKey); }, 2, 2, 1, 1 },
    { "other keys do nothing", 1, [] (auto& f) { f.key ('a'); f.key (juce::KeyPress::returnKey); }, 1, 0, 0, 0 },

    { "double-click does not return to a default", 2,
      [] (auto& f) { f.press (30, 30); f.release(); f.press (30, 30, 2);
                     f.asComponent().mouseDoubleClick (WidgetTest::mouseEventAt (f.knob, { 30, 30 }, {}, {}, 2));
                     // Both presses open and close a gesture although nothing moves, hence 2 and
                     // 2.
                     f.release(); }, 2, 0, 2, 2 },
    { "a right-button press does not drag", 0,
      [] (auto& f) { f.asComponent().mouseDown (WidgetTest::mouseEventAt (f.knob, { 40, 40 }, juce::ModifierKeys::rightButtonModifier));
                     // The drag is 36 px up, which would be two steps after a left-button press.
                     f.drag (40, 4); f.release(); }, 0, 0, 0, 0 },
    { "a disabled knob ignores everything", 1,
      [] (auto& f) { f.knob.setEnabled (false); f.wheel (1.0f, false); f.key (juce::KeyPress::rightKey);
                     // Wheel, key and drag would each move an enabled knob from 1. None may open a
                     // gesture here either.
                     f.press (40, 40); f.drag (40, 4); f.release(); }, 1, 0, 0, 0 },
};

// The rows share one processor, but a new fixture per row sets the parameter again, so the end
// state of one row does not reach the next.
TEST (EndlessFileKnob, InputSequencesMoveIndexFaceAndGestures)
{
    OmbrikProcessor processor;

    for (const auto& c : inputCases)
    {
        FileKnobFixture f (processor, c.startIndex);
        // Stops the whole test when the start is wrong, since the expectations of the row mean
        // nothing then. The later checks are EXPECTs, so one bad row does not hide the others.
        ASSERT_EQ (f.knob.index(), c.startIndex) << c.name;

        c.input (f);

        EXPECT_EQ (f.knob.index(), c.index) << c.name;
        EXPECT_EQ (f.parameterIndex(), c.index) << c.name;
        // The tolerance is far above the float error of the pointer positions and far below a
        // detent, which is about 0.52 rad.
        EXPECT_LT (angleDistance (f.knob.getDisplayAngle(), c.angleSteps * stepAngle), 1e-5)
            << c.name << ": " << f.knob.getDisplayAngle() / stepAngle << " detents";
        // The comparison above accepts an angle that is whole turns off, so the range is checked
        // separately: one detent down from 0 has to read as 330 degrees, not -30.
        EXPECT_GE (f.knob.getDisplayAngle(), 0.0) << c.name;
        EXPECT_LT (f.knob.getDisplayAngle(), juce::MathConstants<double>::twoPi) << c.name;
        EXPECT_EQ (f.gestures->begins, c.gesturesBegun) << c.name;
        EXPECT_EQ (f.gestures->ends, c.gesturesEnded) << c.name;
    }
}

TEST (EndlessFileKnob, EveryStepIsReportedAsATouchBeforeItMoves)
{
    OmbrikProcessor processor;
    FileKnobFixture f (processor, 0);
    int indexSeenAtTouch = -1;
    // Replaces the fixture's own handler, so it has to count the touch itself. Reading the index
    // inside the callback shows the order: it is still 0 although the key takes the knob to 1.
    f.knob.onTouched = [&] { ++f.touches; indexSeenAtTouch = f.knob.index(); };

    f.key (juce::KeyPress::rightKey);
    EXPECT_EQ (f.touches, 1);
    EXPECT_EQ (indexSeenAtTouch, 0);

    f.wheel (0.1f, true, 1000);   // below a step: nothing moves, nothing is touched
    EXPECT_EQ (f.touches, 1);
}

// Works on a bare knob, with no parameter attached, so the checks concern stepBy alone.
TEST (EndlessFileKnob, StepsThatAreNotNumbersAreIgnored)
{
    EndlessFileKnob knob;
    knob.setValue (1.0);
    // A NaN or an infinity that got into the angle would stay there through later additions, so
    // such steps have to be dropped before they are added.
    for (const auto steps : { std::nan (""), HUGE_VAL, -HUGE_VAL, 0.0 })
        knob.stepBy (steps);
    EXPECT_EQ (knob.index(), 1);
    // Still 0 after setValue (1.0) as well: setting a value moves the index and leaves the face
    // where it is.
    EXPECT_EQ (knob.getDisplayAngle(), 0.0);

    knob.stepBy (1.0e300);   // finite but huge: held at the end, the face still a valid angle
    EXPECT_EQ (knob.index(), 2);
    EXPECT_GE (knob.getDisplayAngle(), 0.0);
    EXPECT_LT (knob.getDisplayAngle(), juce::MathConstants<double>::twoPi);
}

TEST (EndlessFileKnob, IsBuiltAsAnEndlessThreeDetentEncoder)
{
    EndlessFileKnob knob;
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 2.0);
    EXPECT_EQ (knob.getInterval(), 1.0);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::Rotary);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    // With this on, a double-click would make the slider jump to a set value, which the
    // double-click row of the table rules out.
    EXPECT_FALSE (knob.isDoubleClickReturnEnabled());
    EXPECT_TRUE (knob.getWantsKeyboardFocus());
}

//==============================================================================
/** A stand-in for the panel canvas: it wants the keyboard and pans with the arrows. */
struct PanningCanvas : juce::Component
{
    PanningCanvas() { setWantsKeyboardFocus (true); }
    // Returning true marks the key as used, and JUCE offers a key to the parents of the focused
    // component when that component does not use it. An arrow that the knob let through would
    // therefore be counted here.
    bool keyPressed (const juce::KeyPress&) override { ++arrowsTaken; return true; }
    int arrowsTaken = 0;
};

TEST (EndlessFileKnob, AfterAClickTheArrowKeysTurnTheKnobNotTheCanvas)
{
    OmbrikProcessor processor;
    FileKnobFixture f (processor, 0);
    PanningCanvas canvas;
    canvas.setBounds (0, 0, 300, 200);
    // The canvas shows the knob without owning it; the knob stays a member of the fixture, which
    // outlives the canvas.
    canvas.addAndMakeVisible (f.knob);
    f.knob.setBounds (100, 60, 80, 80);

    WidgetTest::TestWindow window (canvas);
    // The canvas holds the focus first, so the click below has to take it away for the test to
    // pass.
    canvas.grabKeyboardFocus();

    window.pointer (f.knob, { 60.0f, 30.0f }, true);
    window.pointer (f.knob, { 60.0f, 30.0f }, false);
    // Keys go to the focused component, so the rest proves nothing unless the click moved the
    // focus.
    ASSERT_TRUE (f.knob.hasKeyboardFocus (false));

    window.key (juce::KeyPress (juce::KeyPress::rightKey));
    window.key (juce::KeyPress (juce::KeyPress::downKey));
    window.key (juce::KeyPress (juce::KeyPress::leftKey));

    // Right, down and left take the index 0, 1, 2, 1.
    EXPECT_EQ (f.knob.index(), 1);
    EXPECT_EQ (f.parameterIndex(), 1);
    EXPECT_EQ (canvas.arrowsTaken, 0);
    canvas.removeChildComponent (&f.knob);
}

TEST (EndlessFileKnob, DeletedDuringACentreDragItHandsThePointerBack)
{
    juce::Component holder;
    holder.setBounds (0, 0, 200, 200);
    auto knob = std::make_unique<EndlessFileKnob>();
    holder.addAndMakeVisible (*knob);
    knob->setBounds (60, 60, 80, 80);

    WidgetTest::TestWindow window (holder);
    const auto source = juce::Desktop::getInstance().getMainMouseSource();

    window.pointer (*knob, { 40.0f, 40.0f }, true);
    // Confirms that the press at the centre switched unbounded movement on; otherwise the check
    // after the deletion would pass for nothing.
    ASSERT_TRUE (source.isUnboundedMouseMovementEnabled());

    // Deleted with the button still down, so no mouseUp reaches the knob and its destruction has
    // to restore the pointer.
    knob.reset();
    EXPECT_FALSE (source.isUnboundedMouseMovementEnabled());

    // The release goes to the holder because the knob is gone. The mouse source belongs to the
    // shared Desktop, so the press should not outlast this test.
    window.pointer (holder, { 10.0f, 10.0f }, false);
}

TEST (EndlessFileKnob, ARimDragLeavesThePointerFree)
{
    juce::Component holder;
    holder.setBounds (0, 0, 200, 200);
    EndlessFileKnob knob;
    holder.addAndMakeVisible (knob);
    knob.setBounds (60, 60, 80, 80);

    WidgetTest::TestWindow window (holder);
    const auto source = juce::Desktop::getInstance().getMainMouseSource();

    // 32 px above the centre, which counts as the rim.
    window.pointer (knob, { 40.0f, 8.0f }, true);
    EXPECT_FALSE (source.isUnboundedMouseMovementEnabled());
    window.pointer (knob, { 40.0f, 8.0f }, false);

    // The same knob pressed at its centre does unbind the pointer, which shows that the place of
    // the press decides, and its release binds it again.
    window.pointer (knob, { 40.0f, 40.0f }, true);
    EXPECT_TRUE (source.isUnboundedMouseMovementEnabled());
    window.pointer (knob, { 40.0f, 40.0f }, false);
    EXPECT_FALSE (source.isUnboundedMouseMovementEnabled());
    holder.removeChildComponent (&knob);
}
} // namespace
