/*
 * Draws a small round icon: a rimmed dark disc with a three-bladed mark laid on it twice, first as
 * a shadow and then in amber. The mark is one path scaled from its outer radius, so both passes
 * share the same shape.
 */
#include "IconArt.h"

#include <cmath>

namespace IconArt
{
juce::Path mark (juce::Point<float> c, float outer)
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi, halfPi = juce::MathConstants<float>::halfPi;
    // The ratios to 13 keep the proportions at any size: an outer radius of 25 gives an inner
    // radius of 10 and a hub of about 5.2, leaving a clear gap between hub and blades.
    const float inner = outer * 5.2f / 13.0f;
    juce::Path p;

    for (int i = 0; i < 3; ++i)
    {
        // Stepping back half of the 0.88 radian span centres the first blade straight up.
        const float a = (float) i * twoPi / 3.0f - halfPi - 0.44f;
        p.startNewSubPath (c.x + outer * std::cos (a), c.y + outer * std::sin (a));
        for (int j = 1; j <= 12; ++j)
            p.lineTo (c.x + outer * std::cos (a + (float) j * 0.88f / 12.0f), c.y + outer * std::sin (a + (float) j * 0.88f / 12.0f));
        // The inner arc is walked backwards so that the outline doesn't cross itself.
        for (int j = 12; j >= 0; --j)
            p.lineTo (c.x + inner * std::cos (a + (float) j * 0.88f / 12.0f), c.y + inner * std::sin (a + (float) j * 0.88f / 12.0f));
        p.closeSubPath();
    }

    const float hub = outer * 2.7f / 13.0f;
    p.addEllipse (c.x - hub, c.y - hub, 2.0f * hub, 2.0f * hub);
    return p;
}

juce::Image render()
{
    juce::Image icon (juce::Image::ARGB, 64, 64, true);
    juce::Graphics g (icon);
    const juce::Point<float> c (32.0f, 32.0f);

    // Dark enamel disc with a turned rim.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8c8a78), 4.0f, 4.0f, juce::Colour (0xff14160f), 60.0f, 60.0f, false));
    g.fillEllipse (0.5f, 0.5f, 63.0f, 63.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2f3d35), 20.0f, 14.0f, juce::Colour (0xff0c1511), 48.0f, 54.0f, true));
    // Inset 2.5 px from the disc beneath, which remains visible as the rim.
    g.fillEllipse (3.0f, 3.0f, 58.0f, 58.0f);

    // The mark, amber, with a dark cut beneath it. Its ring is left off: at 16 px
    // it would only blur into the blades.
    g.setColour (juce::Colour (0xcc000000));
    g.fillPath (mark (c.translated (0.6f, 1.0f), 25.0f));

    const juce::ColourGradient amber (juce::Colour (0xffffd37a), 18.0f, 14.0f, juce::Colour (0xffd9780e), 46.0f, 52.0f, false);
    g.setGradientFill (amber);
    g.fillPath (mark (c, 25.0f));

    g.setColour (juce::Colour (0x50ffffff));
    g.drawEllipse (1.2f, 1.2f, 61.6f, 61.6f, 0.8f);
    return icon;
}
}
