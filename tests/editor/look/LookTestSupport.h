#pragma once

// Drawing through the look into images and reading the result back by pixels.

#include "editor/look/OmbrikLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <functional>

namespace LookTest
{
/** A cleared ARGB image with whatever draw paints on it. */
inline juce::Image drawn (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    draw (g);
    return image;
}

/** A button's background as the look draws it, in the button's own coordinates. */
inline juce::Image buttonBackground (OmbrikLook& look, juce::Button& button, bool highlighted = false, bool down = false)
{
    return drawn (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g)
    {
        look.drawButtonBackground (g, button, juce::Colours::transparentBlack, highlighted, down);
    });
}

inline juce::Image buttonText (OmbrikLook& look, juce::TextButton& button)
{
    return drawn (button.getWidth(), button.getHeight(), [&] (juce::Graphics& g)
    {
        look.drawButtonText (g, button, false, false);
    });
}

/** A slider painted by its look (the framework calls the look's drawing). */
inline juce::Image snapshot (juce::Component& component)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
}

/** Pixels in an area whose alpha is above a threshold. */
inline int inkIn (const juce::Image& image, juce::Rectangle<int> area, int minimumAlpha = 40)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > minimumAlpha)
                ++count;

    return count;
}

inline int inkIn (const juce::Image& image, int minimumAlpha = 40)
{
    return inkIn (image, image.getBounds(), minimumAlpha);
}

/** Largest channel difference of two colours (alpha included). */
inline int colourDistance (juce::Colour a, juce::Colour b)
{
    return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                       std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()));
}

/** A point at a rotary angle (0 up, clockwise). */
inline juce::Point<int> onRadius (float cx, float cy, float angle, float radius)
{
    return { juce::roundToInt (cx + radius * std::sin (angle)), juce::roundToInt (cy - radius * std::cos (angle)) };
}

/** Writes an image under the test output folder for review by eye. */
inline bool writeForReview (const juce::Image& image, const juce::String& fileName)
{
    const auto folder = juce::File (VORTALUNE_TEST_OUTPUT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

/** The knob arc the editor gives every knob. */
constexpr float arcStart = 3.926991f, arcEnd = 8.63938f;

inline void giveKnobArc (juce::Slider& slider)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setRotaryParameters (arcStart, arcEnd, true);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}
} // namespace LookTest
