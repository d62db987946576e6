/*
 * Paints the caps of the panel's switches, keys and push buttons into the boxes of the layout
 * table, along with the captions that belong on them. drawKeys works group by group: lamp switches
 * go through lampSwitch and large keys through bigKey, and both hand their wording to keyText,
 * while the arrows, round buttons and patch window are built in place. Within a control the
 * drawing order runs from back to front, as later fills cover earlier ones. Caps whose caption the
 * background supplies are left blank and without specks.
 */
#include "PanelParts.h"

#include "ArtFonts.h"
#include "ArtPixels.h"
#include "ArtShapes.h"

using namespace PanelLayout;

namespace PanelParts
{
namespace
{
    const juce::Colour housingFloor { 0xff121510 };

    // Sets one or two caption lines into a cap's face. An empty sub centres main in the whole
    // rectangle; otherwise the lines are placed by the height of their capitals, not the full font
    // height, so the pair sits centred as the eye sees it.
    void keyText (juce::Graphics& g, juce::Rectangle<float> face, const juce::String& main,
                  const juce::String& sub, float mainHeight, juce::Colour colour)
    {
        g.setColour (colour);

        if (sub.isEmpty())
        {
            ArtFonts::drawFitted (g, main, face, ArtFonts::condensed (mainHeight, true, 0.9f, 0.03f),
                                  juce::Justification::centred, 0.6f);
            return;
        }

        const float subHeight = mainHeight * 0.66f;
        const float gap = 3.0f;
        const float block = ArtFonts::capitalHeight (ArtFonts::panel (mainHeight, true))
                          + ArtFonts::capitalHeight (ArtFonts::panel (subHeight, true)) + gap;
        const float top = face.getCentreY() - block * 0.5f;
        const float mainCaps = ArtFonts::capitalHeight (ArtFonts::panel (mainHeight, true));

        ArtFonts::drawFitted (g, main, { face.getX(), top, face.getWidth(), mainCaps },
                              ArtFonts::condensed (mainHeight, true, 0.9f, 0.03f), juce::Justification::centred, 0.6f);
        ArtFonts::drawFitted (g, sub, { face.getX(), top + mainCaps + gap, face.getWidth(),
                                        ArtFonts::capitalHeight (ArtFonts::panel (subHeight, true)) },
                              ArtFonts::condensed (subHeight, true, 0.95f, 0.06f), juce::Justification::centred, 0.6f);
    }

    /** A switch with its lamp at the left end: the lamp sits in a dark housing,
        the cap fills the rest. The editor draws the lamp live at the lamp point. */
    void lampSwitch (juce::Graphics& g, PanelControl control, juce::Rectangle<float> housing,
                     float capBottomTrim, bool printText, float textCentreX)
    {
        const auto& slot = controlSlot (control);
        const auto b = toRect (slot.box);
        // The lamp position in the table is an offset from the slot's corner, so lamp and cap both
        // follow when the box is moved.
        const juce::Point<float> lamp (b.getX() + (float) slot.lampX, b.getY() + (float) slot.lampY);

        ArtShapes::recess (g, housing, 4.0f, housingFloor, 1.6f);
        ArtShapes::lampLens (g, lamp, 4.6f, false, 6.8f);

        // The cap starts 9 px right of the lamp's centre and stops 2 px short of the slot: with
        // the lamp at 12 in a slot 100 wide it runs from 21 to 98. The 2 px at the top also come
        // off the height, so its lower edge lies exactly capBottomTrim above the slot's.
        const juce::Rectangle<float> cap (lamp.x + 9.0f, b.getY() + 2.0f, b.getRight() - 2.0f - (lamp.x + 9.0f),
                                          b.getHeight() - 2.0f - capBottomTrim);
        ArtShapes::keyCap (g, cap, 3.0f, ArtShapes::Colours::paper, (uint32_t) control * 31u + 5u,
                           control == PanelControl::archiveLoop ? 0.0f : 1.0f);

        if (printText && slot.printedText != nullptr)
        {
            auto face = cap.withTrimmedBottom (2.0f).reduced (3.0f, 0.0f);
            // Zero keeps the text centred on the cap. Any other value is a panel x, not an offset,
            // and has to lie inside the face or the width below turns negative.
            if (textCentreX > 0.0f)
            {
                // The nearer edge sets the half width, giving the widest rectangle centred on
                // textCentreX that stays on the cap. For a face from 1090 to 1170 and a centre of
                // 1134, half is 36 and the text gets 1098 to 1170.
                const float half = std::min (textCentreX - face.getX(), face.getRight() - textCentreX);
                face = { textCentreX - half, face.getY(), 2.0f * half, face.getHeight() };
            }
            keyText (g, face, slot.printedText, {}, 13.0f, ArtShapes::Colours::ink);
        }
    }

    void bigKey (juce::Graphics& g, PanelControl control, juce::Colour face, const juce::String& main,
                 const juce::String& sub, juce::Colour textColour, float speckDensity)
    {
        const auto b = toRect (controlSlot (control).box);
        // The cap ends up 4 px narrower and 4 px shorter than its slot, with the extra pixel taken
        // from the bottom.
        const auto cap = b.reduced (2.0f, 1.5f).withTrimmedBottom (1.0f);
        ArtShapes::keyCap (g, cap, 5.0f, face, (uint32_t) control * 57u + 3u, speckDensity);

        // An empty main leaves the cap bare, even if sub has text. Trimming 4 px from the bottom
        // lifts the caption 2 px above the cap's middle.
        if (main.isNotEmpty())
            keyText (g, cap.withTrimmedBottom (4.0f).reduced (6.0f, 2.0f), main, sub, 17.0f, textColour);
    }
}

void drawKeys (juce::Graphics& g)
{
    // Lamp switches. Their housings keep clear of the small marks the background
    // erases just below TRIG NORMAL, FREEZE and RESET MATERIAL.
    auto housingOf = [] (PanelControl c, float left, float bottom)
    {
        // Left and bottom are insets from the slot's edges; the top and right insets stay at 0.5
        // px. With 4 and 6.5, a 100 x 30 slot gives a housing 95.5 x 23.
        const auto b = toRect (controlSlot (c).box);
        return juce::Rectangle<float> (b.getX() + left, b.getY() + 0.5f, b.getWidth() - left - 0.5f, b.getHeight() - 0.5f - bottom);
    };

    // In these four calls the cap trim is larger than the housing's bottom inset, by 3 px here and
    // 1.5 px in the others, so a strip of housing shows under each cap. Change the two values
    // together.
    lampSwitch (g, PanelControl::bpmSync, housingOf (PanelControl::bpmSync, 0.5f, 1.0f), 4.0f, true, 0.0f);
    lampSwitch (g, PanelControl::trigNormal, housingOf (PanelControl::trigNormal, 4.0f, 6.5f), 8.0f, true, 0.0f);
    lampSwitch (g, PanelControl::freeze, housingOf (PanelControl::freeze, 0.5f, 5.5f), 7.0f, true, 0.0f);
    lampSwitch (g, PanelControl::resetMaterial, housingOf (PanelControl::resetMaterial, 0.5f, 5.5f), 7.0f, true, 0.0f);

    // The archive's four keys: texts centred where the background writes LOOP.
    for (auto c : { PanelControl::archivePlay, PanelControl::archiveRetrigger, PanelControl::archiveStop, PanelControl::archiveLoop })
        lampSwitch (g, c, housingOf (c, 0.5f, 0.5f), 0.0f, c != PanelControl::archiveLoop, 1134.0f);

    // Performance keys.
    const auto paper = ArtShapes::Colours::paper;
    const auto ink = ArtShapes::Colours::ink;
    bigKey (g, PanelControl::damp, ArtShapes::Colours::rust, "DAMP", "(PRESS)", juce::Colour (0xffeadfc4), 1.0f);
    bigKey (g, PanelControl::playHold, paper, "PLAY", "(HOLD)", ink, 1.0f);
    bigKey (g, PanelControl::stopAll, paper, "STOP ALL", {}, ink, 1.0f);
    bigKey (g, PanelControl::mute, paper, "MUTE", {}, ink, 1.0f);
    bigKey (g, PanelControl::hideCables, paper, "HIDE / SHOW", "CABLES", ink, 1.0f);
    // Paper shifted 55 % of the way to a grey green, which sets this key apart from the plain
    // paper ones.
    bigKey (g, PanelControl::guide, ArtShapes::Colours::paper.interpolatedWith (juce::Colour (0xff879d86), 0.55f), "GUIDE", {}, ink, 1.0f);

    // MIDI / DRONE: a light cap left plain, since the background writes its
    // caption and in-paints its lamp window; the lamp is drawn live.
    bigKey (g, PanelControl::midiDrone, paper, {}, {}, ink, 0.0f);

    // Preset arrows.
    for (auto [control, d] : { std::pair { PanelControl::presetPrevious, -1.0f }, std::pair { PanelControl::presetNext, 1.0f } })
    {
        const auto b = toRect (controlSlot (control).box);
        const auto cap = b.reduced (2.0f, 2.0f);
        ArtShapes::keyCap (g, cap, 4.0f, paper, (uint32_t) control * 13u, 1.0f);
        const auto c = cap.withTrimmedBottom (4.0f).getCentre();
        juce::Path chevron;
        // The sign d mirrors the stroke: at +1 the tip lies 3.5 px right of the centre and the
        // arrow points right, at -1 it points left.
        chevron.startNewSubPath (c.x - 3.5f * d, c.y - 7.0f);
        chevron.lineTo (c.x + 3.5f * d, c.y);
        chevron.lineTo (c.x - 3.5f * d, c.y + 7.0f);
        g.setColour (ink);
        g.strokePath (chevron, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
    }

    // SAVE and LOAD: black push buttons at the left end; their names are printed beside them.
    for (auto control : { PanelControl::presetSave, PanelControl::presetLoad })
    {
        const auto b = toRect (controlSlot (control).box);
        const juce::Point<float> c (b.getX() + 18.0f, b.getCentreY());
        // The shadow disc is 1 px wider than the rim and sits 1 px lower, so only a thin crescent
        // shows at the right and below. It has to be drawn before the rim.
        g.setColour (juce::Colour (0xa0000000));
        g.fillEllipse (c.x - 15.5f, c.y - 14.5f, 32.0f, 32.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffaaa590), c.x - 14.0f, c.y - 14.0f,
                                                 juce::Colour (0xff23231d), c.x + 14.0f, c.y + 14.0f, false));
        g.fillEllipse (c.x - 15.5f, c.y - 15.5f, 31.0f, 31.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff53584c), c.x - 10.0f, c.y - 11.0f,
                                                 juce::Colour (0xff101310), c.x + 10.0f, c.y + 11.0f, false));
        // A 25 px cap on the 31 px rim leaves a ring 3 px wide. Both gradients run from light at
        // the upper left to dark at the lower right, matching the small highlight drawn last.
        g.fillEllipse (c.x - 12.5f, c.y - 12.5f, 25.0f, 25.0f);
        g.setColour (juce::Colour (0x30ffffff));
        g.drawEllipse (c.x - 9.5f, c.y - 9.5f, 19.0f, 19.0f, 0.8f);
        g.setColour (juce::Colour (0x55ffffff));
        g.fillEllipse (c.x - 7.0f, c.y - 8.5f, 6.0f, 3.5f);
    }

    // PATCH VIEW: a small window with a lit amber pane; the editor closes a
    // shutter over it while the patch list is hidden.
    {
        const auto b = toRect (controlSlot (PanelControl::patchView).box);
        ArtShapes::recess (g, { b.getX() + 1.0f, b.getY() + 0.5f, 27.0f, 27.0f }, 3.0f, juce::Colour (0xff171a12), 1.6f);
        const juce::Rectangle<float> pane (b.getX() + 6.0f, b.getY() + 2.0f, 16.0f, 19.0f);
        // A radial glow centred 2 px left of and 3 px above the pane's middle. Its radius reaches
        // the lower right corner, 10 across and 12.5 down, about 16 px, so the middle colour falls
        // about 8 px out.
        juce::ColourGradient glow (juce::Colour (0xffffe8a1), pane.getCentreX() - 2.0f, pane.getCentreY() - 3.0f,
                                   juce::Colour (0xffb86608), pane.getRight(), pane.getBottom(), true);
        glow.addColour (0.5, juce::Colour (0xffffb53a));
        g.setGradientFill (glow);
        g.fillRoundedRectangle (pane, 1.6f);
        g.setColour (juce::Colour (0x90000000));
        g.drawRoundedRectangle (pane, 1.6f, 0.8f);
    }
}
}
