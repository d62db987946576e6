/*
 * Paints the editor's buttons and combo boxes for JUCE, picking the drawing by component ID. The
 * constructor sets default colours and the embedded panel face; JUCE then calls the font and draw
 * methods as components lay out and repaint. A button is painted in two passes,
 * drawButtonBackground for the body and drawButtonText for the caption, so the text insets in the
 * second must match the art drawn by the first. Controls accepted by isReferenceControl sit over
 * artwork printed on the panel image and get just overlays and no text, while the others are drawn
 * whole.
 */
#include "OmbrikLook.h"

#include "ControlMarks.h"
#include "Palette.h"
#include "PanelFonts.h"
#include "editor/panel/PanelImages.h"

using namespace ControlMarks;

OmbrikLook::OmbrikLook()
{
    setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff142a23));
    setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xff9c9476));
    // This default also matters to the jacks: they read buttonColourId back and treat exact amber
    // as "show the ring", so a default of amber here would ring any jack that sets no colour of
    // its own.
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff788a73));
    setColour (juce::TextButton::textColourOffId, Palette::ink);
    setColour (juce::TextButton::textColourOnId, Palette::ink);
    setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffb5ac83));
    setColour (juce::ComboBox::backgroundColourId, Palette::paper);
    setColour (juce::ComboBox::textColourId, Palette::ink);
    setColour (juce::Slider::textBoxTextColourId, Palette::ink);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::textColourId, Palette::ink);

    // Text in the framework's default sans-serif (labels, combo items, jack and
    // scale labels) is looked up through the process's default look-and-feel:
    // give it, and this look, the embedded panel face, so that no text depends on
    // the fonts a machine happens to have.
    if (auto face = panelTypeface (false))
    {
        // This reaches beyond the editor's own look, since the default look-and-feel is shared by
        // the whole process. When the embedded face is null, both looks are left as they were.
        juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (face);
        setDefaultSansSerifTypeface (face);
    }
}

//==============================================================================
juce::Font OmbrikLook::getTextButtonFont (juce::TextButton& button, int)
{
    const auto id = button.getComponentID();
    const int width = button.getWidth();

    // Outside the guide the face is the bold panel sans, sized by width alone: a button 100 pixels
    // wide gets 15, one of 99 gets 12. The height argument is ignored.
    if (! id.startsWith ("guide_"))
        return panelFont (width >= 100 ? 15.0f : 12.0f, true);

    // The family named here is a preference, not a promise. fontForFamily checks the button's text
    // against the embedded faces and moves to another one when the preferred face lacks a
    // character, so the text has to be passed along.
    const bool chinese = id == "guide_lang_cn";
    return fontForFamily (chinese ? "KaiTi" : "Segoe Print", width >= 80 ? 15.0f : 14.0f, false,
                          button.getButtonText());
}

juce::Font OmbrikLook::getComboBoxFont (juce::ComboBox& box)
{
    if (box.getComponentID() == "factory_display")
        return panelMonoFont (15.0f);

    return juce::LookAndFeel_V4::getComboBoxFont (box);
}

void OmbrikLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    if (box.getComponentID() != "factory_display")
    {
        juce::LookAndFeel_V4::positionComboBoxText (box, label);
        return;
    }

    // The display has no arrow, so the label can span the box with equal margins: a 200 by 30 box
    // gives a label 172 wide and 26 high, starting at (14, 2).
    label.setBounds (14, 2, box.getWidth() - 28, box.getHeight() - 4);
    label.setFont (getComboBoxFont (box));
}

void OmbrikLook::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    if (box.getComponentID() != "factory_display")
    {
        juce::LookAndFeel_V4::drawComboBoxTextWhenNothingSelected (g, box, label);
        return;
    }

    // Amber is set directly because the look's combo text colour is ink, which would be lost on
    // the nearly black display. Using the label's bounds keeps this text where
    // positionComboBoxText puts a selected item.
    g.setColour (Palette::amber);
    g.setFont (getComboBoxFont (box));
    g.drawText (box.getTextWhenNothingSelected(), label.getBounds(), juce::Justification::centredLeft, true);
}

// The button rectangle JUCE passes in is ignored; both styles are laid out from the width and
// height alone.
void OmbrikLook::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const float w = (float) width, h = (float) height;

    if (box.getComponentID() == "factory_display")
    {
        g.setColour (juce::Colour (0xff0c1712));
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 3.0f);
        g.setColour (juce::Colour (0xff786b46));
        // The clamps matter while a box is very small: at width 3 the frame would otherwise be -1
        // wide.
        g.drawRoundedRectangle (2.0f, 2.0f, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 4.0f, 0.0f), 2.0f, 2.0f);
        g.setColour (juce::Colour (0xff030904));
        g.fillRoundedRectangle (6.0f, 6.0f, juce::jmax (w - 12.0f, 0.0f), juce::jmax (h - 12.0f, 0.0f), 2.0f);
        // The sheen starts as 8% white in the top left corner and has faded out by the centre of
        // the box, so the lower right stays plain.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.08f), 0.0f, 0.0f,
                                                 juce::Colours::transparentWhite, w / 2.0f, h / 2.0f, false));
        g.fillRoundedRectangle (7.0f, 7.0f, juce::jmax (w - 14.0f, 0.0f), juce::jmax (h - 14.0f, 0.0f), 2.0f);
        return;
    }

    // Pulling the face in by one pixel leaves room for the outline, which is stroked half inside
    // and half outside this rectangle.
    const juce::Rectangle<float> face (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));
    g.setColour (Palette::paper);
    g.fillRoundedRectangle (face, 3.0f);
    g.setColour (Palette::ink);
    g.drawRoundedRectangle (face, 3.0f, 1.0f);

    // The integer division keeps the arrow on whole pixels: a height of 25 gives 12, not 12.5. In
    // a box 100 wide and 24 high the arrow runs from x 81 to 91, with its flat top at y 10 and its
    // tip at y 15.
    const float half = (float) (height / 2);
    juce::Path arrow;
    arrow.addTriangle (w - 19.0f, half - 2.0f, w - 9.0f, half - 2.0f, w - 14.0f, half + 3.0f);
    g.fillPath (arrow);
}

//==============================================================================
namespace
{
    float nonNegative (float v) { return juce::jmax (v, 0.0f); }

    /** A reference button's pressed look: the painted plate under it shown one
        pixel lower, a little darker, and its lamp. */
    void drawReferenceButton (juce::Graphics& g, juce::Button& button, bool down)
    {
        const auto r = button.getLocalBounds().toFloat();

        // At rest nothing is painted here, because the plate below already shows the button. A
        // latched button looks the same as a held one.
        if (down || button.getToggleState())
        {
            // The saved state ends with this block, so the clip is lifted again before the lamp is
            // drawn.
            juce::Graphics::ScopedSaveState saved (g);
            g.reduceClipRegion (button.getLocalBounds());
            // The offset cancels the button's position so that the plate lines up with itself,
            // then adds one pixel down. A button at (40, 60) draws the image at (-40, -59), and
            // its top row shows image row 59. This relies on the parent's origin and scale
            // matching the panel image.
            g.drawImageAt (panelBackground(), -button.getX(), 1 - button.getY());
            g.setColour (juce::Colours::black.withAlpha (0.12f));
            g.fillRect (juce::Rectangle<float> (r.getX() + 2.0f, r.getY() + 2.0f,
                                                nonNegative (r.getWidth() - 4.0f), nonNegative (r.getHeight() - 4.0f)));
        }

        if (hasLamp (button))
        {
            // The lamp goes on after the shifted plate and its shading, so it neither moves nor
            // darkens with the press.
            const auto lamp = lampCentre (button);
            OmbrikLook::drawPanelLamp (g, lamp.x, lamp.y, lampLit (button, down),
                                       button.getComponentID() == "mode" ? 6.0f : 4.0f);
        }
    }

    /** Ring and shading over a jack printed on the plate. */
    void drawReferenceJack (juce::Graphics& g, juce::Button& button, bool highlighted, bool down)
    {
        const float cx = (float) button.getWidth() / 2.0f;

        // The button colour serves as a flag, not as a fill. The comparison is exact, so amber
        // with a different alpha does not count.
        if (highlighted || down || button.findColour (juce::TextButton::buttonColourId) == Palette::amber)
        {
            // The ring is centred across the button but fixed vertically around y 20, whatever the
            // button's height.
            g.setColour (Palette::amber.withAlpha (0.85f));
            g.drawEllipse (cx - 15.0f, 5.0f, 30.0f, 30.0f, 1.3f);
        }

        if (! button.isEnabled())
        {
            g.setColour (juce::Colours::black.withAlpha (0.25f));
            g.fillEllipse (cx - 12.0f, 8.0f, 24.0f, 24.0f);
        }
    }

    /** The small shutter over the plate's patch-view window. */
    void drawPatchViewShutter (juce::Graphics& g, juce::Rectangle<float> r)
    {
        const float x = r.getX(), y = r.getY();
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6e3b09), x + 7.0f, y + 3.0f,
                                                 juce::Colour (0xff1b1004), x + 21.0f, y + 20.0f, false));
        g.fillRoundedRectangle (x + 7.0f, y + 3.0f, 14.0f, 17.0f, 1.6f);
        g.setColour (juce::Colour (0xffb78531).withAlpha (0.45f));
        g.drawLine (x + 9.0f, y + 5.0f, x + 19.0f, y + 5.0f, 0.8f);
    }

    /** A jack with no plate under it: nut, coloured ring, hole and label. */
    void drawCompleteJack (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
    {
        const auto id = button.getComponentID();
        const bool output = id.startsWith ("port_out_");
        // The whole number after the last underscore is used, so "port_out_12" gives 12 and not 2.
        // An ending without leading digits gives 0, which falls to the blue output colour.
        const int number = id.fromLastOccurrenceOf ("_", false, false).getIntValue();
        const auto colour = output ? ((number == 1 || number == 7 || number == 8) ? Palette::amber : juce::Colour (0xff2499bb))
                                   : juce::Colour (0xffa45038);
        const float cx = (float) button.getWidth() / 2.0f;
        const bool disabled = ! button.isEnabled();

        // One layer fades the finished jack as a unit; fading the overlapping shapes separately
        // would let the lower ones show through. The begin and end calls must stay paired, so do
        // not return between them.
        if (disabled)
            g.beginTransparencyLayer (0.4f);

        if (output)
        {
            g.setColour (Palette::ink);
            juce::Path notch;
            notch.addTriangle (cx - 3.0f, 3.0f, cx + 3.0f, 3.0f, cx, 0.0f);
            g.fillPath (notch);
        }

        // The shadow is centred at y 22, two pixels below the jack's own centre at y 20, and the
        // nut then covers most of it.
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.fillEllipse (cx - 17.0f, 5.0f, 34.0f, 34.0f);

        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc6a568), cx - 14.0f, 6.0f,
                                                 juce::Colour (0xff322312), cx + 14.0f, 34.0f, false));
        g.fillEllipse (cx - 16.0f, 4.0f, 32.0f, 32.0f);

        g.setGradientFill (juce::ColourGradient (colour.brighter (0.5f), cx - 10.0f, 10.0f,
                                                 colour.darker (0.55f), cx + 10.0f, 30.0f, false));
        // A stroke of 3 on radius 13 covers radii 11.5 to 14.5, which leaves the nut visible
        // outside it, out to radius 16.
        g.drawEllipse (cx - 13.0f, 7.0f, 26.0f, 26.0f, 3.0f);

        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.drawEllipse (cx - 10.0f, 10.0f, 20.0f, 20.0f, 1.4f);
        g.setColour (juce::Colour (0xff061310));
        g.fillEllipse (cx - 8.5f, 11.5f, 17.0f, 17.0f);

        if (highlighted || down || button.findColour (juce::TextButton::buttonColourId) == Palette::amber)
        {
            g.setColour (Palette::paper);
            // Radius 18 puts this ring outside the nut, so it does not hide the colour that tells
            // outputs from inputs.
            g.drawEllipse (cx - 18.0f, 2.0f, 36.0f, 36.0f, 1.5f);
        }

        g.setColour (Palette::ink);
        g.setFont (juce::Font (9.5f));
        // The label box runs from y 34 to 47 and overlaps the bottom of the nut and ring, so it is
        // drawn after them. A button shorter than 47 pixels cuts the box off.
        g.drawText (button.getButtonText(), juce::Rectangle<int> (0, 34, button.getWidth(), 13),
                    juce::Justification::centred, true);

        if (disabled)
            g.endTransparencyLayer();
    }

    // The disc has a fixed size at the left edge, spanning x 2 to 34. drawButtonText starts the
    // caption at 38 to clear it, so change the two together.
    void drawPresetFileButton (juce::Graphics& g, float cy, bool down)
    {
        g.setColour (juce::Colour (0xff191e16));
        g.fillEllipse (2.0f, cy - 16.0f, 32.0f, 32.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff5a5949), 4.0f, cy - 14.0f,
                                                 juce::Colour (0xff1e231a), 32.0f, cy + 14.0f, false));

        // Pressing shrinks the cap from radius 14 to 12 inside the dark disc of radius 16, so the
        // visible rim grows from 2 pixels to 4.
        if (down)
            g.fillEllipse (6.0f, cy - 12.0f, 24.0f, 24.0f);
        else
            g.fillEllipse (4.0f, cy - 14.0f, 28.0f, 28.0f);
    }

    void drawPatchViewWindow (juce::Graphics& g, float cy, bool lit)
    {
        // Everything below hangs from this top edge, chosen so that the frame centres on cy: with
        // cy at 20, y0 is 9 and the 28 pixel frame runs from y 6 to 34.
        const float y0 = cy - 11.0f;
        g.setColour (juce::Colour (0xff171a12));
        g.fillRoundedRectangle (4.0f, y0 - 3.0f, 28.0f, 28.0f, 3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffa39060), 7.0f, y0,
                                                 juce::Colours::black, 29.0f, y0 + 22.0f, false));
        g.drawRoundedRectangle (6.0f, y0 - 1.0f, 24.0f, 24.0f, 2.0f, 2.0f);

        const auto on = lit ? Palette::amber.brighter (0.5f) : Palette::amber.darker (0.25f);
        g.setGradientFill (juce::ColourGradient (on, 7.0f, y0, Palette::amber.darker (0.8f), 29.0f, y0 + 22.0f, false));
        g.fillRoundedRectangle (9.0f, y0 + 2.0f, 18.0f, 18.0f, 2.0f);

        if (lit)
        {
            g.setColour (juce::Colour (0xffffe8a1));
            g.fillRoundedRectangle (13.0f, y0 + 6.0f, 10.0f, 10.0f, 2.0f);
        }
    }

    void drawGuideCloseButton (juce::Graphics& g, juce::Rectangle<float> r, bool down)
    {
        const juce::Rectangle<float> a (r.getX() + 3.0f, r.getY() + 3.0f,
                                        nonNegative (r.getWidth() - 6.0f), nonNegative (r.getHeight() - 6.0f));
        const float kx = a.getCentreX(), ky = a.getCentreY();

        g.setColour (juce::Colour (0x6d443427));
        // The shadow has the disc's size but sits one pixel right and two down, so a thin edge of
        // it shows once the disc is painted over it.
        g.fillEllipse (r.getX() + 4.0f, r.getY() + 5.0f, a.getWidth(), a.getHeight());
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffdfcaa3), a.getX(), a.getY(),
                                                 juce::Colour (0xffb29a71), a.getRight(), a.getBottom(), false));
        g.fillEllipse (a);
        g.setColour (juce::Colour (0xff684e32));
        g.drawEllipse (a, 1.4f);

        // A press shortens the arms of the cross by one pixel; the disc itself does not change.
        const float s = down ? 5.0f : 6.0f;
        g.setColour (juce::Colour (0xff483626));
        g.drawLine (kx - s, ky - s, kx + s, ky + s, 2.0f);
        g.drawLine (kx + s, ky - s, kx - s, ky + s, 2.0f);
    }

    // The two flags are separate so that a tab held down darkens without gaining the underline.
    // The caller passes pressed as true for a selected tab too, which therefore gets both.
    void drawGuideTab (juce::Graphics& g, juce::Rectangle<float> r, bool pressed, bool toggled)
    {
        const juce::Colour base (0xffcfbb91);
        const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

        g.setColour (juce::Colour (0x663f3323));
        g.fillRoundedRectangle (x + 1.0f, y + 2.5f, w, h, 2.0f);

        const juce::Rectangle<float> face (x + 1.0f, y + 1.0f, nonNegative (w - 2.0f), nonNegative (h - 2.0f));
        const auto top = pressed ? base.darker (0.12f) : base.brighter (0.08f);
        g.setGradientFill (juce::ColourGradient (top, x, y, base.darker (0.19f), x + w, y + h, false));
        g.fillRoundedRectangle (face, 2.0f);
        g.setColour (juce::Colour (0x994e3c29));
        g.drawRoundedRectangle (face, 2.0f, 1.0f);

        if (toggled)
        {
            g.setColour (juce::Colour (0xff7a3b26));
            g.fillRect (x + 5.0f, y + h - 4.0f, w - 10.0f, 2.0f);
        }
    }

    // The seed depends on the ID alone, so a key passes the same one at each repaint. Any other
    // "seq_" button shares 6.
    int transportKeySeed (const juce::String& id)
    {
        if (id == "seq_run")   return 2;
        if (id == "seq_stop")  return 3;
        if (id == "seq_sync")  return 4;
        if (id == "seq_reset") return 5;
        return 6;
    }

    /** The panel's switch cap, with a lamp at its left end for the lamp switches. */
    void drawSwitchCap (juce::Graphics& g, juce::Button& button, bool highlighted, bool down)
    {
        const auto id = button.getComponentID();
        const auto r = button.getLocalBounds().toFloat();
        const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
        float capX = x, capW = w;

        // The lamp takes the first 18 pixels and the cap gets the rest: a switch 80 wide has a cap
        // 62 wide starting at x 18. drawButtonText uses an inset of 22 for the same switches.
        if (hasSwitchLamp (id))
        {
            OmbrikLook::drawSwitchLamp (g, 7.0f, r.getCentreY(), 4.5f, Palette::amber, lampLit (button, down));
            capX = x + 18.0f;
            capW = nonNegative (w - 18.0f);
        }

        const bool damp = id == "damp";
        auto base = damp ? juce::Colour (0xffa45038) : Palette::paper;

        // The latched tint is mixed in before the press and hover changes, so a latched switch
        // still reacts to the mouse. Press wins over hover when both are true.
        if (button.getToggleState())
            base = base.interpolatedWith (Palette::amber, 0.32f);

        if (down)
            base = base.darker (0.25f);
        else if (highlighted)
            base = base.brighter (0.05f);

        // The layers go from back to front: shadow, dark edge, coloured face, texture, then the
        // light and dark lines that give the bevel. Moving the texture later would cover those
        // lines.
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRoundedRectangle (capX + 2.0f, y + 4.0f, nonNegative (capW - 2.0f), nonNegative (h - 2.0f), 3.0f);
        g.setColour (juce::Colour (0xff20261f));
        g.fillRoundedRectangle (capX + 1.0f, y + 1.0f, nonNegative (capW - 2.0f), nonNegative (h - 2.0f), 3.0f);

        g.setGradientFill (juce::ColourGradient (base.brighter (0.12f), capX, y, base.darker (0.18f), capX + capW, y + h, false));
        g.fillRoundedRectangle (capX + 2.0f, y + 2.0f, nonNegative (capW - 4.0f), nonNegative (h - 4.0f), 2.0f);

        if (! damp)
            OmbrikLook::drawTexture (g, { capX + 4.0f, y + 4.0f, nonNegative (capW - 8.0f), nonNegative (h - 8.0f) },
                                     1, down ? 0.04f : 0.08f);

        g.setColour (base.brighter (0.3f));
        g.drawRoundedRectangle (capX + 3.0f, y + 3.0f, nonNegative (capW - 6.0f), nonNegative (h - 6.0f), 2.0f, 1.0f);
        g.setColour (base.brighter (0.35f));
        g.drawLine (capX + 5.0f, 4.0f, capX + capW - 5.0f, 4.0f, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.45f));
        g.drawLine (capX + 5.0f, y + h - 3.0f, capX + capW - 4.0f, y + h - 3.0f, 1.5f);
    }
}

void OmbrikLook::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                       bool highlighted, bool down)
{
    const auto id = button.getComponentID();
    const auto r = button.getLocalBounds().toFloat();
    const bool toggled = button.getToggleState();

    // This test has to come first, because the same IDs, such as "patch_view" and the "port_"
    // jacks, also have fully drawn versions further down.
    if (isReferenceControl (button))
    {
        if (id == "patch_view")
        {
            // When toggled on, nothing is painted, which leaves the window printed on the plate
            // uncovered.
            if (! toggled)
                drawPatchViewShutter (g, r);
        }
        else if (id.startsWith ("port_"))
        {
            drawReferenceJack (g, button, highlighted, down);
        }
        else
        {
            drawReferenceButton (g, button, down);
        }

        return;
    }

    if (id.startsWith ("port_"))
    {
        // The jack drawing takes a TextButton, so a "port_" button of another class gets no
        // background here.
        if (auto* textButton = dynamic_cast<juce::TextButton*> (&button))
            drawCompleteJack (g, *textButton, highlighted, down);
    }
    else if (id == "preset_save" || id == "preset_load")
    {
        drawPresetFileButton (g, r.getCentreY(), down);
    }
    else if (id == "patch_view")
    {
        drawPatchViewWindow (g, r.getCentreY(), toggled || down);
    }
    else if (id == "sequencer_open")
    {
        // The key lights while held as well as when latched, but its LED follows the latched state
        // alone, so the LED does not flash on a press that has not yet toggled it.
        drawSequencerOpenKey (g, r, down || toggled);
        drawKeyLed (g, { 9.0f, 8.0f, 12.0f, 5.0f }, toggled);

        if (highlighted)
        {
            g.setColour (juce::Colour (0x99d7c9a8));
            g.drawRoundedRectangle (r.getX() + 3.0f, r.getY() + 3.0f, nonNegative (r.getWidth() - 6.0f),
                                    nonNegative (r.getHeight() - 6.0f), 2.0f, 1.0f);
        }
    }
    else if (id == "guide_close")
    {
        // This exact match must stay ahead of the "guide_" prefix test, which would otherwise draw
        // the close button as a tab.
        drawGuideCloseButton (g, r, down);
    }
    else if (id.startsWith ("guide_"))
    {
        drawGuideTab (g, r, down || toggled, toggled);
    }
    else if (id.startsWith ("seq_"))
    {
        // Unlike the sequencer_open key, the cap reacts just to the press, and the latched state
        // shows in the LED.
        drawWornKey (g, r, transportKeySeed (id), down, false);
        drawKeyLed (g, { 9.0f, 8.0f, 13.0f, 5.0f }, toggled);
    }
    else
    {
        drawSwitchCap (g, button, highlighted, down);
    }
}

void OmbrikLook::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto id = button.getComponentID();

    // These buttons already have what they need: plate lettering for reference controls, a label
    // drawn with the jack, and a cross on the close button. Drawing text here would double it.
    if (isReferenceControl (button) || id.startsWith ("port_") || id == "guide_close")
        return;

    const float w = (float) button.getWidth(), h = (float) button.getHeight();

    if (id == "preset_previous" || id == "preset_next")
    {
        // One straight stroke leaning the way the button steps.
        const float d = id == "preset_next" ? 1.0f : -1.0f;
        // On a 40 by 40 button, "preset_next" runs from (16, 12) to (24, 20) and "preset_previous"
        // is its mirror image, from (24, 12) to (16, 20). Any text set on these buttons is not
        // shown.
        juce::Path stroke;
        stroke.startNewSubPath (w / 2.0f - 4.0f * d, h / 2.0f - 8.0f);
        stroke.lineTo (w / 2.0f + 4.0f * d, h / 2.0f);
        g.setColour (Palette::ink);
        g.strokePath (stroke, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        return;
    }

    const auto colour = id == "sequencer_open" ? juce::Colour (0xffe4dcc8) : Palette::ink;
    g.setColour (colour.withAlpha (button.isEnabled() ? 1.0f : 0.4f));
    // The font is set through the same method JUCE uses, so widths measured from getTextButtonFont
    // agree with what is drawn.
    g.setFont (getTextButtonFont (button, button.getHeight()));

    int inset = 4;

    // The insets keep captions clear of art at the left: 38 passes the preset disc ending at x 34
    // and the patch window ending at x 32, and 22 starts just inside a lamp switch's cap.
    if (id == "preset_save" || id == "preset_load" || id == "patch_view")
        inset = 38;
    else if (id == "sequencer_open")
        inset = 16;
    else if (hasSwitchLamp (id))
        inset = 22;

    // Text is centred in the space left after the inset, not in the whole button: at width 100 and
    // inset 38 it has 59 pixels, from x 38 to 97. Longer text is cut with an ellipsis.
    g.drawText (button.getButtonText(), juce::Rectangle<int> (inset, 0, button.getWidth() - inset - 3, button.getHeight()),
                juce::Justification::centred, true);
}
