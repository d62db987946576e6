// The look's buttons: which drawing a component ID and its properties choose,
// the lamp rules, the pressed plate of reference buttons, fonts by width.
#include "LookTestSupport.h"

#include "editor/look/Palette.h"
#include "editor/look/PanelFonts.h"
#include "editor/panel/PanelImages.h"

#include <gtest/gtest.h>

using namespace LookTest;

namespace
{
// Finds the most opaque pixel of an area, which gives the drawn colour of a thin, smoothed line
// without having to know exactly where its middle falls. The first of equally opaque pixels wins,
// and an area with nothing drawn gives transparent black.
juce::Colour strongestIn (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Colour best = juce::Colours::transparentBlack;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                best = image.getPixelAt (x, y);

    return best;
}

/** Which of a few reference colours a drawn colour is closest to in hue. */
juce::Colour nearestByHue (juce::Colour sample, std::initializer_list<juce::Colour> choices)
{
    juce::Colour best;
    // Hue distances cannot exceed 1, so the first choice is always taken and later ones must be
    // strictly closer to replace it.
    float bestDistance = 2.0f;

    for (auto c : choices)
    {
        float d = std::abs (sample.getHue() - c.getHue());
        // Hue is a circle from 0 to 1, so the shorter way round counts: 0.95 and 0.05 differ by
        // 0.9 directly but only by 0.1 across the end.
        d = juce::jmin (d, 1.0f - d);

        if (d < bestDistance)
        {
            bestDistance = d;
            best = c;
        }
    }

    return best;
}

// One button is reused within a test, while each test gets a fresh one. Properties, colours, the
// enabled flag and the toggle state last from one make() to the next.
struct ButtonDrawing : ::testing::Test
{
    OmbrikLook look;
    juce::TextButton button;

    void make (const juce::String& id, int width, int height, bool reference = false)
    {
        button.setComponentID (id);
        button.setSize (width, height);

        // Only ever sets the property. Calling make() again without the flag does not clear it, so
        // a test that needs a plain button afterwards has to remove it itself.
        if (reference)
            button.getProperties().set ("referenceControl", true);
    }
};

// Reference points for nearestByHue(), which compares hue alone, so shading and brightness in the
// drawing do not matter.
const juce::Colour rust (0xffa45038), blue (0xff2499bb);
} // namespace

//==============================================================================
TEST_F (ButtonDrawing, ReferenceJackShowsOnlyItsRingWhenActiveAndADarkDiscWhenDisabled)
{
    make ("port_in_5", 36, 42, true);
    EXPECT_EQ (inkIn (buttonBackground (look, button), 0), 0) << "an idle reference jack leaves the plate alone";

    // An active jack is marked by its button colour, which the ring takes over.
    button.setColour (juce::TextButton::buttonColourId, Palette::amber);
    const auto ring = buttonBackground (look, button);
    // A small area at the top of the ring, near the middle of the 36 pixel wide button.
    const auto top = strongestIn (ring, { 16, 3, 4, 4 });
    EXPECT_GT (top.getAlpha(), 100);
    // The ring may be partly transparent, so the alpha is made full first and only the colour
    // itself is compared.
    EXPECT_LE (colourDistance (top.withAlpha ((juce::uint8) 255), Palette::amber), 3);
    EXPECT_EQ (inkIn (ring, { 12, 14, 12, 12 }, 0), 0) << "the ring leaves the socket open";

    // Back to an idle jack, so that hover and held are each shown to bring out the ring by
    // themselves.
    button.removeColour (juce::TextButton::buttonColourId);
    EXPECT_GT (strongestIn (buttonBackground (look, button, true), { 16, 3, 4, 4 }).getAlpha(), 100) << "hover";
    EXPECT_GT (strongestIn (buttonBackground (look, button, false, true), { 16, 3, 4, 4 }).getAlpha(), 100) << "held";

    button.setEnabled (false);
    const auto centre = buttonBackground (look, button).getPixelAt (18, 20);
    // 64 is a quarter of full opacity, 255 / 4, so the plate still shows through the dark disc.
    EXPECT_NEAR (centre.getAlpha(), 64, 3);
    EXPECT_EQ (centre.getRed(), 0);
}

TEST_F (ButtonDrawing, CompleteJackColoursItsRingByKindAndNumber)
{
    struct Case { const char* id; juce::Colour ring; };
    // Inputs are rust whatever their number. Outputs 1, 7 and 8 are amber, and the blue ones are
    // sampled by 2 and 5.
    const Case cases[] = {
        { "port_in_3", rust }, { "port_in_35", rust }, { "port_out_1", Palette::amber },
        { "port_out_7", Palette::amber }, { "port_out_8", Palette::amber }, { "port_out_2", blue },
        { "port_out_5", blue },
    };

    for (auto& c : cases)
    {
        make (c.id, 36, 42);
        button.setButtonText ("LFO");
        const auto image = buttonBackground (look, button);

        EXPECT_EQ (image.getPixelAt (18, 20), juce::Colour (0xff061310)) << c.id << ": the hole";
        // Level with the hole and near the left edge, where the ring passes.
        const auto ringSample = image.getPixelAt (5, 20);
        EXPECT_EQ (nearestByHue (ringSample, { rust, Palette::amber, blue }), c.ring) << c.id;
        EXPECT_GT (inkIn (image, { 0, 36, 36, 10 }), 0) << c.id << ": its label";
        // Two bools are compared, so the notch must be there for an output and must be missing for
        // an input.
        EXPECT_EQ (inkIn (image, { 14, 0, 8, 3 }, 100) > 0, juce::String (c.id).startsWith ("port_out_"))
            << c.id << ": only outputs carry the notch";
    }

    make ("port_in_3", 36, 42);
    button.setEnabled (false);
    // 102 is 40 percent of 255. The hole is fully opaque on an enabled jack, so its alpha shows
    // the fading directly.
    EXPECT_NEAR (buttonBackground (look, button).getPixelAt (18, 20).getAlpha(), 102, 3) << "disabled jacks are faded";
}

TEST_F (ButtonDrawing, SwitchCapsCarryALampOnlyForTheLampSwitchesAndDampIsRust)
{
    struct Case { const char* id; bool lamp; };
    // The last entry has an ID the look does not know, which must fall back to a plain cap without
    // a lamp.
    const Case cases[] = { { "sync", true }, { "mode", true }, { "archive_loop", true }, { "reset_material", true },
                           { "mute", false }, { "no_such_control", false } };

    for (auto& c : cases)
    {
        make (c.id, 100, 26);
        const auto image = buttonBackground (look, button);
        // With a lamp the cap begins to the right of x 17, so this pixel is not opaque; without
        // one the cap already covers it. The comparison demands the right one of the two for each
        // ID.
        EXPECT_EQ (image.getPixelAt (17, 13).getAlpha() == 255, ! c.lamp) << c.id << ": the cap starts after the lamp";
        EXPECT_EQ (image.getPixelAt (7, 13).getAlpha(), 255) << c.id << ": lamp or cap";
    }

    make ("damp", 100, 26);
    EXPECT_EQ (nearestByHue (buttonBackground (look, button).getPixelAt (50, 13), { rust, Palette::paper }), rust);
    make ("mute", 100, 26);
    EXPECT_EQ (nearestByHue (buttonBackground (look, button).getPixelAt (50, 13), { rust, Palette::paper }), Palette::paper);
}

TEST_F (ButtonDrawing, NarrowLampSwitchStillDrawsItsLamp)
{
    // At 12 pixels wide the button ends before the place where a lamp switch's cap would begin,
    // yet the lamp around x 7 must still be drawn.
    make ("sync", 12, 26);
    const auto image = buttonBackground (look, button);
    EXPECT_EQ (image.getPixelAt (7, 13).getAlpha(), 255);
}

TEST_F (ButtonDrawing, LampFollowsToggleUnlessLampOnIsSetAndLightsWhileHeld)
{
    make ("sync", 100, 26);
    // Draws the button anew for each question and reads the lamp's middle, where a lit lamp is
    // nearly white.
    const auto lit = [this] (bool down)
    {
        return buttonBackground (look, button, false, down).getPixelAt (7, 13).getBrightness() > 0.9f;
    };

    EXPECT_FALSE (lit (false));
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (lit (false)) << "lampOn absent: the toggle state";

    // Once the property exists the toggle no longer counts, even when the property is false.
    button.getProperties().set ("lampOn", false);
    EXPECT_FALSE (lit (false)) << "lampOn false wins over the toggle";
    EXPECT_TRUE (lit (true)) << "but a held button lights its lamp";

    // With the toggle off again, the light below can only come from lampOn.
    button.setToggleState (false, juce::dontSendNotification);
    button.getProperties().set ("lampOn", true);
    EXPECT_TRUE (lit (false));
}

TEST_F (ButtonDrawing, ReferenceLampSitsAtLampXAndLampYWithItsRadius)
{
    // A lit lamp's glow reaches 2.5 radii; the sprite only 1.15.
    make ("archive_play", 103, 27, true);
    button.getProperties().set ("lampX", 10);
    button.getProperties().set ("lampY", 13);
    // These pixels lie 6 to 8 right of the lamp's centre at x 10. With radius 4 the sprite ends at
    // 4.6 and the glow at 10, so only a glow can reach them.
    EXPECT_EQ (inkIn (buttonBackground (look, button), { 16, 12, 3, 3 }, 5), 0) << "dark lamp: no glow";

    button.getProperties().set ("lampOn", true);
    EXPECT_GT (inkIn (buttonBackground (look, button), { 16, 12, 3, 3 }, 5), 0) << "lit lamp: glow";
    // 11 to 13 pixels from the centre, just past the glow's end at 4 * 2.5 = 10.
    EXPECT_EQ (inkIn (buttonBackground (look, button), { 21, 12, 3, 3 }, 5), 0) << "radius 4 reaches 10 px";

    // The lamp properties set above are still on the button, so only the radius changes: 6 * 2.5 =
    // 15 now covers the same pixels.
    make ("mode", 103, 27, true);
    EXPECT_GT (inkIn (buttonBackground (look, button), { 21, 12, 3, 3 }, 5), 0) << "MIDI / DRONE's lamp has radius 6";

    // A separate button, because the shared one already has a lampY and make() would not take it
    // away.
    juce::TextButton noLampY;
    noLampY.setComponentID ("archive_play");
    noLampY.setSize (103, 27);
    noLampY.getProperties().set ("referenceControl", true);
    noLampY.getProperties().set ("lampX", 10);
    noLampY.getProperties().set ("lampOn", true);
    const auto image = buttonBackground (look, noLampY);
    EXPECT_GT (inkIn (image, { 15, 0, 4, 2 }, 5), 0) << "lampY absent reads 0";
    // The glow is centred on y 0 here and reaches 10 pixels, so nothing may appear from y 12 on,
    // where a lamp at the usual height would show.
    EXPECT_EQ (inkIn (image, { 15, 12, 4, 3 }, 5), 0);
}

TEST_F (ButtonDrawing, PressedReferenceButtonShowsThePlateOnePixelLower)
{
    // The button's position inside a parent of the panel's size decides which part of the plate
    // the look copies for it.
    juce::Component parent;
    parent.setSize (1199, 1312);
    make ("archive_play", 103, 27, true);
    parent.addAndMakeVisible (button);
    button.setBounds (1071, 841, 103, 27);

    EXPECT_EQ (inkIn (buttonBackground (look, button), 0), 0) << "up: the plate shows through";

    const auto pressed = buttonBackground (look, button, false, true);
    const auto& plate = panelBackground();
    // Pressed buttons are darkened by 12 percent black laid over the copied plate.
    const auto shade = juce::Colours::black.withAlpha (0.12f);

    for (auto p : { juce::Point<int> (5, 5), { 50, 13 }, { 99, 23 }, { 2, 2 } })
    {
        // One row higher in the plate, which makes the picture appear one pixel lower: button
        // pixel (5, 5) must show plate pixel (1076, 845), shaded.
        const auto expected = plate.getPixelAt (1071 + p.x, 841 + p.y - 1).overlaidWith (shade);
        EXPECT_LE (colourDistance (pressed.getPixelAt (p.x, p.y), expected), 2) << p.toString();
    }

    // The corner gets the same shift, from (0, 0) to plate pixel (1071, 840), but without the
    // darkening.
    EXPECT_LE (colourDistance (pressed.getPixelAt (0, 0), plate.getPixelAt (1071, 840)), 1) << "the edge is not shaded";

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_LE (colourDistance (buttonBackground (look, button).getPixelAt (50, 13), pressed.getPixelAt (50, 13)), 1)
        << "toggled on looks pressed too";
    // The button belongs to the fixture and outlives this local parent, so it is taken out before
    // the parent goes.
    parent.removeChildComponent (&button);
}

TEST_F (ButtonDrawing, PatchViewShutterShowsOnlyWhileOff)
{
    make ("patch_view", 29, 28, true);
    const auto off = buttonBackground (look, button);
    // While off, an opaque dark shutter covers the window; once toggled on nothing at all is drawn
    // and the plate shows.
    EXPECT_EQ (off.getPixelAt (14, 12).getAlpha(), 255);
    EXPECT_LT (off.getPixelAt (14, 12).getBrightness(), 0.4f);

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_EQ (inkIn (buttonBackground (look, button), 0), 0);
}

TEST_F (ButtonDrawing, TextIsLeftOutForReferenceButtonsAndJacksAndArrowsLeanTheirWay)
{
    make ("sync", 100, 26, true);
    button.setButtonText ("BPM SYNC");
    EXPECT_EQ (inkIn (buttonText (look, button), 0), 0);

    make ("port_in_1", 36, 42);
    // Left over from the make() above. With it gone, the missing text can only be due to the
    // jack's ID.
    button.getProperties().remove ("referenceControl");
    EXPECT_EQ (inkIn (buttonText (look, button), 0), 0);

    make ("mute", 100, 26);
    button.setButtonText ("MUTE");
    EXPECT_GT (inkIn (buttonText (look, button)), 20);

    // The stroke runs from (W/2 - 4d, H/2 - 8) to (W/2 + 4d, H/2).
    make ("preset_next", 35, 41);
    auto next = buttonText (look, button);
    make ("preset_previous", 35, 41);
    auto previous = buttonText (look, button);
    // With W 35 and H 41 the right arrow (d = 1) starts at (13.5, 12.5), inside this area. The
    // left arrow (d = -1) starts at (21.5, 12.5), so it leaves this area empty and marks the one
    // at x 19 instead.
    EXPECT_GT (inkIn (next, { 13, 12, 3, 3 }, 100), 0);
    EXPECT_EQ (inkIn (previous, { 13, 12, 3, 3 }, 100), 0);
    EXPECT_GT (inkIn (previous, { 19, 12, 3, 3 }, 100), 0);
}

TEST_F (ButtonDrawing, FontSizeSwitchesAtTheButtonWidth)
{
    struct Case { const char* id; const char* text; int width; float height; juce::Typeface::Ptr face; };
    // Must outlive the table below, which keeps only a raw pointer into this string's text.
    const auto kaiText = juce::String (juce::CharPointer_UTF8 ("\xe7\xb9\x81\xe4\xb8\xad"));   // 繁中
    // The widths stand on both sides of each switch: panel lettering grows from 12 to 15 at 100
    // pixels, guide lettering from 14 to 15 at 80.
    const Case cases[] = {
        { "sync", "BPM SYNC", 99, 12.0f, panelTypeface (true) },
        { "sync", "BPM SYNC", 100, 15.0f, panelTypeface (true) },
        { "guide_lang_en", "EN", 79, 14.0f, guideScriptTypeface() },
        { "guide_lang_en", "EN", 80, 15.0f, guideScriptTypeface() },
        { "guide_lang_cn", kaiText.toRawUTF8(), 60, 14.0f, guideKaiTypeface() },
        { "guide_open", "GUIDE", 179, 15.0f, guideScriptTypeface() },
    };

    for (auto& c : cases)
    {
        make (c.id, c.width, 30);
        button.setButtonText (juce::String::fromUTF8 (c.text));
        const auto font = look.getTextButtonFont (button, 30);
        EXPECT_FLOAT_EQ (font.getHeight(), c.height) << c.id << " at " << c.width;
        // Compares pointers, so the look must hand out the same shared typeface object as the font
        // functions, not an equal copy.
        EXPECT_EQ (font.getTypefacePtr(), c.face) << c.id;
    }
}

TEST_F (ButtonDrawing, FactoryDisplayUsesTheEmbeddedMonospacedFace)
{
    juce::ComboBox display, other;
    display.setComponentID ("factory_display");
    display.setSize (224, 28);
    other.setSize (105, 31);

    const auto font = look.getComboBoxFont (display);
    EXPECT_FLOAT_EQ (font.getHeight(), 15.0f);
    EXPECT_EQ (font.getTypefacePtr(), panelMonoTypeface());
    // A box without that ID gets the ordinary, larger size.
    EXPECT_FLOAT_EQ (look.getComboBoxFont (other).getHeight(), 16.0f);

    juce::Label label;
    look.positionComboBoxText (display, label);
    // The text keeps 14 pixels free at each side and 2 above and below: 224 - 28 = 196 and 28 - 4
    // = 24.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (14, 2, 196, 24));
}
