// The guide's text table: titles and headings as printed, bodies that fit their
// boxes in the embedded faces, and the three languages naming the same controls.
#include "editor/overlays/GuideText.h"

#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <set>
#include <vector>

namespace
{
using namespace GuideText;

juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

juce::String languageName (int language)
{
    return language == english ? "English" : language == russian ? "Russian" : "Chinese";
}

juce::String where (int index)
{
    const int language = index / (numPages * stringsPerPage);
    const int page = (index / stringsPerPage) % numPages;
    return languageName (language) + " page " + juce::String (page + 1)
         + " k " + juce::String (index % stringsPerPage) + " (index " + juce::String (index) + ")";
}

/** The faces the guide draws with: the calligraphic face for English and
    Russian, the Kai subset for Chinese. Made once for the whole program. */
juce::Typeface::Ptr faceFor (int language)
{
    static const juce::Typeface::Ptr script
        = juce::Typeface::createSystemTypefaceFor (BinaryData::GuideScript_otf, (size_t) BinaryData::GuideScript_otfSize);
    static const juce::Typeface::Ptr kai
        = juce::Typeface::createSystemTypefaceFor (BinaryData::GuideKai_ttf, (size_t) BinaryData::GuideKai_ttfSize);
    return language == chinese ? kai : script;
}

juce::Font fontFor (int language, float height)
{
    return juce::Font (faceFor (language)).withHeight (height);
}

/** A body laid out as the guide draws it: top-left in a box of the wrap width,
    at most seven lines, through the line-break path that wraps and never squeezes. */
struct BodyLayout
{
    int lines = 0;
    float widest = 0.0f;   // right edge of the farthest glyph from the box's left
};

BodyLayout layOutBody (const juce::Font& font, const juce::String& text, float width)
{
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font, text, 0.0f, 0.0f, width, 1000.0f,
                          juce::Justification::topLeft, maxBodyLines, 0.82f);

    std::set<int> baselines;
    BodyLayout layout;
    for (int i = 0; i < glyphs.getNumGlyphs(); ++i)
    {
        const auto& glyph = glyphs.getGlyph (i);
        if (glyph.isWhitespace())
            continue;
        baselines.insert (juce::roundToInt (glyph.getBaselineY() * 100.0f));
        layout.widest = juce::jmax (layout.widest, glyph.getRight());
    }
    layout.lines = (int) baselines.size();
    return layout;
}

/** Width of one unwrapped line, measured as a one-line fit measures it. */
float lineWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text.trim(), 0.0f, 0.0f);
    const int n = glyphs.getNumGlyphs();
    return n == 0 ? 0.0f : glyphs.getGlyph (n - 1).getRight() - glyphs.getGlyph (0).getLeft();
}

/** A face whose file lacks a character answers with its "missing" glyph (an
    empty outline or the notdef box), so a character is its own when its outline
    has ink and differs from that of a character no face carries. */
bool hasOwnGlyph (juce::Typeface& face, juce::juce_wchar character)
{
    auto outlineOf = [&face] (juce::juce_wchar c)
    {
        juce::Array<int> glyphNumbers;
        juce::Array<float> offsets;
        face.getGlyphPositions (juce::String::charToString (c), glyphNumbers, offsets);
        juce::Path outline;
        if (! glyphNumbers.isEmpty())
            face.getOutlineForGlyph (glyphNumbers.getFirst(), outline);
        return outline;
    };

    static const juce::juce_wchar unassigned = 0x10fffd;   // a private-use point no guide face fills
    const auto outline = outlineOf (character);
    return ! outline.isEmpty() && outline.toString() != outlineOf (unassigned).toString();
}

int sourceLines (const juce::String& body)
{
    return juce::StringArray::fromTokens (body, "\n", "").size();
}

std::vector<int> bodyIndices()
{
    std::vector<int> indices;
    for (int i = 0; i < numStrings; ++i)
        if (isBodySlot (i % stringsPerPage))
            indices.push_back (i);
    return indices;
}
} // namespace

//==============================================================================
TEST (GuideTextTable, EveryStringIsWrittenAndNothingLiesOutsideTheTable)
{
    for (int i = 0; i < numStrings; ++i)
        EXPECT_TRUE (guideTextAt (i).trim().isNotEmpty()) << where (i);

    EXPECT_TRUE (guideTextAt (-1).isEmpty());
    EXPECT_TRUE (guideTextAt (numStrings).isEmpty());
    EXPECT_TRUE (guideText (3, 0, 0).isEmpty());
    EXPECT_TRUE (guideText (0, 5, 0).isEmpty());
    EXPECT_TRUE (guideText (0, 0, 7).isEmpty());
    EXPECT_TRUE (guideText (-1, 0, 0).isEmpty());
}

TEST (GuideTextTable, TitlesAndHeadingsStandAsPrintedAtTheirIndices)
{
    // Per language: each page's title and its three headings, pages 1..5.
    const char* const printed[numLanguages][numPages][4] =
    {
        { { "GETTING STARTED", "POWER & FIRST SOUND", "PRESETS", "LISTENING PATH" },
          { "THE MACHINE", "CORE & STRUCTURE", "PRESSURE & CHAMBER", "DETECTOR & MATERIAL" },
          { "PATCH FIELD", "MAKE A CONNECTION", "SOURCES & MOTION", "EDIT & VIEW" },
          { "ARCHIVE & PERFORMANCE", "PLAY AN ARCHIVE", "LIVE CONTROLS", "RECOVERY & BROWSING" },
          { "16-STEP SEQUENCER", "OPEN & PROGRAM", "RUNNING ORDER", "TRANSPORT & MEMORY" } },
        { { "ПЕРВЫЕ ШАГИ", "ПИТАНИЕ И ПЕРВЫЙ ЗВУК", "ПРЕСЕТЫ", "ЗВУКОВОЙ ТРАКТ" },
          { "УСТРОЙСТВО", "ЯДРО И СТРУКТУРА", "ДАВЛЕНИЕ И КАМЕРА", "ДЕТЕКТОР И МАТЕРИАЛ" },
          { "КОММУТАЦИЯ", "СОЕДИНЕНИЕ", "ИСТОЧНИКИ", "НАСТРОЙКА И ВИД" },
          { "АРХИВ И ИГРА", "АРХИВНАЯ ЗАПИСЬ", "ИГРОВЫЕ ОРГАНЫ", "ОСТАНОВКА И ПРОСМОТР" },
          { "СЕКВЕНСОР / 16 ШАГОВ", "ОТКРЫТЬ И ЗАПИСАТЬ", "ПОРЯДОК", "ПУСК И ПАМЯТЬ" } },
        { { "開始使用", "啟動與第一個聲音", "預設檔案", "聲音路徑" },
          { "聲音機構", "核心與結構", "壓力與腔室", "探測器與材料" },
          { "跳線區", "接上一條跳線", "訊號來源", "調整與顯示" },
          { "檔案播放與演奏", "播放檔案", "演奏控制", "停止與瀏覽" },
          { "16 步音序器", "開啟與設定步進", "播放順序", "運行與記憶" } },
    };

    for (int language = 0; language < numLanguages; ++language)
        for (int page = 0; page < numPages; ++page)
        {
            const int title = indexOf (language, page, titleSlot);
            EXPECT_EQ (guideTextAt (title), utf8 (printed[language][page][0])) << where (title);

            for (int section = 0; section < numSections; ++section)
            {
                const int heading = indexOf (language, page, headingSlot (section));
                EXPECT_EQ (guideTextAt (heading), utf8 (printed[language][page][1 + section])) << where (heading);
            }
        }

    // The index formula itself, pinned at a few places.
    EXPECT_EQ (guideTextAt (0), "GETTING STARTED");
    EXPECT_EQ (guideTextAt (33), "TRANSPORT & MEMORY");
    EXPECT_EQ (guideTextAt (35), utf8 ("ПЕРВЫЕ ШАГИ"));
    EXPECT_EQ (guideTextAt (99), utf8 ("開啟與設定步進"));
    EXPECT_EQ (guideText (chinese, 4, headingSlot (0)), guideTextAt (99));
}

TEST (GuideTextTable, EveryBodyIsFourToSixShortLines)
{
    for (const int i : bodyIndices())
    {
        const auto& body = guideTextAt (i);
        const int lines = sourceLines (body);
        EXPECT_GE (lines, 4) << where (i);
        EXPECT_LE (lines, 6) << where (i);
        EXPECT_FALSE (body.contains ("\n\n") || body.startsWith ("\n") || body.endsWith ("\n")) << where (i);
        EXPECT_FALSE (body.containsChar ('\r')) << where (i);
    }
}

//==============================================================================
TEST (GuideTextFit, TheLineCountSeesWrapsAndBreaks)
{
    // A measuring fault would let every body pass; a body known to be too long shows it.
    const auto font = fontFor (english, bodyHeight (english));
    const juce::String shortLine ("PLAY starts it.");
    juce::String longLine;
    while (lineWidth (font, longLine) < 2.5f * bodyWrapWidth)
        longLine << "STOP stops only the archive. ";

    EXPECT_EQ (layOutBody (font, shortLine, bodyWrapWidth).lines, 1);
    EXPECT_EQ (layOutBody (font, shortLine + "\n" + shortLine, bodyWrapWidth).lines, 2);
    EXPECT_EQ (layOutBody (font, longLine.trim(), bodyWrapWidth).lines, 3);

    juce::StringArray eight;
    for (int i = 0; i < 8; ++i)
        eight.add (shortLine);
    EXPECT_GT (layOutBody (font, eight.joinIntoString ("\n"), bodyWrapWidth).lines, maxBodyLines);

    // Chinese wraps between characters, without spaces.
    const auto kai = fontFor (chinese, bodyHeight (chinese));
    juce::String han;
    while (lineWidth (kai, han) < 1.5f * bodyWrapWidth)
        han << utf8 ("音序器");
    EXPECT_EQ (layOutBody (kai, han, bodyWrapWidth).lines, 2);
}

TEST (GuideTextFit, EveryBodyFitsItsBoxUnsqueezed)
{
    for (const int i : bodyIndices())
    {
        const int language = i / (numPages * stringsPerPage);
        const auto layout = layOutBody (fontFor (language, bodyHeight (language)), guideTextAt (i), bodyWrapWidth);

        EXPECT_LE (layout.lines, maxBodyLines) << where (i);
        EXPECT_LE (layout.widest, bodyWrapWidth) << where (i);
    }
}

TEST (GuideTextFit, TitlesAndHeadingsFitOnOneLineWithinTheirSqueeze)
{
    for (int i = 0; i < numStrings; ++i)
    {
        const int k = i % stringsPerPage;
        if (isBodySlot (k))
            continue;

        const int language = i / (numPages * stringsPerPage);
        const bool title = k == titleSlot;
        const auto font = fontFor (language, title ? titleHeight (language) : headingHeight (language));
        const float width = lineWidth (font, guideTextAt (i));
        const float box = title ? titleWidth : headingWidth;
        const float squeeze = title ? titleMinimumSqueeze : headingMinimumSqueeze;

        EXPECT_GT (width, 0.0f) << where (i);
        EXPECT_LT (width * squeeze, box) << where (i) << " needs " << box / width;
    }
}

TEST (GuideTextFit, EveryCharacterHasAGlyphOfItsOwnInItsFace)
{
    ASSERT_NE (faceFor (english), nullptr);
    ASSERT_NE (faceFor (chinese), nullptr);

    // The check itself: the calligraphic face has Latin and Cyrillic but no Han,
    // the Kai subset has Han but no Cyrillic.
    EXPECT_TRUE (hasOwnGlyph (*faceFor (english), 'A'));
    EXPECT_TRUE (hasOwnGlyph (*faceFor (english), 0x0416));    // Ж
    EXPECT_FALSE (hasOwnGlyph (*faceFor (english), 0x97f3));   // 音
    EXPECT_TRUE (hasOwnGlyph (*faceFor (chinese), 0x97f3));
    EXPECT_FALSE (hasOwnGlyph (*faceFor (chinese), 0x0416));

    for (int i = 0; i < numStrings; ++i)
    {
        const int language = i / (numPages * stringsPerPage);
        auto& face = *faceFor (language);
        const auto& text = guideTextAt (i);

        for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        {
            const auto c = *p;
            if (juce::CharacterFunctions::isWhitespace (c))
                continue;
            EXPECT_TRUE (hasOwnGlyph (face, c))
                << where (i) << ": no glyph for U+" << juce::String::toHexString ((int) c).toUpperCase()
                << " '" << juce::String::charToString (c) << "'";
        }
    }
}

//==============================================================================
namespace
{
bool isWordCharacter (juce::juce_wchar c)
{
    return (c < 0x80 && juce::CharacterFunctions::isLetterOrDigit (c))
        || (c >= 0x0400 && c < 0x0530);   // Cyrillic
}

/** The name stands in the text as a word of its own: not inside a longer word. */
bool namesControl (const juce::String& text, const juce::String& name)
{
    for (int from = text.indexOf (name); from >= 0; from = text.indexOf (from + 1, name))
    {
        const int end = from + name.length();
        const bool clearBefore = from == 0 || ! isWordCharacter (text[from - 1]) || ! isWordCharacter (name[0]);
        const bool clearAfter = end >= text.length() || ! isWordCharacter (text[end])
                             || ! isWordCharacter (name[name.length() - 1]);
        if (clearBefore && clearAfter)
            return true;
    }
    return false;
}

bool hasCyrillic (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p >= 0x0400 && *p < 0x0530)
            return true;
    return false;
}
} // namespace

TEST (GuideTextTable, EveryLanguageNamesTheControlsItsEnglishTwinNames)
{
    // Names printed on the panel and the sequencer plate, and the preset extension.
    const char* const names[] =
    {
        "INIT", "MIDI", "MIDI / DRONE", "DRONE", "PLAY (HOLD)", "USER", "SAVE", "LOAD", "SIZE", ".obrk",
        "CORE", "DETECTOR", "STRUCTURE", "PRESSURE", "CHAMBER", "MASTER OUTPUT", "FEEDBACK", "DRIVE",
        "CORE TYPE", "ELECTRICAL", "CORIUM", "TUNE", "SHAPE", "FM", "MATERIAL", "DECAY", "DAMP", "MIX",
        "FOLD", "CUTOFF", "TYPE", "GEIGER", "FRACTURE", "DENSITY", "MATERIAL RATE", "FREEZE",
        "RESET MATERIAL", "CLICK LEVEL", "CV", "LFO", "WAVE MORPH", "LFO RATE", "BPM SYNC", "BEAT DIVISION",
        "RANDOM MODE", "RANDOM RATE", "FREE", "S/H", "S/H TRIG", "PATCH 16", "HIDE CABLES", "FILE", "PLAY",
        "RETRIGGER", "STOP", "LOOP", "DAMP (PRESS)", "MUTE", "MASTER", "STOP ALL", "DRONE NOTE",
        "START", "SYNC", "RESET",
        "СЕКВ.", "ТЕМП", "ДЛИНА", "ДЛИТ. ЗВУКА", "ПОРЯДОК", "ПРЯМО", "НАЗАД", "СЛУЧАЙНО", "МАЯТНИК",
        "ПУСК", "СТОП", "СИНХР.", "СБРОС", "ЗАКРЫТЬ",
    };

    for (const int englishIndex : bodyIndices())
    {
        if (englishIndex >= numPages * stringsPerPage)
            break;

        const auto& englishBody = guideTextAt (englishIndex);
        for (const int language : { russian, chinese })
        {
            const int index = englishIndex + language * numPages * stringsPerPage;
            for (const auto* raw : names)
            {
                const auto name = utf8 (raw);
                // The Kai face has no Cyrillic: Chinese names the plate's Russian
                // captions by place and by its English paper labels instead.
                if (language == chinese && hasCyrillic (name))
                    continue;
                if (namesControl (englishBody, name))
                {
                    EXPECT_TRUE (namesControl (guideTextAt (index), name)) << where (index) << " lacks " << name;
                }
            }
        }
    }
}
