#pragma once

#include <juce_core/juce_core.h>

/** The guide's words: five pages in three languages, each page a title and three
    sections of heading and body.

    The strings are laid out as one table of 105 in the order
        index = ((language * numPages) + page) * stringsPerPage + k
    with language 0 English, 1 Russian, 2 traditional Chinese; page 0..4; and
    k = 0 the page title, 1 / 3 / 5 the section headings, 2 / 4 / 6 the bodies.

    Bodies are four to six short lines joined by "\n". Each is written to fit its
    section box without squeezing: wrapped at bodyWrapWidth in its language's face
    (the calligraphic face at 17.2 px, the Kai face at 18.5 px for Chinese) it
    takes at most maxBodyLines lines. The Chinese strings use only characters the
    Kai face carries, so they name the sequencer plate's Cyrillic captions by
    place and by the plate's English paper labels instead.

    The table is built once, on first use from any thread, and is read-only. */
namespace GuideText
{
constexpr int numLanguages = 3;
constexpr int numPages = 5;
constexpr int stringsPerPage = 7;   // title, then heading and body for three sections
constexpr int numSections = 3;
constexpr int numStrings = numLanguages * numPages * stringsPerPage;   // 105

enum Language { english = 0, russian = 1, chinese = 2 };

/** k of a page's title, and of section s's (0..2) heading and body. */
constexpr int titleSlot = 0;
constexpr int headingSlot (int section) { return 1 + 2 * section; }
constexpr int bodySlot (int section)    { return 2 + 2 * section; }
constexpr bool isBodySlot (int k)       { return k > 0 && k % 2 == 0; }

constexpr int indexOf (int language, int page, int k)
{
    return ((language * numPages) + page) * stringsPerPage + k;
}

/** The metrics the strings are written for, in the guide's 1170 x 615 space:
    a body is drawn from the top-left of a box 469 px wide, a heading fitted on
    one line into 477 px, a title into 650 px. The squeeze limits are the most
    a heading or title may be narrowed to fit. */
constexpr float bodyWrapWidth = 469.0f;
constexpr int maxBodyLines = 7;
constexpr float headingWidth = 477.0f, titleWidth = 650.0f;
constexpr float headingMinimumSqueeze = 0.83f, titleMinimumSqueeze = 0.85f;

constexpr float bodyHeight (int language)    { return language == chinese ? 18.5f : 17.2f; }
constexpr float headingHeight (int language) { return language == chinese ? 21.0f : 20.0f; }
constexpr float titleHeight (int language)   { return language == chinese ? 28.0f : 26.0f; }
} // namespace GuideText

/** One string of the table; an empty string for an index outside 0..104 (or a
    language, page or k outside its range). */
const juce::String& guideTextAt (int index);
const juce::String& guideText (int language, int page, int k);
