#pragma once

#include <juce_graphics/juce_graphics.h>

/** The panel's embedded typefaces, made once per process on first use (any thread).

    panelFont is the face of every panel text. The guide and the MIDI setup title
    name system families ("Segoe Print", "KaiTi", "Segoe UI") that Linux machines
    rarely have; fontForFamily maps each to an embedded face that covers the text
    it is asked to draw, falling back to the panel faces, so every language shows
    on a machine with no fonts installed. */

/** Regular or bold panel face at a height in panel pixels. Callers keep the
    style as it is: restyling a font made from a typeface looks the family up by
    name, which may not exist on the machine. */
juce::Font panelFont (float height, bool bold);

/** The embedded monospaced face (the factory display), plain, at a height. */
juce::Font panelMonoFont (float height);

/** The embedded typefaces; null when the resource is missing or unreadable. */
juce::Typeface::Ptr panelTypeface (bool bold);
juce::Typeface::Ptr panelMonoTypeface();
juce::Typeface::Ptr guideScriptTypeface();   // calligraphic Latin and Cyrillic
juce::Typeface::Ptr guideKaiTypeface();      // Kai brush face, traditional Chinese

/** True when every character of text has a glyph of its own in the typeface
    (white space excepted): not the face's missing-glyph shape, and not empty. */
bool typefaceCovers (const juce::Typeface::Ptr& typeface, const juce::String& text);

/** A font standing in for a named system family, chosen so that it covers text:
    "Segoe Print" -> the calligraphic face, "KaiTi" -> the Kai face, "Segoe UI" ->
    the panel sans; any face that misses a glyph of text gives way to the next
    (Kai, then the calligraphic face, then the panel face), and when none covers
    all of it, the one that covers most wins. Plain unless bold (only the panel
    sans has a bold face). */
juce::Font fontForFamily (const juce::String& family, float height, bool bold, const juce::String& text);
