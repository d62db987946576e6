// Layout and scaling: every control at its fixed panel rectangle; the whole canvas
// drawn through one scale transform inside a scroll frame.

#include "editor/OmbrikEditor.h"
#include "editor/look/ControlProperties.h"

#include "editor/layout/PanelLayout.h"

namespace
{
    // Places the controls from the PanelLayout tables in unscaled panel units, then sizes the
    // window around a scaled view of them. resized() does the placing, and applyUiScale() changes
    // only the canvas transform, the scroll extent and the window size, so the tables hold for
    // every scale. Both return at once until the editor is constructed. The viewport classes at
    // the end leave scrolling by wheel to the bars. This thickness is also the room added to the
    // window when bars are needed.
    constexpr int scrollBarThickness = 14;
}

// The position is kept in the component's property set, so any kind of component can carry a lamp
// without a field of its own.
void OmbrikEditor::setLampPosition (juce::Component& control, int lampX, int lampY)
{
    control.getProperties().set (ControlProperty::lampX, lampX);
    control.getProperties().set (ControlProperty::lampY, lampY);
}

void OmbrikEditor::resized()
{
    // JUCE can call this as soon as a size is set, and the loops below dereference knobs and patch
    // rows that must exist by then.
    if (! constructed)
        return;

    viewport.setBounds (getLocalBounds());

    for (int row = 0; row < numParameterRows; ++row)
    {
        const auto slot = PanelLayout::knobSlotTable[row].toRectangle();
        // The caption takes the top strip and the slider the rest. The clamp keeps a caption
        // inside a short slot, which then leaves its slider no height.
        const int captionHeight = juce::jmin (slot.getHeight(), PanelLayout::slotCaptionHeight);
        knobs[(size_t) row]->caption.setBounds (slot.withHeight (captionHeight));
        knobs[(size_t) row]->slider.setBounds (slot.withTrimmedTop (captionHeight));
    }

    // Jacks and rectangles are matched by index alone, so both must keep the same order.
    const auto jackBounds = PanelLayout::layoutJacks();
    for (size_t i = 0; i < jacks.size(); ++i)
        jacks[i].button->setBounds (jackBounds[i].toRectangle());

    using Child = PanelLayout::CableEditorChild;
    const std::pair<juce::Component*, Child> cableChildren[] = {
        { &cableTitleLabel, Child::title },       { &cableCloseButton, Child::close },
        { &cableCaptionLabel, Child::caption },   { &cableDepthKnob, Child::depthKnob },
        { &cableValueLabel, Child::value },       { &cablePreviousButton, Child::previous },
        { &cableNextButton, Child::next },        { &cableEnabledButton, Child::enabled },
        { &cableInfoLabel, Child::help },         { &cablePatchListButton, Child::patchList },
    };
    for (auto& [component, child] : cableChildren)
        component->setBounds (PanelLayout::cableEditorChild (child).toRectangle());

    // The order must follow selectorSlotTable, and the array needs at least numSelectors entries,
    // since the loop pairs them by index.
    juce::Slider* const selectors[] = { &coreTypeSelector, &detectorTypeSelector, &waveSelector,
                                        &divisionSelector, &bpmSelector, &randomModeSelector, &fileKnob };
    for (int i = 0; i < PanelLayout::numSelectors; ++i)
        selectors[i]->setBounds (PanelLayout::selectorSlotTable[i].box.toRectangle()
                                     .withTrimmedTop (PanelLayout::slotCaptionHeight));

    using PanelLayout::PanelControl;
    const std::pair<juce::Component*, PanelControl> controls[] = {
        { &syncButton, PanelControl::bpmSync },               { &archiveDisplay, PanelControl::archiveDisplay },
        { &archivePlayButton, PanelControl::archivePlay },     { &archiveRetriggerButton, PanelControl::archiveRetrigger },
        { &archiveStopButton, PanelControl::archiveStop },     { &loopButton, PanelControl::archiveLoop },
        { &freezeButton, PanelControl::freeze },               { &resetMaterialButton, PanelControl::resetMaterial },
        { &trigNormalButton, PanelControl::trigNormal },       { &dampButton, PanelControl::damp },
        { &playHoldButton, PanelControl::playHold },           { &modeButton, PanelControl::midiDrone },
        { &stopAllButton, PanelControl::stopAll },             { &muteButton, PanelControl::mute },
        { &hideCablesButton, PanelControl::hideCables },       { &guideButton, PanelControl::guide },
        { &sequencerButton, PanelControl::sequencer },         { &presetBox, PanelControl::presetBox },
        { &previousPresetButton, PanelControl::presetPrevious },{ &nextPresetButton, PanelControl::presetNext },
        { &saveButton, PanelControl::presetSave },             { &loadButton, PanelControl::presetLoad },
        { &patchViewButton, PanelControl::patchView },         { &reloadPresetButton, PanelControl::reloadPreset },
        { &materialLabel, PanelControl::materialLabel },       { &sizeBox, PanelControl::sizeBox },
        { &midiButton, PanelControl::midiSettings },
    };
    for (auto& [component, control] : controls)
    {
        const auto& slot = PanelLayout::controlSlot (control);
        component->setBounds (slot.box.toRectangle());

        // A negative lampX marks a control without a lamp; 0 is a valid position.
        if (slot.lampX >= 0)
            setLampPosition (*component, slot.lampX, slot.lampY);
    }

    for (auto* overlay : std::initializer_list<juce::Component*> { &midiSetupPanel, &sequencerPanel, &guidePanel, &patchPanel })
        overlay->setBounds (PanelLayout::overlayHome.toRectangle());

    guideCloseButton.setBounds (PanelLayout::guideCloseButton.toRectangle());
    closePatchesButton.setBounds (PanelLayout::patchCloseButton.toRectangle());

    const auto& columns = PanelLayout::patchRowColumns;
    for (int i = 0; i < numRoutes; ++i)
    {
        auto& row = *patchRows[(size_t) i];
        const int y = PanelLayout::patchRowTop + PanelLayout::patchRowStep * i;
        const int h = PanelLayout::patchRowHeight;
        row.number.setBounds (columns.numberX, y, columns.numberW, h);
        row.source.setBounds (columns.sourceX, y, columns.sourceW, h);
        row.target.setBounds (columns.targetX, y, columns.targetW, h);
        row.depth.setBounds (columns.depthX, y, columns.depthW, h);
        row.enabled.setBounds (columns.enabledX, y, columns.enabledW, h);
        row.value.setBounds (columns.valueX, y, columns.valueW, h);
    }
}

// Applies a new zoom, fits the window to the display and keeps the same part of the panel in view.
// The old scroll position and extent have to be read before scaledPanel is resized, as the final
// step rescales one by the other.
void OmbrikEditor::applyUiScale (int percent)
{
    if (! constructed)
        return;

    // Requests outside the range are clamped, so 30 becomes 50 and 130 becomes 100, and the
    // clamped value is what the processor receives.
    const int p = juce::jlimit (50, 100, percent);
    panelScale = (float) p / 100.0f;
    processor.uiScalePercent.exchange (p);

    const auto oldView = viewport.getViewPosition();
    const juce::Point<int> oldSize (scaledPanel.getWidth(), scaledPanel.getHeight());

    canvas.setTransform (juce::AffineTransform::scale (panelScale));

    const int scaledWidth = juce::roundToInt (PanelLayout::panelWidth * panelScale);
    const int scaledHeight = juce::roundToInt (PanelLayout::panelHeight * panelScale);
    scaledPanel.setSize (scaledWidth, scaledHeight);

    // If no display is found, the limits stay at the full scaled size and no bar room is added.
    int maxWidth = scaledWidth, maxHeight = scaledHeight;
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getScreenBounds()))
    {
        // Keeps a margin inside the usable screen area, with a floor for tiny displays: a 1366 x
        // 768 area allows 1318 x 704.
        maxWidth = juce::jmax (320, display->userArea.getWidth() - 48);
        maxHeight = juce::jmax (300, display->userArea.getHeight() - 64);
    }

    // Overflow in one direction adds the thickness to both, because a bar for one axis takes space
    // from the other. With limits of 1318 x 704, a 1500 x 600 panel gets a 1318 x 614 window, so
    // the horizontal bar does not cover the bottom 14 pixels.
    const int bar = (scaledWidth > maxWidth || scaledHeight > maxHeight) ? scrollBarThickness : 0;
    setSize (juce::jmin (scaledWidth + bar, maxWidth), juce::jmin (scaledHeight + bar, maxHeight));
    viewport.setBounds (getLocalBounds());

    // Scales the scroll offset with the panel: going from 100 to 50 percent moves x 400 to 200.
    // The check avoids dividing by zero while scaledPanel still has no size.
    if (oldSize.x > 0 && oldSize.y > 0)
        viewport.setViewPosition (juce::roundToInt (oldView.x * (double) scaledWidth / oldSize.x),
                                  juce::roundToInt (oldView.y * (double) scaledHeight / oldSize.y));

    drawn.invalidate();
    repaint();
}

//==============================================================================
OmbrikEditor::BarOnlyViewport::BarOnlyViewport()
    : juce::Viewport (juce::String())
{
    // The base constructor cannot reach this class's createScrollBarComponent, since virtual calls
    // there resolve to the base version. Recreating the bars here puts Bar objects in their place.
    recreateScrollbars();
}

// Deliberately empty: a wheel turn over the content neither scrolls the view nor travels on to
// parent components.
void OmbrikEditor::BarOnlyViewport::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
}

// The viewport takes ownership of the returned bar.
juce::ScrollBar* OmbrikEditor::BarOnlyViewport::createScrollBarComponent (bool isVertical)
{
    return new Bar (isVertical);
}

OmbrikEditor::BarOnlyViewport::Bar::Bar (bool isVertical)
    : juce::ScrollBar (isVertical)
{
}

void OmbrikEditor::BarOnlyViewport::Bar::mouseWheelMove (const juce::MouseEvent& event,
                                                          const juce::MouseWheelDetails& wheel)
{
    auto passed = wheel;

    // A horizontal JUCE scroll bar reads only deltaX, so a mostly vertical turn is moved to that
    // axis: (0, 0.25) becomes (0.25, 0). Turns that are mainly sideways, or equal on both axes,
    // pass unchanged.
    if (! isVertical() && std::abs (wheel.deltaY) > std::abs (wheel.deltaX))
    {
        passed.deltaX = wheel.deltaY;
        passed.deltaY = 0.0f;
    }

    juce::ScrollBar::mouseWheelMove (event, passed);
}
