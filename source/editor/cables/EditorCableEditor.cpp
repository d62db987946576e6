// The cable editor pop-up (one route's depth, ON/OFF and its neighbours into the
// same input) and the PATCH 16 list of all routes.

#include "editor/OmbrikEditor.h"

#include "editor/cables/CableGeometry.h"
#include "editor/layout/PanelLayout.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelFonts.h"

// Replaces the slider's linear travel with the square-law curve, so small depths get finer
// control. Typed text goes through getDoubleValue, which reads the leading number and ignores the
// " %" suffix.
void OmbrikEditor::setUpDepthControl (juce::Slider& depthControl)
{
    depthControl.setNormalisableRange (juce::NormalisableRange<double> (
        -100.0, 100.0,
        [] (double, double, double proportion) { return CableGeometry::depthFromProportion (proportion); },
        [] (double, double, double depth) { return CableGeometry::depthToProportion (depth); }));
    depthControl.textFromValueFunction = [] (double depth) { return CableGeometry::depthText (depth); };
    depthControl.valueFromTextFunction = [] (const juce::String& text) { return text.getDoubleValue(); };
}

void OmbrikEditor::openCableEditor (int slot, juce::Point<int> anchor)
{
    if (slot < 0 || slot >= numRoutes)
        return;

    const auto routes = readRoutes();
    if (! isRouteCompatible (routes[(size_t) slot].source, routes[(size_t) slot].target))
        return;

    // Closing first drops the old attachments. Assigning over them would build the new one while
    // the old one still listened to the same knob, and loading the new value could then write it
    // into the previous route.
    closeCableEditor();
    patchListShown = false;
    patchViewButton.setToggleState (false, juce::dontSendNotification);
    patchPanel.setVisible (false);
    guideShown = false;
    guidePanel.setVisible (false);

    cableEditorSlot = slot;
    cableDepthAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        processor.parameters, routeParameterId (slot, "depth"), cableDepthKnob);
    cableEnabledAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        processor.parameters, routeParameterId (slot, "enabled"), cableEnabledButton);

    // Must follow the attachment, whose constructor installs the parameter's own range, text
    // functions and double-click value on the knob.
    setUpDepthControl (cableDepthKnob);
    cableDepthKnob.setDoubleClickReturnValue (true, 0.0, juce::ModifierKeys::altModifier);

    constexpr int width = PanelLayout::cableEditorWidth, height = PanelLayout::cableEditorHeight;
    int x = juce::jlimit (8, PanelLayout::panelWidth - width - 8, anchor.x + 12);
    // Opens 12 px below the anchor if there is room, else above it: an anchor at y 300 gives 312
    // while 496 is less than the panel height, otherwise 104.
    int y = anchor.y + 196 < PanelLayout::panelHeight ? anchor.y + 12 : anchor.y - 196;
    y = juce::jlimit (8, PanelLayout::panelHeight - height - 8, y);

    const auto visible = visiblePanelArea();
    const int left = juce::roundToInt (visible.getX()), top = juce::roundToInt (visible.getY());
    const int right = juce::roundToInt (visible.getRight()), bottom = juce::roundToInt (visible.getBottom());
    // Keeps the pop-up inside the visible part of the panel. The jmax stops the upper limit from
    // falling below the lower one when that area is smaller than the pop-up; the left and top
    // edges then win.
    x = juce::jlimit (left + 6, juce::jmax (left + 6, right - (width + 6)), x);
    y = juce::jlimit (top + 6, juce::jmax (top + 6, bottom - (height + 6)), y);

    cablePanel.setBounds (x, y, width, height);
    cablePanel.setVisible (true);
    cablePanel.toFront (false);
    // Needs the panel visible and the slot set, since the refresh returns early otherwise.
    refreshCableEditor();
    repaintCablesIfChanged();
}

void OmbrikEditor::closeCableEditor()
{
    cablePanel.setVisible (false);
    cableDepthAttachment.reset();
    cableEnabledAttachment.reset();
    // Cleared before the repaint call, which compares this slot with the one last drawn to remove
    // the highlight.
    cableEditorSlot = -1;
    repaintCablesIfChanged();
}

void OmbrikEditor::refreshCableEditor()
{
    if (! cablePanel.isVisible() || cableEditorSlot < 0)
        return;

    const auto routes = readRoutes();
    const auto& route = routes[(size_t) cableEditorSlot];
    // The route can change while its editor is open; once its source and target no longer fit, the
    // editor closes instead of showing it.
    if (! isRouteCompatible (route.source, route.target))
    {
        closeCableEditor();
        return;
    }

    const bool event = isEventTarget (route.target);

    // Slots count from 0 but are shown from 1 in two digits, so slot 4 reads "CABLE 05".
    cableTitleLabel.setText ("CABLE " + juce::String (cableEditorSlot + 1).paddedLeft ('0', 2) + " / "
                                 + modSourceNames[route.source] + " > " + modTargetNames[route.target],
                             juce::dontSendNotification);
    cableCaptionLabel.setText (event ? "EVENT" : "MOD DEPTH", juce::dontSendNotification);
    cableDepthKnob.setEnabled (! event);
    cableEnabledButton.setButtonText (cableEnabledButton.getToggleState() ? "ON" : "OFF");
    cableValueLabel.setText (event ? juce::String ("TRIGGER") : CableGeometry::depthText (cableDepthKnob.getValue()),
                             juce::dontSendNotification);

    // Disabled routes into the same input count as neighbours too, so they can be reached and
    // switched on again.
    const bool several = routesIntoInput (routes, route.target).size() >= 2;
    cablePreviousButton.setEnabled (several);
    cableNextButton.setEnabled (several);

    cableInfoLabel.setText (event ? "Binary trigger: depth ignored.\nUse ON/OFF to disconnect."
                                  : "This is the branch modulation depth.\n0 = off; negative = inverted.",
                            juce::dontSendNotification);
}

void OmbrikEditor::cycleCableEditor (int step)
{
    if (cableEditorSlot < 0 || cableEditorSlot >= numRoutes)
        return;

    const auto routes = readRoutes();
    const auto list = routesIntoInput (routes, routes[(size_t) cableEditorSlot].target);
    if (list.empty())
        return;

    const int size = (int) list.size();
    const auto found = std::find (list.begin(), list.end(), cableEditorSlot);
    const int position = found != list.end() ? (int) std::distance (list.begin(), found) : 0;
    // Wraps in both directions, as % keeps the sign of a negative value: with 3 routes, position 0
    // and step -1, (-1 + 3) % 3 gives 2, the last one.
    const int next = list[(size_t) (((position + step) % size + size) % size)];

    const auto bounds = cablePanel.getBounds();
    openCableEditor (next, bounds.getCentre());
    // openCableEditor places the pop-up relative to its anchor, so the old bounds are put back to
    // keep it still while stepping.
    cablePanel.setBounds (bounds);
}

void OmbrikEditor::CablePanel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (Palette::sage);
    g.fillRoundedRectangle (bounds, 4.0f);
    g.setColour (Palette::ink);
    // The 1 px inset keeps the 2 px outline fully inside the component.
    g.drawRoundedRectangle (1.0f, 1.0f, juce::jmax (0.0f, bounds.getWidth() - 2.0f),
                            juce::jmax (0.0f, bounds.getHeight() - 2.0f), 4.0f, 2.0f);
    g.setColour (Palette::paper);
    g.fillRect (6.0f, 5.0f, bounds.getWidth() - 12.0f, 28.0f);
}

void OmbrikEditor::PatchPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffd1c7a8));
    g.setColour (juce::Colour (0xff24372d));
    g.setFont (panelFont (14.0f, true));
    g.drawText ("MODULATION / SOURCE -> TARGET -> DEPTH -> ENABLE", 12, 12, 900, 28,
                juce::Justification::centredLeft, true);
}
