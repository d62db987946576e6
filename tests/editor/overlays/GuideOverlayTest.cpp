// The guide overlay: pages and languages through its own buttons, the footer,
// the picture box, bodies kept inside their boxes, and each page drawn.

#include "../EditorTestSupport.h"

#include "editor/overlays/GuideText.h"
#include "editor/panel/EmbeddedImages.h"

namespace
{
    using SoundPanel = OmbrikEditor::SoundPanel;

    juce::TextButton& buttonOf (SoundPanel& guide, const char* id) { return findAs<juce::TextButton> (guide, id); }

    // Paints the whole guide, children included, off screen. Borrows the look for the paint and
    // takes it off again, so the guide is not left holding a pointer to the caller's object.
    juce::Image renderGuide (SoundPanel& guide, OmbrikLook& look)
    {
        guide.setLookAndFeel (&look);
        guide.setBounds (0, 0, 1170, 615);
        juce::Image image (juce::Image::RGB, 1170, 615, true);
        juce::Graphics g (image);
        guide.paintEntireComponent (g, true);
        guide.setLookAndFeel (nullptr);
        return image;
    }

    /** Pixels noticeably darker than the paper: the guide's ink. */
    int inkIn (const juce::Image& image, juce::Rectangle<int> area)
    {
        // Brightness is the largest of the three channels, so a pixel counts only when red, green
        // and blue are all at most 114 of 255. The right and bottom edges are exclusive.
        int ink = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() < 0.45f)
                    ++ink;
        return ink;
    }

    // The text boxes in the coordinates of the 1170 x 615 guide, valid only at that size. They
    // fill three places of a two-by-two grid, and the picture box takes the fourth.
    const juce::Rectangle<int> sections[] = { { 69, 128, 477, 185 }, { 617, 128, 477, 185 }, { 69, 337, 477, 189 } };
    const juce::Rectangle<int> pictureBox { 617, 337, 477, 185 };
}

TEST (GuideOverlay, OpensOnTheFirstPageInEnglish)
{
    SoundPanel guide;
    EXPECT_EQ (guide.getComponentID(), "guide_overlay");
    EXPECT_EQ (guide.getPage(), 0);
    EXPECT_EQ (guide.getLanguage(), GuideText::english);
    EXPECT_FALSE (buttonOf (guide, "guide_previous").isEnabled());
    EXPECT_TRUE (buttonOf (guide, "guide_next").isEnabled());
    EXPECT_TRUE (buttonOf (guide, "guide_lang_en").getToggleState());
    EXPECT_FALSE (buttonOf (guide, "guide_lang_ru").getToggleState());
    EXPECT_FALSE (buttonOf (guide, "guide_lang_cn").getToggleState());
    // The caption is spelled as UTF-8 bytes and wrapped in CharPointer_UTF8, because
    // juce::String's plain char constructor expects ASCII.
    EXPECT_EQ (buttonOf (guide, "guide_lang_cn").getButtonText(), juce::String (juce::CharPointer_UTF8 ("\xe7\xb9\x81\xe4\xb8\xad")));

    guide.setBounds (0, 0, 1170, 615);
    EXPECT_EQ (buttonOf (guide, "guide_previous").getBounds(), juce::Rectangle<int> (434, 553, 94, 38));
    EXPECT_EQ (buttonOf (guide, "guide_lang_cn").getBounds(), juce::Rectangle<int> (883, 64, 67, 32));
}

TEST (GuideOverlay, TheArrowsStayWithinFivePagesAndTheTabsShowOneLanguage)
{
    SoundPanel guide;
    auto& next = buttonOf (guide, "guide_next");
    auto& previous = buttonOf (guide, "guide_previous");

    // Seven clicks are three more than the four steps from page 0 to page 4, so the surplus must
    // have no effect.
    for (int i = 0; i < 7; ++i)
        next.triggerClick();
    // triggerClick only posts the click. Until the queue is drained, the page and the button
    // states are still the old ones.
    drainPostedMessages();
    EXPECT_EQ (guide.getPage(), 4);
    EXPECT_FALSE (next.isEnabled());
    EXPECT_TRUE (previous.isEnabled());

    previous.triggerClick();
    drainPostedMessages();
    EXPECT_EQ (guide.getPage(), 3);

    // English is already on, so it comes last: each click then really changes the language.
    const std::pair<const char*, int> tabs[] = { { "guide_lang_ru", 1 }, { "guide_lang_cn", 2 }, { "guide_lang_en", 0 } };
    for (auto& [id, language] : tabs)
    {
        buttonOf (guide, id).triggerClick();
        drainPostedMessages();
        EXPECT_EQ (guide.getLanguage(), language);
        int on = 0;
        for (auto* tab : { "guide_lang_en", "guide_lang_ru", "guide_lang_cn" })
            on += buttonOf (guide, tab).getToggleState() ? 1 : 0;
        EXPECT_EQ (on, 1);
        EXPECT_TRUE (buttonOf (guide, id).getToggleState());
    }

    // Out-of-range requests are held at the nearest end: language 7 becomes 2. changePage takes a
    // step, not a page number, so -20 from page 3 stops at 0.
    guide.setLanguage (7);
    EXPECT_EQ (guide.getLanguage(), 2);
    guide.changePage (-20);
    EXPECT_EQ (guide.getPage(), 0);
}

TEST (GuideOverlay, PageAndLanguageOutliveClosingAndReopening)
{
    EditorHarness harness (100);
    auto& editor = harness.ed();
    // This reference is used across the close and the reopening, so closing must hide the panel
    // and not destroy it. Page and language survive inside that same object.
    auto& guide = harness.find<SoundPanel> ("guide_overlay");

    editor.showGuide (true);
    guide.changePage (2);
    guide.setLanguage (GuideText::russian);
    harness.find<juce::Button> ("guide_close").triggerClick();
    drainPostedMessages();
    EXPECT_FALSE (guide.isVisible());

    editor.showGuide (true);
    EXPECT_TRUE (guide.isVisible());
    EXPECT_EQ (guide.getPage(), 2);
    EXPECT_EQ (guide.getLanguage(), GuideText::russian);
}

TEST (GuideOverlay, EveryPageInEveryLanguageIsDrawnInItsPlaces)
{
    // Declared before the guide, so the look is destroyed after it.
    OmbrikLook look;
    SoundPanel guide;

    for (int language = 0; language < GuideText::numLanguages; ++language)
    {
        guide.setLanguage (language);
        for (int page = 0; page < GuideText::numPages; ++page)
        {
            // The step is relative to the page now showing. When a new language begins, the guide
            // still stands on the last page, so the first step is 0 - 4 = -4.
            guide.changePage (page - guide.getPage());
            const auto image = renderGuide (guide, look);
            saveScreenshot (image, "guide-" + juce::String (language) + "-" + juce::String (page + 1));

            // Cuts 40 px off the top, then 4 px off each side: the first box becomes (73, 172,
            // 469, 137). Ink along the box's edges is left out of the count.
            for (auto& section : sections)
                EXPECT_GT (inkIn (image, section.withTrimmedTop (40).reduced (4)), 300) << language << "/" << page;
            EXPECT_GT (inkIn (image, { 67, 38, 650, 53 }), 200) << "title " << language << "/" << page;
            // The area starts at x = 538, 10 px past the right edge of the previous button (434 +
            // 94 = 528), so the button's own ink is not counted.
            EXPECT_GT (inkIn (image, { 538, 558, 93, 27 }), 30) << "footer " << language << "/" << page;

            // The picture changes the box against the bare paper around it.
            const auto corner = image.getPixelAt (pictureBox.getCentreX(), pictureBox.getCentreY());
            // The box ends at x = 617 + 477 = 1094, so this point lies 36 px to its right.
            const auto paper = image.getPixelAt (1130, 330);
            EXPECT_NE (corner, paper) << "picture " << language << "/" << page;
        }
    }
}

TEST (GuideOverlay, TheTapeArchivePictureIsItsCropFittedInTheBox)
{
    // The crop of 1350 x 720 fits 185 px high: about (682, 337, 347, 185), centred in the box.
    OmbrikLook look;
    SoundPanel guide;
    guide.changePage (3);
    const auto page = renderGuide (guide, look);

    // The paper alone, stretched to the guide's size. Inside the box, a pixel that differs from it
    // belongs to the picture, which holds only while the guide draws its paper in exactly this
    // way.
    juce::Image paper (juce::Image::RGB, 1170, 615, true);
    {
        juce::Graphics g (paper);
        g.drawImage (embeddedImage ("GuidePaper_png"), paper.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    // Grows to the smallest rectangle holding every differing pixel.
    juce::Rectangle<int> drawn;
    for (int y = pictureBox.getY(); y < pictureBox.getBottom(); ++y)
        for (int x = pictureBox.getX(); x < pictureBox.getRight(); ++x)
            if (page.getPixelAt (x, y) != paper.getPixelAt (x, y))
                drawn = drawn.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : drawn.getUnion ({ x, y, 1, 1 });

    ASSERT_FALSE (drawn.isEmpty());
    // The fitted rectangle with one pixel of slack on each side. 185 * 1350 / 720 gives the width
    // of 347, and (477 - 347) / 2 = 65 puts its left edge at 682.
    EXPECT_TRUE (juce::Rectangle<int> (681, 336, 349, 187).contains (drawn)) << drawn.toString();
    // Picture pixels that equal the paper go unseen, so the width need not reach the full 347.
    EXPECT_GT (drawn.getWidth(), 200);
}

TEST (GuideOverlay, FootersCountThePagesInTheirLanguage)
{
    for (int page = 0; page < 5; ++page)
    {
        // footerText takes a page counted from 0 and prints it counted from 1: page 0 reads as 1 /
        // 5.
        const juce::String n (page + 1);
        EXPECT_EQ (SoundPanel::footerText (GuideText::english, page), "PAGE " + n + " / 5");
        EXPECT_EQ (SoundPanel::footerText (GuideText::russian, page),
                   juce::String (juce::CharPointer_UTF8 ("\xd0\x9b\xd0\x98\xd0\xa1\xd0\xa2 ")) + n + " / 5");
        EXPECT_EQ (SoundPanel::footerText (GuideText::chinese, page),
                   juce::String (juce::CharPointer_UTF8 ("\xe7\xac\xac ")) + n
                       + juce::String (juce::CharPointer_UTF8 (" / 5 \xe9\xa0\x81")));
    }
}

TEST (GuideOverlay, AnOverlongBodyNeverLeavesItsBox)
{
    // Fourteen source lines in 120 px would leave under 9 px for each, even before the long ones
    // wrap.
    juce::String body;
    for (int line = 0; line < 14; ++line)
        body << "This line of a body that is far too long for its box goes on and on, line " << line << "\n";

    // The image leaves bare white around the box, 40 px left, 60 right, 30 above and 110 below, so
    // a spill on any side shows.
    const juce::Rectangle<int> box (40, 30, 300, 120);
    for (int language : { 0, 2 })
    {
        juce::Image image (juce::Image::RGB, 400, 260, true);
        {
            // The inner scope ends the Graphics before the pixels are read.
            juce::Graphics g (image);
            g.fillAll (juce::Colours::white);
            SoundPanel::drawSectionBody (g, body, box, language);
        }

        // Anything not pure white counts, so even the faint edge of a glyph outside the box fails
        // the test.
        int inside = 0, outside = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != juce::Colours::white)
                    ++(box.contains (x, y) ? inside : outside);

        // Without this check, a body that was not drawn at all would pass the one below.
        EXPECT_GT (inside, 500) << language;
        EXPECT_EQ (outside, 0) << language;
    }
}
