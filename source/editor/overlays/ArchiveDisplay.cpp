/*
 * Draws a small screen from a handful of public fields: background and glass shading first, then
 * the text. The text methods derive their strings from those fields at each call, and nothing is
 * cached. paint runs drawTextLines five times, four faint and shifted for the glow and once at
 * full strength. The fields are plain data, so a caller that changes them also has to ask for a
 * repaint.
 */
#include "editor/overlays/ArchiveDisplay.h"

#include "editor/look/PanelFonts.h"
#include "ParameterTable.h"

#include <cmath>

namespace
{
const juce::Colour phosphor (0xff3ff9b4);

// Longer than any recording: keeps the conversion to whole seconds defined.
constexpr float longestTimeSeconds = 1.0e7f;

// Text column, and the state and time row that shares one line.
constexpr int columnX = 14, columnInset = 28;
// The time box starts at 123 and is 137 narrower than the screen, so its right edge lies 14 from
// the border, like that of the text column.
constexpr int stateRowY = 85, stateRowHeight = 18, stateWidth = 110, timeX = 123, timeInset = 137;

// Halo copies of the text: moved by this much each way, drawn faint.
constexpr float haloOffset = 0.8f;
constexpr float haloStrength = 0.055f;

// Pads only: a number of three digits or more is kept whole.
juce::String twoDigits (int number)
{
    return juce::String (number).paddedLeft ('0', 2);
}

void fillLinear (juce::Graphics& g, juce::Colour from, juce::Point<float> start, juce::Colour to,
                 juce::Point<float> end, juce::Rectangle<float> area)
{
    g.setGradientFill (juce::ColourGradient (from, start, to, end, false));
    g.fillRect (area);
}
} // namespace

ArchiveDisplay::ArchiveDisplay()
{
    setComponentID ("archive_crt");
}

// Fractions of a second are dropped and there is no hour field: 75.9 gives 1:15 and 3600 gives
// 60:00.
juce::String ArchiveDisplay::timeText (float seconds)
{
    // Infinity and NaN are caught here and become zero; the bound below is for large finite
    // values.
    if (! std::isfinite (seconds) || seconds < 0.0f)
        seconds = 0.0f;

    // The limit is applied while the value is still a float, because converting one beyond the
    // range of int is undefined.
    const auto whole = (int) juce::jmin (seconds, longestTimeSeconds);
    return juce::String (whole / 60) + ":" + twoDigits (whole % 60);
}

// The order of the tests is the priority: a decode error hides everything else, and a playing clip
// reads PLAY even at its last position.
juce::String ArchiveDisplay::stateWord() const
{
    if (! shownValid)
        return "DECODE ERROR";

    if (shownPlaying)
        return "PLAY";

    // A length of zero means there is no end to have reached, so position 0 of 0 reads STOP, not
    // END.
    if (shownLength > 0.0f && shownPosition >= shownLength)
        return "END";

    return "STOP";
}

juce::String ArchiveDisplay::stateLine() const
{
    return stateWord() + " / " + (shownLoop ? "LOOP" : "ONCE");
}

juce::String ArchiveDisplay::headerText() const
{
    return "ARCHIVE MEMORY / " + twoDigits (clipIndex() + 1) + " OF " + twoDigits (numArchiveClips);
}

int ArchiveDisplay::clipIndex() const
{
    return juce::jlimit (0, numArchiveClips - 1, shownClip);
}

void ArchiveDisplay::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bounds = getLocalBounds().toFloat();

    g.fillAll (juce::Colour (0xff010805));

    // The clip to the rounded glass holds for all that follows, until the matching restoreState at
    // the end.
    g.saveState();
    juce::Path glass;
    glass.addRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, w - 2.0f), juce::jmax (0.0f, h - 2.0f), 13.0f);
    g.reduceClipRegion (glass);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0c4833), w / 2.0f, h / 2.0f,
                                             juce::Colour (0xff010c08), w + 8.0f, h / 2.0f, true));
    g.fillRect (bounds);

    g.setGradientFill (juce::ColourGradient (phosphor.withAlpha (0.06f), 82.0f, 39.0f,
                                             juce::Colours::transparentBlack, 178.0f, 39.0f, true));
    g.fillRect (bounds);

    // One dark row in every four, drawn before the text so that the letters are not striped.
    g.setColour (juce::Colours::black.withAlpha (0.035f));
    for (int y = 2; y < getHeight(); y += 4)
        g.fillRect (0, y, getWidth(), 1);

    const auto black = juce::Colours::black;
    const auto clear = juce::Colours::transparentBlack;
    fillLinear (g, black.withAlpha (0.44f), { 0.0f, 0.0f }, clear, { 19.0f, 0.0f }, { 0.0f, 0.0f, 19.0f, h });
    fillLinear (g, clear, { w - 19.0f, 0.0f }, black.withAlpha (0.47f), { w, 0.0f }, { w - 19.0f, 0.0f, 19.0f, h });
    fillLinear (g, black.withAlpha (0.28f), { 0.0f, 0.0f }, clear, { 0.0f, 11.0f }, { 0.0f, 0.0f, w, 11.0f });
    fillLinear (g, clear, { 0.0f, h - 12.0f }, black.withAlpha (0.37f), { 0.0f, h }, { 0.0f, h - 12.0f, w, 12.0f });

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.075f), 55.0f, 14.0f,
                                             juce::Colours::transparentWhite, 158.0f, 37.0f, true));
    g.fillEllipse (-8.0f, -15.0f, 196.0f, 82.0f);

    // The halo: four faint copies a fraction of a pixel off each way.
    const juce::Point<float> haloOffsets[] = { { -haloOffset, 0.0f }, { haloOffset, 0.0f },
                                               { 0.0f, -haloOffset }, { 0.0f, haloOffset } };
    for (const auto offset : haloOffsets)
    {
        g.saveState();
        g.addTransform (juce::AffineTransform::translation (offset.x, offset.y));
        drawTextLines (g, haloStrength);
        g.restoreState();
    }

    drawTextLines (g, 1.0f);
    g.restoreState();
}

// strength scales the opacity of every line, so the glow and the sharp text share one layout and
// cannot drift apart.
void ArchiveDisplay::drawTextLines (juce::Graphics& g, float strength) const
{
    const int columnWidth = getWidth() - columnInset;
    const auto& recording = archiveRecordingNames[clipIndex()];

    g.setColour (phosphor.withAlpha (0.75f * strength));
    g.setFont (panelFont (10.0f, false));
    g.drawText (headerText(), columnX, 7, columnWidth, 15, juce::Justification::centredLeft, true);

    // The title squeezes to 70 % of its width before it is cut short.
    g.setColour (phosphor.withAlpha (strength));
    g.setFont (panelFont (18.0f, true));
    g.drawFittedText (recording.title, columnX, 27, columnWidth, 24, juce::Justification::centredLeft, 1, 0.7f);

    g.setColour (phosphor.withAlpha (0.84f * strength));
    g.setFont (panelFont (11.0f, false));
    g.drawText (recording.fileName, columnX, 55, columnWidth, 17, juce::Justification::centredLeft, true);

    g.setColour (phosphor.withAlpha (strength));
    // Both texts of this row still use the 11 high font set for the file name.
    g.drawText (stateLine(), columnX, stateRowY, stateWidth, stateRowHeight, juce::Justification::centredLeft, true);
    g.drawText (timeText (shownPosition) + " / " + timeText (shownLength),
                timeX, stateRowY, getWidth() - timeInset, stateRowHeight, juce::Justification::centredRight, true);
}
