#include "PanelFonts.h"

#include "BinaryData.h"

namespace
{
    /** A typeface from an embedded font file; null when the resource is absent or
        FreeType cannot read it (such a face comes back without a family name). */
    juce::Typeface::Ptr embeddedTypeface (const char* resourceName)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (resourceName, size);

        if (data == nullptr || size <= 0)
            return nullptr;

        auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);

        if (typeface == nullptr || typeface->getName().isEmpty())
            return nullptr;

        return typeface;
    }

    juce::Font fontFromTypeface (const juce::Typeface::Ptr& typeface, float height, bool bold)
    {
        if (typeface != nullptr)
            return juce::Font (typeface).withHeight (height);

        return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
    }

    /** A code point no embedded face maps: whatever a face draws for it is the
        face's missing-glyph shape. */
    constexpr juce::juce_wchar unmappedCharacter = 0x10fffd;

    juce::Path glyphOutline (juce::Typeface& typeface, juce::juce_wchar character)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

        juce::Path outline;

        if (! glyphs.isEmpty())
            typeface.getOutlineForGlyph (glyphs.getFirst(), outline);

        return outline;
    }
}

juce::Typeface::Ptr panelTypeface (bool bold)
{
    static const juce::Typeface::Ptr regular = embeddedTypeface ("PanelSans_ttf");
    static const juce::Typeface::Ptr boldFace = embeddedTypeface ("PanelBold_ttf");
    return bold ? boldFace : regular;
}

juce::Typeface::Ptr panelMonoTypeface()
{
    static const juce::Typeface::Ptr face = embeddedTypeface ("PanelMono_ttf");
    return face;
}

juce::Typeface::Ptr guideScriptTypeface()
{
    static const juce::Typeface::Ptr face = embeddedTypeface ("GuideScript_otf");
    return face;
}

juce::Typeface::Ptr guideKaiTypeface()
{
    static const juce::Typeface::Ptr face = embeddedTypeface ("GuideKai_ttf");
    return face;
}

juce::Font panelFont (float height, bool bold)
{
    return fontFromTypeface (panelTypeface (bold), height, bold);
}

juce::Font panelMonoFont (float height)
{
    if (auto face = panelMonoTypeface())
        return juce::Font (face).withHeight (height);

    return juce::Font (juce::Font::getDefaultMonospacedFontName(), height, juce::Font::plain);
}

namespace
{
    /** How many characters of text (white space left out) the face has a glyph
        of its own for, and how many it was asked for. */
    std::pair<int, int> coverage (const juce::Typeface::Ptr& typeface, const juce::String& text)
    {
        int covered = 0, asked = 0;

        // JUCE's FreeType faces never report a missing character: FreeType maps it
        // to glyph 0 and the face draws that glyph's shape (a box, or nothing). So a
        // character is covered when its outline has ink and is not that shape.
        const auto missingShape = typeface != nullptr ? glyphOutline (*typeface, unmappedCharacter) : juce::Path();

        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto character = p.getAndAdvance();

            if (juce::CharacterFunctions::isWhitespace (character))
                continue;

            ++asked;

            if (typeface == nullptr)
                continue;

            const auto outline = glyphOutline (*typeface, character);

            if (! outline.isEmpty() && outline != missingShape)
                ++covered;
        }

        return { covered, asked };
    }
}

bool typefaceCovers (const juce::Typeface::Ptr& typeface, const juce::String& text)
{
    const auto [covered, asked] = coverage (typeface, text);
    return typeface != nullptr && covered == asked;
}

juce::Font fontForFamily (const juce::String& family, float height, bool bold, const juce::String& text)
{
    const auto panel = panelTypeface (bold);

    // The face the family stands for; a family we do not know gets the panel sans,
    // since a name lookup would draw nothing where that family is not installed.
    juce::Typeface::Ptr preferred = panel;

    if (family == "Segoe Print")
        preferred = guideScriptTypeface();
    else if (family == "KaiTi")
        preferred = guideKaiTypeface();

    const juce::Typeface::Ptr candidates[] { preferred, guideKaiTypeface(), guideScriptTypeface(), panel };

    // The first face that covers the whole text; when none does (text mixing
    // scripts), the one that covers most of it, earlier faces winning ties.
    juce::Typeface::Ptr best;
    int bestCovered = -1;

    for (auto& candidate : candidates)
    {
        if (candidate == nullptr)
            continue;

        const auto [covered, asked] = coverage (candidate, text);

        if (covered == asked)
            return fontFromTypeface (candidate, height, bold);

        if (covered > bestCovered)
        {
            bestCovered = covered;
            best = candidate;
        }
    }

    return fontFromTypeface (best, height, bold);
}
