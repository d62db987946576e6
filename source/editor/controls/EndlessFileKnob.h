#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

/** The FILE selector: an endless encoder with three detents 0, 1, 2. On screen it
    turns without end, twelve detents per turn (displayAngle); its value stops at
    0 and 2. Every movement goes through stepBy. Message thread only. */
class EndlessFileKnob : public juce::Slider
{
public:
    EndlessFileKnob();
    ~EndlessFileKnob() override;

    std::function<void()> onGestureStart, onGestureEnd, onTouched;

    /** Moves by a (fractional) number of detents; see the class comment. */
    void stepBy (double steps);

    /** The value rounded and clamped to 0..2. */
    int index() const;

    /** Drawn rotation in [0, 2 pi). */
    double getDisplayAngle() const noexcept { return displayAngle; }

    /** Forgets the fraction of a step and the smooth-wheel sequence. */
    void clearMotion();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    bool keyPressed (const juce::KeyPress&) override;

private:
    double displayAngle = 0.0;
    double stepFraction = 0.0;
    double wheelTotal = 0.0;
    double lastWheelTime = 0.0;
    int lastWheelDirection = 0;
    bool wheelSequenceActive = false;
    std::optional<juce::MouseInputSource> heldSource;
    bool dragging = false, centreDrag = false, angleValid = false;
    double lastDragY = 0.0, lastAngle = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EndlessFileKnob)
};
