/*
 * Makes the panel fonts from embedded data and sets single lines of text with them. Fonts start in
 * panel(), and condensed() adds its squeeze and spacing on top. drawFitted measures with widthOf,
 * narrows its own copy of the font if the text is too wide, then places the glyphs itself.
 */
#include "ArtFonts.h"

#include "BinaryData.h"

namespace ArtFonts
{
namespace
{
    juce::Typeface::Ptr face (bool bold)
    {
        // Both faces are created on the first call, whichever is asked for, and later fonts share
        // them.
        static const juce::Typeface::Ptr regular = juce::Typeface::createSystemTypefaceFor (
            BinaryData::PanelSans_ttf, (size_t) BinaryData::PanelSans_ttfSize);
        static const juce::Typeface::Ptr heavy = juce::Typeface::createSystemTypefaceFor (
            BinaryData::PanelBold_ttf, (size_t) BinaryData::PanelBold_ttfSize);
        return bold ? heavy : regular;
    }
}

juce::Font panel (float height, bool bold)
{
    return juce::Font (face (bold)).withHeight (height);
}

juce::Font condensed (float height, bool bold, float horizontalScale, float kerning)
{
    auto f = panel (height, bold);
    f.setHorizontalScale (horizontalScale);
    f.setExtraKerningFactor (kerning);
    return f;
}

float capitalHeight (const juce::Font& font)
{
    // The ratio belongs to this face: at a height of 20 the capitals are 12.52 pixels tall.
    return font.getHeight() * 0.626f;
}

float widthOf (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // From glyph 0, -1 takes in the whole line, and true counts spaces too.
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}

void drawFitted (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                 juce::Font font, juce::Justification justification, float minimumScale)
{
    const float width = widthOf (font, text);

    // Text 200 wide in an area of 150 is scaled by 0.75. In an area of 100 the default minimum of
    // 0.6 wins, and the text overhangs at about 120. Multiplying keeps a squeeze the font already
    // had.
    if (width > area.getWidth() && width > 0.0f)
        font.setHorizontalScale (font.getHorizontalScale() * std::max (minimumScale, area.getWidth() / width));

    // Laid out by hand rather than with drawText, which drops glyphs that overhang.
    juce::GlyphArrangement glyphs;
    // Laid out again, since the font may have been narrowed after it was measured.
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    const auto ink = glyphs.getBoundingBox (0, -1, true);
    // The right edge rather than the width, because the line starts at 0 and its box may not.
    const float lineWidth = ink.getRight();
    const float ascent = font.getAscent(), descent = font.getDescent();

    float x = area.getX();
    if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = area.getCentreX() - lineWidth * 0.5f;
    else if (justification.testFlags (juce::Justification::right))
        x = area.getRight() - lineWidth;

    // Centred on the capital height (0.626 of the face's line height): the
    // plate's texts are capitals, and centring the whole em box sets them low.
    float baseline = area.getCentreY() + capitalHeight (font) * 0.5f;
    if (justification.testFlags (juce::Justification::top))
        baseline = area.getY() + ascent;
    else if (justification.testFlags (juce::Justification::bottom))
        baseline = area.getBottom() - descent;

    glyphs.draw (g, juce::AffineTransform::translation (x, baseline));
}
}
