// The embedded faces: what they cover, which one stands in for each system family
// the editor names, and that text shows on a machine without any installed font.
#include "LookTestSupport.h"

#include "editor/look/PanelFonts.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace LookTest;

namespace
{
// A juce::String built from a plain char pointer expects ASCII. Going through CharPointer_UTF8
// decodes the escaped bytes into the intended characters.
juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

const juce::String russianTitle = utf8 ("\xd0\x9f\xd0\x95\xd0\xa0\xd0\x92\xd0\xab\xd0\x95 \xd0\xa8\xd0\x90\xd0\x93\xd0\x98");         // ПЕРВЫЕ ШАГИ
const juce::String chineseTitle = utf8 ("\xe9\x96\x8b\xe5\xa7\x8b\xe4\xbd\xbf\xe7\x94\xa8");                                          // 開始使用
const juce::String chineseTab = utf8 ("\xe7\xb9\x81\xe4\xb8\xad");                                                                   // 繁中
const juce::String midiTitle = utf8 ("MIDI / \xd0\xa3\xd0\x9f\xd0\xa0\xd0\x90\xd0\x92\xd0\x9b\xd0\x95\xd0\x9d\xd0\x98\xd0\x95");     // MIDI / УПРАВЛЕНИЕ
const juce::String signs = utf8 ("\xe2\x84\x96 \xc2\xb7 \xe2\x80\x93");                                                             // № · –

// Draws the text on a clear canvas with its baseline at y 30 and counts the pixels it leaves. Ink
// alone does not tell which face painted it, so checkPicks compares the typeface as well.
int inkOf (const juce::Font& font, const juce::String& text)
{
    return inkIn (drawn (400, 40, [&] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::black);
        g.setFont (font);
        g.drawSingleLineText (text, 4, 30);
    }));
}

// One request for a font and the face it should give. The expected face is a function and not a
// pointer to a typeface, so it is fetched when the check runs and not when the table is built.
struct Pick
{
    const char* family;
    juce::String text;
    bool bold;
    juce::Typeface::Ptr (*expected)();
};

// panelTypeface takes a weight, so these two wrappers give it the form without arguments that
// Pick::expected needs.
juce::Typeface::Ptr regularPanel() { return panelTypeface (false); }
juce::Typeface::Ptr boldPanel() { return panelTypeface (true); }

const std::vector<Pick>& picks()
{
    // The family names a preferred face, and the text can overrule it: Segoe Print with Chinese
    // text gives the Kai face, KaiTi with Russian text the script face. In the last row neither
    // face covers the mixed text, and the family's own choice stays. Asking for a bold Segoe Print
    // still gives the same script face.
    static const std::vector<Pick> table {
        { "Segoe Print", "GETTING STARTED", false, guideScriptTypeface },
        { "Segoe Print", russianTitle, false, guideScriptTypeface },
        { "Segoe Print", chineseTitle, false, guideKaiTypeface },
        { "KaiTi", chineseTab, false, guideKaiTypeface },
        { "KaiTi", chineseTitle, false, guideKaiTypeface },
        { "KaiTi", "EN", false, guideKaiTypeface },
        { "KaiTi", russianTitle, false, guideScriptTypeface },
        { "Segoe UI", midiTitle, false, regularPanel },
        { "Segoe UI", midiTitle, true, boldPanel },
        { "Segoe UI", chineseTitle, false, guideKaiTypeface },
        { "Segoe Print", "GUIDE", true, guideScriptTypeface },
        { "Arial", "GUIDE", false, regularPanel },
        { "KaiTi", chineseTitle + " " + signs, false, guideKaiTypeface },
        { "Segoe Print", russianTitle + " " + chineseTab, false, guideScriptTypeface },
    };
    return table;
}

void checkPicks()
{
    for (auto& pick : picks())
    {
        const auto font = fontForFamily (pick.family, 15.0f, pick.bold, pick.text);
        // Compares pointers, so the very same typeface object is expected and not just one with an
        // equal name.
        EXPECT_EQ (font.getTypefacePtr(), pick.expected()) << pick.family << ": " << pick.text;
        EXPECT_FLOAT_EQ (font.getHeight(), 15.0f);
        // Measured at 24 instead of 15 so that even two letters leave clearly more than 30 pixels.
        EXPECT_GT (inkOf (font.withHeight (24.0f), pick.text), 30) << pick.family << ": " << pick.text;
    }
}
} // namespace

TEST (PanelFonts, PanelFacesLeaveInkForLatinCyrillicAndSigns)
{
    for (bool bold : { false, true })
    {
        ASSERT_NE (panelTypeface (bold), nullptr);

        for (auto& text : { juce::String ("VORTALUNE v0.5.0"), russianTitle, signs })
        {
            EXPECT_TRUE (typefaceCovers (panelTypeface (bold), text)) << text;
            EXPECT_GT (inkOf (panelFont (24.0f, bold), text), 30) << text;
        }

        // Tested one by one, since in the joined string a missing sign could hide behind the ink
        // of the others. The limit is 0 because a middle dot covers very few pixels.
        for (auto sign : { utf8 ("\xe2\x84\x96"), utf8 ("\xc2\xb7"), utf8 ("\xe2\x80\x93") })
            EXPECT_GT (inkOf (panelFont (24.0f, bold), sign), 0) << sign;
    }

    EXPECT_NE (panelTypeface (true), panelTypeface (false));
    EXPECT_EQ (panelFont (16.5f, false).getTypefacePtr(), panelTypeface (false));
    EXPECT_FLOAT_EQ (panelFont (16.5f, false).getHeight(), 16.5f);
    EXPECT_GT (inkOf (panelMonoFont (15.0f), "01 NOISE FIELD"), 30);
}

TEST (PanelFonts, CoverageSeesThroughTheMissingGlyphShape)
{
    // Together these lines give the gaps that fontForFamily has to work around: the panel and
    // script faces lack the Chinese characters, and the Kai face lacks Cyrillic.
    EXPECT_FALSE (typefaceCovers (panelTypeface (false), chineseTab));
    EXPECT_TRUE (typefaceCovers (guideKaiTypeface(), chineseTab));
    EXPECT_TRUE (typefaceCovers (guideKaiTypeface(), chineseTitle));
    EXPECT_FALSE (typefaceCovers (guideKaiTypeface(), russianTitle));
    EXPECT_TRUE (typefaceCovers (guideScriptTypeface(), russianTitle));
    EXPECT_FALSE (typefaceCovers (guideScriptTypeface(), chineseTab));
    EXPECT_FALSE (typefaceCovers (guideScriptTypeface(), "GUIDE " + chineseTab)) << "one missing character is enough";
    EXPECT_TRUE (typefaceCovers (guideKaiTypeface(), " \n\t")) << "white space needs no glyph";
    EXPECT_FALSE (typefaceCovers (nullptr, "A"));
}

TEST (PanelFonts, EachFamilyMapsToAnEmbeddedFaceThatCoversTheText)
{
    checkPicks();
}

// Runs the font checks again in a child process whose JUCE font list is empty
// (JUCE_FONT_PATH names an empty folder), as on a machine without fonts.
TEST (FontsWithoutSystemFonts, EveryTextStillShows)
{
    // The variable tells the two roles apart. When it is set, this process is the child and does
    // the font checks; otherwise it is the parent, which starts the child and judges its result.
    if (std::getenv ("JUCE_FONT_PATH") != nullptr)
    {
        // If installed fonts were still listed, they could supply the glyphs and the checks below
        // would prove nothing, so the test stops here.
        ASSERT_TRUE (juce::Font::findAllTypefaceNames().isEmpty()) << "the system's font list is ignored";

        OmbrikLook look;   // makes the embedded panel face the default sans-serif
        checkPicks();
        EXPECT_GT (inkOf (panelFont (20.0f, true), russianTitle), 30);
        EXPECT_GT (inkOf (juce::Font (14.0f), "RAND CLK"), 30) << "the default sans-serif";
        EXPECT_GT (inkOf (juce::Font (14.0f, juce::Font::bold), "TITLE"), 30) << "also when asked for bold";
        EXPECT_EQ (look.getComboBoxFont (*std::make_unique<juce::ComboBox>()).getTypefacePtr(), panelTypeface (false));

        juce::Label label ({}, "ARCHIVE -> MASTER / PARALLEL");
        label.setSize (220, 20);
        label.setLookAndFeel (&look);
        EXPECT_GT (inkIn (snapshot (label)), 30) << "a label in the default font";
        label.setLookAndFeel (nullptr);
        // Without this return the child would go on to start a child of its own, and so on without
        // end.
        return;
    }

    // TemporaryFile only provides an unused path; the folder itself is made on the next line and
    // stays empty.
    juce::TemporaryFile emptyFolder;
    ASSERT_TRUE (emptyFolder.getFile().createDirectory());

    juce::ChildProcess child;
    // The env command sets the variable for the child alone and then runs this same test program,
    // with a filter that selects just this test.
    ASSERT_TRUE (child.start (juce::StringArray {
        "/usr/bin/env", "JUCE_FONT_PATH=" + emptyFolder.getFile().getFullPathName(),
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
        "--gtest_filter=FontsWithoutSystemFonts.EveryTextStillShows" }));

    // Reading comes before waiting, because a child that fills its output pipe would block until
    // someone empties it. The wait is limited to 60 seconds.
    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    emptyFolder.getFile().deleteRecursively();

    EXPECT_EQ (child.getExitCode(), 0u) << output;
    // A filter that matches no test can also end with exit code 0, so the output has to confirm
    // that one test really ran and passed.
    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
}
