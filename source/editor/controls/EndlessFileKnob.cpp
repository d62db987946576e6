#include "editor/controls/EndlessFileKnob.h"

#include <cmath>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr double stepsPerTurn = 12.0;
constexpr int lastIndex = 2;

// A press this close to the centre drags vertically instead of turning.
constexpr double centreRadius = 4.0;
constexpr double pixelsPerCentreStep = 18.0;

// Smooth-wheel travel that makes one step, and the pause that ends a sequence.
constexpr double smoothWheelStep = 0.25;
constexpr double wheelSequenceGapMs = 300.0;
} // namespace

EndlessFileKnob::EndlessFileKnob()
{
    setRange (0.0, (double) lastIndex, 1.0);
    setSliderStyle (juce::Slider::Rotary);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setDoubleClickReturnValue (false, 0.0);

    // A slider turns keyboard focus off; the knob wants it, or the focus its press
    // takes would fall through to the canvas and the arrow keys would pan instead.
    setWantsKeyboardFocus (true);
}

EndlessFileKnob::~EndlessFileKnob()
{
    // Deleted during a centre drag: hand the pointer back, or it stays hidden and unbounded.
    if (heldSource.has_value())
        heldSource->enableUnboundedMouseMovement (false);
}

int EndlessFileKnob::index() const
{
    const auto value = getValue();

    if (! std::isfinite (value))
        return 0;

    return (int) juce::jlimit (0.0, (double) lastIndex, std::round (value));
}

void EndlessFileKnob::clearMotion()
{
    stepFraction = 0.0;
    wheelTotal = 0.0;
    lastWheelTime = 0.0;
    lastWheelDirection = 0;
    wheelSequenceActive = false;
}

void EndlessFileKnob::stepBy (double steps)
{
    if (! isEnabled() || ! std::isfinite (steps) || steps == 0.0)
        return;

    if (onTouched)
        onTouched();

    const int current = index();

    auto angle = std::fmod (std::fmod (steps, stepsPerTurn) * twoPi / stepsPerTurn + displayAngle, twoPi);
    if (angle < 0.0)
        angle += twoPi;
    displayAngle = angle < twoPi ? angle : 0.0;   // a tiny negative remainder can round up to 2 pi

    const auto x = steps + stepFraction;
    const auto whole = std::trunc (x);
    stepFraction = x - whole;

    const int target = (int) juce::jlimit (0.0, (double) lastIndex, (double) current + whole);

    // No credit builds up against an end: the first step back leaves it at once.
    if ((target == 0 && x < 0.0) || (target == lastIndex && x > 0.0))
        stepFraction = 0.0;

    if (target != index())
        setValue ((double) target, juce::sendNotificationSync);

    repaint();
}

//==============================================================================
void EndlessFileKnob::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled() || dragging || ! e.mods.isLeftButtonDown())
        return;

    if (isShowing())
        grabKeyboardFocus();

    clearMotion();
    dragging = true;
    lastDragY = e.position.y;

    const auto offset = e.position.toDouble() - getLocalBounds().toDouble().getCentre();
    centreDrag = std::hypot (offset.x, offset.y) < centreRadius;
    angleValid = ! centreDrag;
    lastAngle = std::atan2 (offset.x, -offset.y);   // clockwise from 12 o'clock

    if (onGestureStart)
        onGestureStart();

    if (centreDrag)
    {
        heldSource = e.source;
        heldSource->enableUnboundedMouseMovement (true);
    }
}

void EndlessFileKnob::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    if (centreDrag)
    {
        stepBy ((lastDragY - e.position.y) / pixelsPerCentreStep);
        lastDragY = e.position.y;
        return;
    }

    const auto offset = e.position.toDouble() - getLocalBounds().toDouble().getCentre();

    // Through the centre the angle means nothing: wait for the pointer to come out.
    if (std::hypot (offset.x, offset.y) < centreRadius)
    {
        angleValid = false;
        return;
    }

    const auto angle = std::atan2 (offset.x, -offset.y);

    if (angleValid)
        stepBy (std::remainder (angle - lastAngle, twoPi) * stepsPerTurn / twoPi);

    lastAngle = angle;
    angleValid = true;
}

void EndlessFileKnob::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;

    if (heldSource.has_value())
    {
        heldSource->enableUnboundedMouseMovement (false);
        heldSource.reset();
    }

    dragging = false;

    if (onGestureEnd)
        onGestureEnd();
}

void EndlessFileKnob::mouseDoubleClick (const juce::MouseEvent&)
{
    // No return to a default: a recording is only ever chosen by turning.
}

void EndlessFileKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled() || wheel.isInertial || ! std::isfinite (wheel.deltaY))
    {
        clearMotion();
        return;
    }

    if (wheel.deltaY == 0.0f)
        return;

    const auto delta = (double) (wheel.isReversed ? -wheel.deltaY : wheel.deltaY);
    const int direction = delta > 0.0 ? 1 : -1;

    if (wheel.isSmooth)
    {
        const auto time = (double) e.eventTime.toMilliseconds();

        if (! std::isfinite (time))
        {
            clearMotion();
            return;
        }

        if (! wheelSequenceActive || direction != lastWheelDirection || time < lastWheelTime
            || time - lastWheelTime > wheelSequenceGapMs)
            wheelTotal = 0.0;

        lastWheelTime = time;
        wheelSequenceActive = true;
        lastWheelDirection = direction;
        wheelTotal += std::abs (delta);

        if (wheelTotal + 1e-9 < smoothWheelStep)
            return;
    }
    else
    {
        lastWheelTime = 0.0;
        lastWheelDirection = 0;
        wheelSequenceActive = false;
    }

    wheelTotal = 0.0;
    stepFraction = 0.0;
    stepBy (direction);
}

bool EndlessFileKnob::keyPressed (const juce::KeyPress& key)
{
    int direction = 0;

    if (key == juce::KeyPress::leftKey || key == juce::KeyPress::upKey)
        direction = -1;
    else if (key == juce::KeyPress::rightKey || key == juce::KeyPress::downKey)
        direction = 1;
    else
        return false;

    clearMotion();
    stepBy (direction);
    return true;
}
