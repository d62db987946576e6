// The GUIDE overlay: five illustrated pages on aged paper, in English, Russian
// or traditional Chinese, with page arrows and three language tabs. Drawn in
// its own 1170 x 615 space.

#include "editor/OmbrikEditor.h"

#include "editor/look/PanelFonts.h"
#include "editor/overlays/GuideText.h"
#include "editor/panel/EmbeddedImages.h"

namespace
{
    const juce::Colour guideInk { 0xff443b2c };

    // In page order. paint picks the crop for the tape archive by its index 3, so reordering this
    // list means changing that test too.
    const char* const pagePictures[GuideText::numPages] = {
        "GuideDossier_png", "GuideRelic_png", "GuideCableCoil_png", "GuideTapeArchive_png", "GuideSequencerRelic_png"
    };

    // Three quarters of the sheet, left to right and then down; pictureBox fills the fourth.
    const juce::Rectangle<int> sectionBoxes[GuideText::numSections] = {
        { 69, 128, 477, 185 }, { 617, 128, 477, 185 }, { 69, 337, 477, 189 }
    };

    const juce::Rectangle<int> pictureBox { 617, 337, 477, 185 };
    const juce::Rectangle<int> tapeArchiveCrop { 120, 150, 1350, 720 };

    // The face depends on the characters it must show, so pass the very string that will be drawn.
    // Russian and English both ask for the script family.
    juce::Font guideFont (int language, float height, const juce::String& text)
    {
        return fontForFamily (language == GuideText::chinese ? "KaiTi" : "Segoe Print", height, false, text);
    }
}

// page counts from zero: page 0 in English gives "PAGE 1 / 5". The total is written into each
// string, so it has to be edited along with GuideText::numPages. The escaped bytes are UTF-8 and
// go through CharPointer_UTF8, as a plain char literal given to juce::String is taken for ASCII.
juce::String OmbrikEditor::SoundPanel::footerText (int language, int page)
{
    const juce::String n (page + 1);
    switch (language)
    {
        case GuideText::russian: return juce::String (juce::CharPointer_UTF8 ("\xd0\x9b\xd0\x98\xd0\xa1\xd0\xa2 ")) + n + " / 5";
        case GuideText::chinese: return juce::String (juce::CharPointer_UTF8 ("\xe7\xac\xac ")) + n + " / 5 "
                                      + juce::String (juce::CharPointer_UTF8 ("\xe9\xa0\x81"));
        default:                 return "PAGE " + n + " / 5";
    }
}

void OmbrikEditor::SoundPanel::drawSectionBody (juce::Graphics& g, const juce::String& body,
                                                juce::Rectangle<int> bodyBox, int language)
{
    // A body with line breaks is laid out wrapped without a line limit: the clip
    // keeps an overlong one inside its box.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (bodyBox);
    g.setColour (guideInk.withAlpha (0.92f));
    g.setFont (guideFont (language, GuideText::bodyHeight (language), body));
    g.drawFittedText (body, bodyBox, juce::Justification::topLeft, GuideText::maxBodyLines, 0.82f);
}


OmbrikEditor::SoundPanel::SoundPanel()
    : russianButton (juce::String (juce::CharPointer_UTF8 ("\xd0\xa0\xd0\xa3\xd0\xa1"))),
      englishButton ("EN"),
      chineseButton (juce::String (juce::CharPointer_UTF8 ("\xe7\xb9\x81\xe4\xb8\xad")))
{
    // Set before changePage below, which adds its step to the current value.
    page = 0;
    setComponentID ("guide_overlay");

    // One row per button, so that adding, naming and wiring them cannot get out of step. The
    // handlers capture this and must not be called after the panel is gone.
    const std::tuple<juce::TextButton*, const char*, std::function<void()>> buttons[] = {
        { &previousButton, "guide_previous", [this] { changePage (-1); } },
        { &nextButton, "guide_next", [this] { changePage (1); } },
        { &russianButton, "guide_lang_ru", [this] { setLanguage (GuideText::russian); } },
        { &englishButton, "guide_lang_en", [this] { setLanguage (GuideText::english); } },
        { &chineseButton, "guide_lang_cn", [this] { setLanguage (GuideText::chinese); } },
    };

    for (auto& [button, id, handler] : buttons)
    {
        addAndMakeVisible (*button);
        button->setComponentID (id);
        button->onClick = handler;
    }

    // A step of 0 stays on the first page but sets the arrows, leaving the back arrow disabled
    // from the start.
    changePage (0);
    setLanguage (GuideText::english);
}

OmbrikEditor::SoundPanel::~SoundPanel() = default;

// Stops at the first and last page instead of wrapping. The clamp also keeps page a valid index
// for pagePictures, which paint reads without a check.
void OmbrikEditor::SoundPanel::changePage (int delta)
{
    page = juce::jlimit (0, GuideText::numPages - 1, page + delta);
    previousButton.setEnabled (page > 0);
    nextButton.setEnabled (page < GuideText::numPages - 1);
    repaint();
}

void OmbrikEditor::SoundPanel::setLanguage (int newLanguage)
{
    language = juce::jlimit (0, GuideText::numLanguages - 1, newLanguage);
    // The tabs are set without notification; otherwise a changed toggle would run its click
    // handler and enter this method again.
    englishButton.setToggleState (language == GuideText::english, juce::dontSendNotification);
    russianButton.setToggleState (language == GuideText::russian, juce::dontSendNotification);
    chineseButton.setToggleState (language == GuideText::chinese, juce::dontSendNotification);
    repaint();
}

// Fixed places that fit the boxes in paint: the footer box runs from 538 to 631, 10 clear of
// either arrow, and the title box ends at 717, left of the first tab at 733.
void OmbrikEditor::SoundPanel::resized()
{
    previousButton.setBounds (434, 553, 94, 38);
    nextButton.setBounds (641, 553, 94, 38);
    russianButton.setBounds (733, 64, 67, 32);
    englishButton.setBounds (808, 64, 67, 32);
    chineseButton.setBounds (883, 64, 67, 32);
}

// Layers go down in order: paper, title, sections, picture, footer. Strings are fetched anew at
// each call, so a change of page or language needs only a repaint.
void OmbrikEditor::SoundPanel::paint (juce::Graphics& g)
{
    const auto& paper = embeddedImage ("GuidePaper_png");
    if (paper.isValid())
        g.drawImage (paper, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    else
        g.fillAll (juce::Colour (0xffd8c9a4));

    const auto text = [this] (int k) { return guideText (language, page, k); };

    const auto title = text (GuideText::titleSlot);
    g.setColour (guideInk.withAlpha (0.92f));
    g.setFont (guideFont (language, GuideText::titleHeight (language), title));
    g.drawFittedText (title, 67, 38, 650, 53, juce::Justification::centredLeft, 1, GuideText::titleMinimumSqueeze);

    g.setColour (guideInk.withAlpha (0.42f));
    g.drawLine (64.0f, 101.0f, 1101.0f, 101.0f, 1.2f);

    for (int section = 0; section < GuideText::numSections; ++section)
    {
        const auto box = sectionBoxes[section];

        const auto heading = text (GuideText::headingSlot (section));
        g.setColour (guideInk.withAlpha (0.87f));
        g.setFont (guideFont (language, GuideText::headingHeight (language), heading));
        g.drawFittedText (heading, box.getX(), box.getY(), box.getWidth(), 32, juce::Justification::centredLeft, 1,
                          GuideText::headingMinimumSqueeze);

        // The body starts 38 down, 6 below the 32 high heading. The first section's box becomes
        // 72, 166, 469 x 147.
        drawSectionBody (g, text (GuideText::bodySlot (section)),
                         { box.getX() + 3, box.getY() + 38, box.getWidth() - 8, box.getHeight() - 38 }, language);
    }

    // Without a valid picture its quarter simply stays bare paper.
    if (const auto& picture = embeddedImage (pagePictures[page]); picture.isValid())
    {
        // Cutting the crop to the picture's bounds keeps the source area inside a picture smaller
        // than expected.
        const auto source = page == 3 ? tapeArchiveCrop.getIntersection (picture.getBounds()) : picture.getBounds();
        // The smaller ratio wins, so the picture keeps its proportions within 450 x 185. The full
        // 1350 x 720 crop is limited by height: 185 / 720 gives about 347 x 185, centred in the
        // box.
        const float scale = juce::jmin (185.0f / (float) source.getHeight(), 450.0f / (float) source.getWidth());
        const auto target = juce::Rectangle<float> ((float) source.getWidth() * scale, (float) source.getHeight() * scale)
                                .withCentre (pictureBox.toFloat().getCentre());

        // Confines the opacity to the picture.
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (0.58f);
        g.drawImage (picture.getClippedImage (source), target, juce::RectanglePlacement::stretchToFit);
    }

    g.setColour (guideInk.withAlpha (0.40f));
    g.drawLine (64.0f, 536.0f, 1101.0f, 536.0f, 1.1f);

    const auto footer = footerText (language, page);
    g.setColour (guideInk.withAlpha (0.82f));
    g.setFont (guideFont (language, 16.0f, footer));
    g.drawText (footer, 538, 558, 93, 27, juce::Justification::centred, true);
}
