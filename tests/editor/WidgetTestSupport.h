#pragma once

// Helpers for driving single editor widgets the way a user and a host would:
// mouse events delivered to a component's own handlers, real pointer input through
// a window's peer, host gestures recorded on a parameter, repaint requests counted,
// and ink found in rendered images. Screenshots go through the editor tests' saveScreenshot.

#include "editor/EditorTestSupport.h"   // saveScreenshot

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace WidgetTest
{
/** A mouse event at a point local to target (also its event component), from the
    main mouse source. */
inline juce::MouseEvent mouseEventAt (juce::Component& target, juce::Point<float> position,
                                      juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                      juce::Time time = juce::Time::getCurrentTime(), int clicks = 1)
{
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &target, &target, time, position, time, clicks, false);
}

/** A click through a button's own handlers: pressed, then released over it. */
inline void click (juce::Button& button)
{
    const auto e = mouseEventAt (button, button.getLocalBounds().getCentre().toFloat());
    juce::Component& component = button;   // a button's handlers are protected; a component's are not
    component.mouseDown (e);
    component.mouseUp (e);
}

inline juce::MouseWheelDetails wheel (float deltaY, bool smooth, bool inertial = false)
{
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = smooth;
    details.isInertial = inertial;
    return details;
}

//==============================================================================
/** Records what a host hears from one parameter: gesture begins and ends, and values. */
struct GestureRecorder : juce::AudioProcessorParameter::Listener
{
    explicit GestureRecorder (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureRecorder() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float newValue) override { values.push_back (newValue); }
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends) += 1; }

    bool gestureOpen() const { return begins > ends; }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0;
    std::vector<float> values;   // normalised, as the parameter reports them
};

//==============================================================================
/** Counts the repaint requests that reach a component (its own and its children's),
    without painting anything. Owned by the component once installed. */
struct RepaintCounter : juce::CachedComponentImage
{
    static RepaintCounter& installOn (juce::Component& component)
    {
        auto* counter = new RepaintCounter();
        component.setCachedComponentImage (counter);
        counter->count = 0;   // installing it asks for one repaint of its own
        return *counter;
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++count; return false; }
    bool invalidate (const juce::Rectangle<int>&) override { ++count; return false; }
    void releaseResources() override {}

    int count = 0;
};

//==============================================================================
/** A top-level window holding a component at its origin, shown on the desktop
    with the keyboard focus, so that real pointer and key input can reach it. */
class TestWindow : public juce::Component
{
public:
    explicit TestWindow (juce::Component& content, juce::Point<int> topLeft = { 60, 60 })
    {
        setOpaque (true);
        addAndMakeVisible (content);
        setBounds (content.getBounds().withPosition (topLeft));
        content.setTopLeftPosition (0, 0);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
        setVisible (true);
        toFront (true);

        // The window manager maps the window and hands it the focus in its own time.
        for (int i = 0; i < 200 && ! (getPeer() != nullptr && getPeer()->isFocused()); ++i)
        {
            grabKeyboardFocus();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
    }

    ~TestWindow() override
    {
        removeFromDesktop();
        removeAllChildren();   // the content belongs to the test
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }

    /** Real pointer input at a point of target: through the peer, as the system delivers it. */
    void pointer (juce::Component& target, juce::Point<float> local, bool buttonDown)
    {
        const auto inPeer = getLocalPoint (&target, local);
        juce::Desktop::setMousePosition (localPointToGlobal (inPeer).roundToInt());
        getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer,
                                     buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier)
                                                : juce::ModifierKeys(),
                                     juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                     juce::Time::currentTimeMillis());
    }

    /** A key press delivered to whatever holds the keyboard focus. */
    bool key (const juce::KeyPress& keyPress) { return getPeer()->handleKeyPress (keyPress); }
};

//==============================================================================
/** Pixels whose alpha and brightness mark drawn ink on a dark ground. */
inline bool isBright (juce::Colour c, float threshold = 0.35f)
{
    return c.getBrightness() > threshold;
}

/** The smallest rectangle holding every pixel of area for which isInk holds; empty when none. */
template <typename Predicate>
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area, Predicate isInk)
{
    area = area.getIntersection (image.getBounds());
    int left = area.getRight(), right = area.getX() - 1, top = area.getBottom(), bottom = area.getY() - 1;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (isInk (image.getPixelAt (x, y)))
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    if (right < left)
        return {};

    return { left, top, right - left + 1, bottom - top + 1 };
}

/** Renders a component (and its children) into a new ARGB image at 1:1. */
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}
} // namespace WidgetTest
