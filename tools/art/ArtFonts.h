#pragma once

#include <juce_graphics/juce_graphics.h>

/** The faces the art prints with: the panel's embedded sans and bold (the same
    files the editor draws its texts with), made once per run. */
namespace ArtFonts
{
/** Regular or bold panel face at a height in pixels. */
juce::Font panel (float height, bool bold);

/** The panel face squeezed horizontally (a condensed stencil look) and spaced
    by extra kerning (a fraction of the height). */
juce::Font condensed (float height, bool bold, float horizontalScale, float kerning);

/** Height of the face's capitals in pixels. */
float capitalHeight (const juce::Font& font);

/** Width of text in font, in pixels. */
float widthOf (const juce::Font& font, const juce::String& text);

/** Text drawn on one line inside area: squeezed horizontally until it fits the
    width (never below minimumScale of the font's own scale), then placed by
    justification (vertically centred on the capitals). */
void drawFitted (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                 juce::Font font, juce::Justification justification, float minimumScale = 0.6f);
}
