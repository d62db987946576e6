/*
 * Implements the value label and the timing of its display. The owner sets the text, asks for the
 * preferred size and places the tag; stampValueTag records a touch, and withinTouchHold later
 * tells whether that touch still keeps the tag up.
 */
#include "ValueTag.h"

ValueTag::ValueTag()
{
    setInterceptsMouseClicks (false, false);
}

bool ValueTag::setText (const juce::String& newText)
{
    if (newText == text)
        return false;

    text = newText;
    setName (text);
    repaint();
    return true;
}

juce::Rectangle<int> ValueTag::preferredSize() const
{
    const juce::Font font (fontHeight);
    const auto lines = juce::StringArray::fromLines (text);

    float widest = 0.0f;
    for (auto& line : lines)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, line, 0.0f, 0.0f);
        widest = juce::jmax (widest, glyphs.getBoundingBox (0, -1, true).getWidth());
    }

    // Empty text still gets a size, 24 by 22, because the width has a minimum and at least one
    // line is counted.
    const int width = juce::jmax ((int) std::ceil (widest) + 12, 24);
    const int height = juce::jmax (lines.size(), 1) * 14 + 8;
    return { width, height };
}

void ValueTag::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xEC18251E));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 4.0f);

    g.setColour (juce::Colour (0xFFD0C2A0));
    g.setFont (juce::Font (fontHeight));

    const auto lines = juce::StringArray::fromLines (text);
    for (int i = 0; i < lines.size(); ++i)
        g.drawText (lines[i], juce::Rectangle<int> (6, 4 + 14 * i, getWidth() - 12, 14),
                    juce::Justification::centred, false);
}

std::unique_ptr<ValueTag> makeValueTag (const juce::Component& control)
{
    auto tag = std::make_unique<ValueTag>();
    tag->setComponentID ("value_" + control.getComponentID());
    tag->setVisible (false);
    return tag;
}

bool stampValueTag (std::vector<ValueTagEntry>& entries, const juce::Component* control, uint32_t now)
{
    for (auto& entry : entries)
    {
        if (entry.control == control)
        {
            entry.touchTime = now;
            entry.touched = true;
            return true;
        }
    }
    return false;
}

bool withinTouchHold (const ValueTagEntry& entry, uint32_t now)
{
    // Without the touched flag, the default touchTime of 0 would pass for a recent touch while the
    // counter is low. Across the wrap, a touch at 0xFFFFFF00 and a now of 100 differ by 356, so
    // the tag still holds.
    return entry.touched && (uint32_t) (now - entry.touchTime) < ValueTag::holdMilliseconds;
}
