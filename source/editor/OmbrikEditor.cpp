/*
 * Builds and tears down the plug-in's editor. The constructor creates the knobs, selectors,
 * buttons, jacks, patch rows and value tags, binds them to the processor's parameters through JUCE
 * attachments, and then moves them from the editor onto the canvas, which sits in scaledPanel
 * inside the viewport. Order matters: an attachment overwrites a slider's range and text
 * functions, so custom ones are installed after it, and the lookups for the timer come after the
 * controls they describe. Only then is the stored scale applied and the 60 Hz timer started. The
 * destructor stops the timer and releases held controls before any member goes.
 */
#include "OmbrikEditor.h"
#include "editor/look/ControlProperties.h"

#include "editor/controls/ButtonHold.h"
#include "editor/layout/PanelLayout.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelFonts.h"
#include "editor/panel/KnobTexts.h"
#include "KnobTaper.h"

namespace
{
    // JUCE measures rotary angles clockwise from twelve o'clock, so 1.25 pi (225 degrees) points
    // to the lower left. The end is one full turn past 0.75 pi, the lower right, because it must
    // be larger than the start for a clockwise sweep: 495 - 225 gives 270 degrees of travel.
    constexpr double knobArcStart = 3.926991;   // 1.25 pi
    constexpr double knobArcEnd = 8.63938;      // 2.75 pi
    constexpr float labelFontHeight = 16.5f;

    void hideAll (std::initializer_list<juce::Component*> components)
    {
        for (auto* c : components)
            c->setVisible (false);
    }
}

//==============================================================================
std::unique_ptr<OmbrikEditor::KnobControl> OmbrikEditor::makeKnobControl()
{
    return std::make_unique<KnobControl>();
}

std::unique_ptr<OmbrikEditor::PatchRow> OmbrikEditor::makePatchRow()
{
    return std::make_unique<PatchRow>();
}

// The returned attachment registers itself on the slider and loads the parameter's current value
// into it, so it must be destroyed before the slider. The row must be a valid index into
// parameterTable.
std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
OmbrikEditor::makeSliderAttachment (int row, juce::Slider& slider)
{
    return std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
        processor.parameters, parameterTable[row].id, slider);
}

// One string serves as both component ID and parameter ID, so the two cannot drift apart. Callers
// that want their own range or value text must set them after this returns, because the attachment
// made at the end installs the parameter's.
void OmbrikEditor::selectorSetup (juce::Slider& slider, juce::Label& caption,
                                  const juce::String& parameterId, const juce::String& captionText)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setRotaryParameters ((float) knobArcStart, (float) knobArcEnd, true);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setComponentID (parameterId);
    addAndMakeVisible (slider);

    caption.setText (captionText, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setFont (panelFont (labelFontHeight, false));
    addAndMakeVisible (caption);

    // The file knob turns endlessly and gets a FileEncoderAttachment in buildSelectors instead; a
    // slider attachment as well would give the parameter two writers.
    if (parameterId != "archive_clip")
        selectorAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            processor.parameters, parameterId, slider));
}

//==============================================================================
OmbrikEditor::OmbrikEditor (OmbrikProcessor& p)
    : juce::AudioProcessorEditor (p),
      canvas (*this),
      cableOverlay (*this),
      processor (p),
      sequencerPanel (p),
      midiSetupPanel (p)
{
    millisecondClock = [] { return juce::Time::getMillisecondCounter(); };
    confirmPresetOverwrite = [] (const juce::File& file, std::function<void (bool)> answer)
    {
        // With a callback the box returns at once and the answer arrives later, when it is closed.
        // The lambda therefore keeps its own copy of answer. Result 1 is the first button,
        // "Replace"; cancelling gives 0 and so answers false.
        juce::AlertWindow::showOkCancelBox (juce::AlertWindow::WarningIcon, "Replace preset?",
                                            file.getFileName() + " already exists. Replace it?", "Replace", "Cancel",
                                            nullptr, juce::ModalCallbackFunction::create ([answer] (int result)
                                            {
                                                answer (result == 1);
                                            }));
    };

    setLookAndFeel (&look);
    setResizable (false, false);

    addChildComponent (guidePanel);
    addChildComponent (sequencerPanel);
    addChildComponent (midiSetupPanel);
    midiSetupPanel.setComponentID ("midi_setup_overlay");
    midiSetupPanel.onClose = [this] { midiSetupPanel.setVisible (false); };
    sequencerPanel.onClose = [this] { closeSequencerOverlay(); };
    sequencerPanel.setVisible (false);

    buildKnobs();
    buildSelectors();
    buildButtons();

    for (int row = 0; row < PanelLayout::numJacks; ++row)
    {
        const auto& jack = PanelLayout::jackTable[row];
        addJack (jack.section, jack.isOutput, jack.number, jack.label);
    }

    buildPatchList();
    buildCableEditor();
    // Must follow buildKnobs and buildSelectors, whose controls it collects, and precede
    // findTickValues, which walks the finished valueTags list.
    buildValueTags();
    findTickValues();

    // Every control lives on the canvas, in the order it was added.
    const auto children = getChildren();
    // The loop runs over a copy of the child list, because adding a child to the canvas removes it
    // from the editor and would change the live list during the walk. addChildComponent leaves
    // visibility as it was, so hidden overlays stay hidden. The viewport joins the editor later
    // and is therefore not moved.
    for (auto* child : children)
        canvas.addChildComponent (child);

    cableOverlay.setComponentID ("cable_overlay");
    cableOverlay.setBounds (0, 0, PanelLayout::panelWidth, PanelLayout::panelHeight);
    // Added after the moved children, so it starts in front of them; JUCE paints siblings in the
    // order they were added unless something reorders them.
    canvas.addAndMakeVisible (cableOverlay);

    scaledPanel.addAndMakeVisible (canvas);
    // Canvas and cable overlay keep these unscaled panel units at every UI scale, so positions
    // from PanelLayout can be used as they are.
    canvas.setBounds (0, 0, PanelLayout::panelWidth, PanelLayout::panelHeight);
    canvas.setWantsKeyboardFocus (true);
    canvas.setMouseClickGrabsKeyboardFocus (true);
    // False limits this to events on the canvas itself; clicks on its child controls do not reach
    // the editor through this listener.
    canvas.addMouseListener (this, false);
    // Opaque tells JUCE not to paint what lies behind, so the canvas's paint has to cover its
    // whole area.
    canvas.setOpaque (true);

    viewport.setComponentID ("panel_viewport");
    canvas.setComponentID ("panel_canvas");
    scaledPanel.setComponentID ("scaled_panel");
    // False leaves ownership with the editor: scaledPanel is a member, and the viewport must not
    // delete it.
    viewport.setViewedComponent (&scaledPanel, false);
    viewport.setScrollBarsShown (true, true, false, false);
    viewport.setScrollBarThickness (14);
    viewport.setSingleStepSizes (48, 48);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    addAndMakeVisible (viewport);

    // Controls made their own parts (a slider's text box, a box's label) with the
    // colours of whatever look they found while they were being built, some before
    // they had a parent; now that every one is in place they make them again.
    sendLookAndFeelChange();

    for (auto& knob : knobs)
        knob->caption.setVisible (false);

    // This has to come after the build steps, because selectorSetup and buildButtons make these
    // labels visible as they add them.
    hideAll ({ &coreTypeCaption, &detectorTypeCaption, &waveCaption, &divisionCaption, &bpmCaption,
               &randomModeCaption, &fileCaption, &lfoModeLabel, &routingLabel, &archiveRoutingLabel });

    // Parameter knobs use their table row as art index, while these seven carry fixed numbers. The
    // indices stay distinct only as long as every knob row is below 42.
    const std::pair<juce::Slider*, int> artIndices[] = {
        { &coreTypeSelector, 42 }, { &detectorTypeSelector, 43 }, { &waveSelector, 44 }, { &divisionSelector, 45 },
        { &bpmSelector, 46 }, { &randomModeSelector, 47 }, { &fileKnob, 48 }
    };
    for (auto& [slider, index] : artIndices)
        slider->getProperties().set (ControlProperty::artIndex, index);

    for (auto& jack : jacks)
        jack.button->getProperties().set (ControlProperty::referenceControl, true);

    for (auto* button : { &syncButton, &muteButton, &modeButton, &loopButton, &dampButton, &playHoldButton,
                          &stopAllButton, &patchViewButton, &hideCablesButton, &saveButton, &loadButton,
                          &archivePlayButton, &archiveStopButton, &archiveRetriggerButton, &trigNormalButton,
                          &previousPresetButton, &nextPresetButton, &guideButton, &freezeButton,
                          &resetMaterialButton })
        button->getProperties().set (ControlProperty::referenceControl, true);

    // Starts the drawn switch position at the current value, as a 0..1 proportion of the slider's
    // travel. It is read after the attachments have loaded the parameter values; earlier it would
    // reflect the slider's initial value.
    for (auto* selector : { &coreTypeSelector, &detectorTypeSelector })
        selector->getProperties().set (ControlProperty::visualPosition, selector->valueToProportionOfLength (selector->getValue()));

    // From here on sizeBox.onChange acts on a selection; until now it ignored changes.
    constructed = true;
    setSize (PanelLayout::panelWidth, PanelLayout::panelHeight);

    const int storedPercent = juce::jlimit (50, 100, processor.uiScalePercent.load());
    // Rounds the stored percentage to the nearest step of ten, halves upwards, using integer
    // division. For example 54 gives 9 / 10 = 0, which is 50 %, while 55 gives 1, which is 60 %,
    // and 100 gives 5, the last step.
    const int sizeIndex = juce::jlimit (0, 5, (storedPercent - 45) / 10);
    // Item IDs start at 1, hence the + 1. No notification is sent because the scale is applied
    // directly on the next line and would otherwise be applied twice.
    sizeBox.setSelectedId (sizeIndex + 1, juce::dontSendNotification);
    applyUiScale (50 + 10 * sizeIndex);

    // One tick by hand brings the controls in line with the processor at once instead of one timer
    // period later.
    timerCallback();
    startTimerHz (60);
}

// Undoes by hand what member destruction would do too late: callbacks, listeners and the look must
// be disconnected while the objects at both ends still exist.
OmbrikEditor::~OmbrikEditor()
{
    constructed = false;
    stopTimer();

    // The window can close while the mouse still holds PLAY. No button release would follow, so
    // the hold is cleared here or the processor would keep it.
    processor.playHold.exchange (false);

    // The same applies to these two momentary parameters: if the button is down at this moment,
    // the 0 it would send on release is sent here, so the parameter does not stay at 1.
    if (retriggerHeld)
        processor.setParameterWithGesture ("archive_retrigger", 0.0f);
    if (stopHeld)
        processor.setParameterWithGesture ("archive_stop", 0.0f);

    // buildValueTags registered the editor on each of these controls.
    for (auto& entry : valueTags)
        entry.control->removeMouseListener (this);
    fileKnob.onTouched = nullptr;

    viewport.setViewedComponent (nullptr, false);
    canvas.removeMouseListener (this);
    // The look is a member and is destroyed before the Component base class that refers to it, so
    // the reference is dropped first.
    setLookAndFeel (nullptr);

    // The cable editor's attachments go first; every other attachment is declared
    // after the control it serves, so member destruction releases it first.
    cableEnabledAttachment.reset();
    cableDepthAttachment.reset();
}

//==============================================================================
void OmbrikEditor::buildKnobs()
{
    for (int row = 0; row < numParameterRows; ++row)
    {
        const auto& info = parameterTable[row];
        knobs[(size_t) row] = makeKnobControl();
        auto& knob = *knobs[(size_t) row];
        auto& slider = knob.slider;

        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setComponentID (info.id);
        slider.getProperties().set (ControlProperty::artIndex, row);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRotaryParameters ((float) knobArcStart, (float) knobArcEnd, true);
        slider.setDoubleClickReturnValue (true, info.defaultValue);

        knob.caption.setText (KnobTexts::shortParameterLabel (row), juce::dontSendNotification);
        knob.caption.setJustificationType (juce::Justification::centred);
        knob.caption.setFont (panelFont (labelFontHeight, false));

        addAndMakeVisible (slider);
        addAndMakeVisible (knob.caption);

        // Constructing the attachment gives the slider the parameter's own range, text functions
        // and double-click value. The text functions and the range set below must therefore stay
        // after this line or they would be lost.
        knob.attachment = makeSliderAttachment (row, slider);

        // The row is captured by value because the text is requested long after the loop variable
        // is gone.
        slider.textFromValueFunction = [this, row] (double value) { return knobValueText (row, value); };
        slider.valueFromTextFunction = [] (const juce::String& text) { return KnobTexts::knobValueFromText (text); };
        slider.setColour (juce::Slider::textBoxTextColourId, Palette::ink);
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        // Assigning a text function does not refresh text that was already produced, so it is
        // rebuilt here.
        slider.updateText();

        // This range changes only how knob travel maps to values. The attachment exchanges real
        // values with the parameter, so automation and stored state are unaffected by the taper.
        juce::NormalisableRange<double> range (info.minimum, info.maximum);
        if (row == Row::output)
        {
            // Both mappings ignore the range limits passed to them. They must be inverses of each
            // other, or the knob would jump between the position it is dragged to and the position
            // its value gives.
            range = juce::NormalisableRange<double> (
                info.minimum, info.maximum,
                [] (double, double, double proportion) { return KnobTexts::outputFrom0to1 (proportion); },
                [] (double, double, double value) { return KnobTexts::outputTo0to1 (value); });
        }
        else
        {
            // The given value lands at the middle of the knob's travel; it must lie strictly
            // between minimum and maximum for the skew to be defined.
            range.setSkewForCentre (taperCentre (row));
        }
        slider.setNormalisableRange (range);
    }
}

void OmbrikEditor::buildSelectors()
{
    selectorSetup (coreTypeSelector, coreTypeCaption, "core_type", "TYPE");
    selectorSetup (detectorTypeSelector, detectorTypeCaption, "detector_type", "TYPE");
    selectorSetup (waveSelector, waveCaption, "wave", "WAVE MORPH");
    selectorSetup (divisionSelector, divisionCaption, "division", "BEAT DIVISION");
    selectorSetup (bpmSelector, bpmCaption, "bpm", "TEMPO");
    selectorSetup (randomModeSelector, randomModeCaption, "random_mode", "RANDOM MODE");
    selectorSetup (fileKnob, fileCaption, "archive_clip", "FILE");

    coreTypeSelector.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The text functions in this method follow selectorSetup on purpose, since its attachment has
    // just installed the parameter's own.
    coreTypeSelector.textFromValueFunction = [] (double v) { return KnobTexts::coreTypeText (v); };
    coreTypeSelector.updateText();
    detectorTypeSelector.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    detectorTypeSelector.textFromValueFunction = [] (double v) { return KnobTexts::detectorTypeText (v); };
    detectorTypeSelector.updateText();

    // getParameter returns null for an unknown ID; the knob then simply stays unbound.
    if (auto* clip = processor.parameters.getParameter ("archive_clip"))
        fileAttachment = std::make_unique<FileEncoderAttachment> (*clip, fileKnob);
    fileKnob.setSliderStyle (juce::Slider::Rotary);
    // Replaces the 270 degree arc from selectorSetup with a full circle without end stops, so
    // turning past the top carries on from the other end.
    fileKnob.setRotaryParameters (0.0f, juce::MathConstants<float>::twoPi, false);
    fileKnob.setDoubleClickReturnValue (false, 0.0);

    juce::NormalisableRange<double> bpmRange (30.0, 300.0, 0.0);
    // Puts 120 at the middle of the travel. Since 120 is a third of the way from 30 to 300, the
    // skew is log 0.5 / log (1/3), about 0.63: a quarter turn of the travel gives 60, half gives
    // 120 and three quarters about 201. Interval 0.0 leaves the tempo unstepped.
    bpmRange.setSkewForCentre (120.0);
    bpmSelector.setNormalisableRange (bpmRange);

    waveSelector.textFromValueFunction = [] (double v) { return KnobTexts::waveText (v); };
    waveSelector.setDoubleClickReturnValue (true, 0.0);
    waveSelector.updateText();
    divisionSelector.textFromValueFunction = [] (double v) { return KnobTexts::divisionText (v); };
    divisionSelector.updateText();
    bpmSelector.textFromValueFunction = [] (double v) { return KnobTexts::bpmText (v); };
    bpmSelector.valueFromTextFunction = [] (const juce::String& t) { return KnobTexts::bpmFromText (t); };
    bpmSelector.updateText();
    // Overrides the rotary style that selectorSetup gave it.
    randomModeSelector.setSliderStyle (juce::Slider::LinearHorizontal);
    randomModeSelector.textFromValueFunction = [] (double v) { return KnobTexts::randomModeText (v); };
    randomModeSelector.updateText();
    fileKnob.textFromValueFunction = [] (double v) { return KnobTexts::fileNumberText (v); };
    fileKnob.updateText();
}

void OmbrikEditor::buildButtons()
{
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

    // Each ID is both component ID and parameter ID; note that loopButton drives "archive_mode".
    const std::pair<juce::TextButton*, const char*> toggles[] = {
        { &syncButton, "sync" }, { &muteButton, "mute" }, { &modeButton, "mode" }, { &loopButton, "archive_mode" }
    };
    for (auto& [button, id] : toggles)
    {
        addAndMakeVisible (*button);
        // A ButtonAttachment writes the button's toggle state on each click, so without this a
        // click would never change the parameter.
        button->setClickingTogglesState (true);
        button->setComponentID (id);
        buttonAttachments.push_back (std::make_unique<ButtonAttachment> (processor.parameters, id, *button));
    }

    for (auto* label : { &archiveRoutingLabel, &routingLabel, &lfoModeLabel })
    {
        addAndMakeVisible (*label);
        label->setFont (juce::Font (10.5f));
    }
    archiveRoutingLabel.setText ("ARCHIVE -> MASTER / PARALLEL", juce::dontSendNotification);
    routingLabel.setText ("A: CORE AMP + CV   /   B: AUX CV", juce::dontSendNotification);

    for (auto* button : { &dampButton, &playHoldButton, &stopAllButton, &patchViewButton, &hideCablesButton,
                          &saveButton, &loadButton })
        addAndMakeVisible (*button);

    dampButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xffa45036));
    dampButton.setComponentID ("damp");
    dampButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc16b48));
    // Bound as a momentary button rather than a toggle, so it has no clicking-toggles state.
    if (auto* damp = processor.parameters.getParameter ("damp"))
        dampAttachment = std::make_unique<MomentaryButtonAttachment> (*damp, dampButton);

    // Fires on every change of button state, hovering included, and stores whether the mouse holds
    // the button at that moment. A release therefore writes false without a handler of its own.
    playHoldButton.onStateChange = [this] { processor.playHold.exchange (isHeldByMouse (playHoldButton)); };
    stopAllButton.onClick = [this] { stopAll(); };
    patchViewButton.onClick = [this] { showPatchList (! patchListShown); };
    hideCablesButton.onClick = [this] { toggleCables(); };
    saveButton.onClick = [this] { launchPresetChooser (true); };
    loadButton.onClick = [this] { launchPresetChooser (false); };

    refreshPresetList();
    const auto name = processor.getPresetName();
    presetBox.setTextWhenNothingSelected (name.isNotEmpty() ? "PRESET / " + name : juce::String ("CUSTOM / RESTORED"));
    const int index = processor.presetIndex.load();
    // Preset index and item ID differ by 2, because -1 is a valid index and ID 0 means no
    // selection in JUCE: -1 selects ID 1 and 0 selects ID 2. Anything below -1 selects nothing,
    // and the box shows the text set above.
    presetBox.setSelectedId (index < -1 ? 0 : index + 2, juce::dontSendNotification);
    presetBox.setComponentID ("factory_display");
    presetBox.setColour (juce::ComboBox::textColourId, Palette::amber);
    addAndMakeVisible (presetBox);
    // Connected after the initial selection, which is also sent without notification, so opening
    // the editor does not count as picking a preset.
    presetBox.onChange = [this] { presetBoxChanged(); };

    addAndMakeVisible (reloadPresetButton);
    reloadPresetButton.onClick = [this] { reloadPreset(); };
    previousPresetButton.setComponentID ("preset_previous");
    nextPresetButton.setComponentID ("preset_next");
    addAndMakeVisible (previousPresetButton);
    addAndMakeVisible (nextPresetButton);
    previousPresetButton.onClick = [this] { stepPreset (-1); };
    nextPresetButton.onClick = [this] { stepPreset (1); };
    saveButton.setComponentID ("preset_save");
    loadButton.setComponentID ("preset_load");
    patchViewButton.setComponentID ("patch_view");
    patchViewButton.setButtonText ("PATCH VIEW");
    reloadPresetButton.setVisible (false);

    for (auto* c : std::initializer_list<juce::Component*> { &archivePlayButton, &archiveStopButton,
                                                             &archiveRetriggerButton, &archiveDisplay })
        addAndMakeVisible (*c);
    archiveDisplay.setComponentID ("archive_crt");
    archivePlayButton.setComponentID ("archive_play");
    archiveStopButton.setComponentID ("archive_stop");
    archiveRetriggerButton.setComponentID ("archive_retrigger");
    // Play and stop react to the press, not to the release.
    archivePlayButton.setTriggeredOnMouseDown (true);
    archiveStopButton.setTriggeredOnMouseDown (true);
    archivePlayButton.onClick = [this] { archivePlayClicked(); };
    // Stop and retrigger are followed through their state changes rather than clicks, because both
    // edges matter: the button going down and coming up again.
    archiveStopButton.onStateChange = [this] { archiveStopChanged(); };
    archiveRetriggerButton.onStateChange = [this] { archiveRetriggerChanged(); };

    trigNormalButton.setClickingTogglesState (true);
    trigNormalButton.setComponentID ("structure_normal");
    addAndMakeVisible (trigNormalButton);
    buttonAttachments.push_back (std::make_unique<ButtonAttachment> (processor.parameters, "structure_normal", trigNormalButton));

    // Gives IDs 1 to 6 for 50 to 100 %. The handler below inverts this with (id + 4) * 10, so ID 1
    // returns 50 and ID 6 returns 100; the two formulas and the constructor's index calculation
    // must change together.
    for (int percent = 50, id = 1; percent <= 100; percent += 10, ++id)
        sizeBox.addItem ("SIZE " + juce::String (percent) + "%", id);
    sizeBox.setComponentID ("ui_scale");
    addAndMakeVisible (sizeBox);
    sizeBox.onChange = [this]
    {
        if (constructed)
            applyUiScale ((sizeBox.getSelectedId() + 4) * 10);
    };

    midiButton.setComponentID ("midi_settings_open");
    addAndMakeVisible (midiButton);
    midiButton.onClick = [this] { openMidiSetup(); };

    addAndMakeVisible (sequencerButton);
    sequencerButton.setComponentID ("sequencer_open");
    sequencerButton.setClickingTogglesState (true);
    sequencerButton.onClick = [this] { showSequencer (! sequencerShown); };

    addAndMakeVisible (guideButton);
    guideButton.setComponentID ("guide_open");
    guideButton.onClick = [this] { showGuide (! guideShown); };
    // A child of the guide panel, not of the editor, so it shows, hides and scales with the guide
    // and is not touched by the move to the canvas.
    guidePanel.addAndMakeVisible (guideCloseButton);
    guideCloseButton.setComponentID ("guide_close");
    guideCloseButton.onClick = [this] { closeGuide(); };

    addAndMakeVisible (freezeButton);
    freezeButton.setClickingTogglesState (true);
    freezeButton.setComponentID ("evolution_hold");
    buttonAttachments.push_back (std::make_unique<ButtonAttachment> (processor.parameters, "evolution_hold", freezeButton));

    addAndMakeVisible (resetMaterialButton);
    resetMaterialButton.setComponentID ("reset_material");
    resetMaterialButton.onClick = [this] { resetMaterial(); };

    addAndMakeVisible (materialLabel);
    materialLabel.setJustificationType (juce::Justification::centredLeft);
    materialLabel.setFont (juce::Font (12.0f));
}

void OmbrikEditor::buildPatchList()
{
    // Added hidden; the rows below become children of this panel and so appear only with it.
    addChildComponent (patchPanel);
    patchPanel.setComponentID ("patch_overlay");
    closePatchesButton.setComponentID ("patch_close");
    patchPanel.addAndMakeVisible (closePatchesButton);
    closePatchesButton.onClick = [this] { closePatchList(); };

    for (int i = 0; i < numRoutes; ++i)
    {
        patchRows[(size_t) i] = makePatchRow();
        auto& row = *patchRows[(size_t) i];

        row.source.setComponentID (routeParameterId (i, "source"));
        row.target.setComponentID (routeParameterId (i, "target"));
        row.depth.setComponentID (routeParameterId (i, "depth"));
        row.enabled.setComponentID (routeParameterId (i, "enabled"));

        // The items must exist before the attachment is made. A ComboBoxAttachment picks an item
        // by position, scaling the normalised value by the item count minus one: with 5 items, 0.5
        // selects index 2. The names must therefore match the parameter's choices in number and
        // order. IDs are offset by 1 because 0 is reserved.
        for (int s = 0; s < numModSources; ++s)
            row.source.addItem (modSourceNames[s], s + 1);
        for (int t = 0; t < numModTargets; ++t)
            row.target.addItem (modTargetNames[t], t + 1);

        row.depth.setSliderStyle (juce::Slider::LinearHorizontal);
        row.depth.setTextBoxStyle (juce::Slider::TextBoxRight, false, 72, 24);
        row.number.setText (juce::String (i + 1), juce::dontSendNotification);

        for (auto* c : std::initializer_list<juce::Component*> { &row.source, &row.target, &row.depth,
                                                                 &row.enabled, &row.number, &row.value })
            patchPanel.addAndMakeVisible (*c);

        auto& parameters = processor.parameters;
        row.sourceAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
            parameters, row.source.getComponentID(), row.source);
        row.targetAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
            parameters, row.target.getComponentID(), row.target);
        row.depthAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            parameters, row.depth.getComponentID(), row.depth);
        row.enabled.setClickingTogglesState (true);
        row.enabledAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
            parameters, row.enabled.getComponentID(), row.enabled);

        // Comes after the depth attachment, which would otherwise replace any range or text
        // functions set here.
        setUpDepthControl (row.depth);
        row.depth.updateText();
    }
}

// Builds one set of controls that serves whichever route is being edited. No parameter is attached
// yet, as cableEditorSlot is still -1.
void OmbrikEditor::buildCableEditor()
{
    addChildComponent (cablePanel);
    cablePanel.setComponentID ("cable_editor");
    cableCloseButton.setComponentID ("cable_close");
    cablePreviousButton.setComponentID ("cable_previous");
    cableNextButton.setComponentID ("cable_next");

    for (auto* c : std::initializer_list<juce::Component*> { &cableDepthKnob, &cableTitleLabel, &cableCaptionLabel,
                                                             &cableValueLabel, &cableInfoLabel, &cableCloseButton,
                                                             &cablePreviousButton, &cableNextButton,
                                                             &cableEnabledButton, &cablePatchListButton })
        cablePanel.addAndMakeVisible (*c);

    cableEnabledButton.setComponentID ("cable_enabled");
    cableEnabledButton.setClickingTogglesState (true);
    cableDepthKnob.setComponentID ("cable_depth");
    cableDepthKnob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    cableDepthKnob.setRotaryParameters ((float) knobArcStart, (float) knobArcEnd, true);
    cableDepthKnob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);

    cableCaptionLabel.setFont (juce::Font (10.5f));
    cableCaptionLabel.setJustificationType (juce::Justification::centred);
    cableValueLabel.setFont (juce::Font (12.0f));
    cableValueLabel.setJustificationType (juce::Justification::centred);
    cableTitleLabel.setFont (panelFont (11.5f, true));   // the default face has no bold of its own
    cableInfoLabel.setFont (juce::Font (11.0f));
    cableInfoLabel.setJustificationType (juce::Justification::topLeft);

    // Runs for any notified change of the knob, whether it comes from a drag or from an attachment
    // following its parameter.
    cableDepthKnob.onValueChange = [this] { refreshCableEditor(); };
    cableCloseButton.onClick = [this] { closeCableEditor(); };
    cablePreviousButton.onClick = [this] { cycleCableEditor (-1); };
    cableNextButton.onClick = [this] { cycleCableEditor (1); };
    cablePatchListButton.onClick = [this] { showPatchList (true); };
}

// The pointers refer to atomics owned by the processor's parameter tree, so they stay valid for
// the editor's lifetime and always give the current value, in real units rather than 0..1. An ID
// the tree does not know yields null.
void OmbrikEditor::findTickValues()
{
    for (int slot = 0; slot < numRoutes; ++slot)
    {
        auto& values = routeValues[(size_t) slot];
        values.source = processor.parameters.getRawParameterValue (routeParameterId (slot, "source"));
        values.target = processor.parameters.getRawParameterValue (routeParameterId (slot, "target"));
        values.depth = processor.parameters.getRawParameterValue (routeParameterId (slot, "depth"));
        values.enabled = processor.parameters.getRawParameterValue (routeParameterId (slot, "enabled"));
    }

    archivePlayValue = processor.parameters.getRawParameterValue ("archive_play");

    // Pushes exactly one role per tag, so tagRoles[i] belongs to valueTags[i]; reordering or
    // adding to one list alone would break the pairing.
    for (auto& entry : valueTags)
    {
        // The row stays -1 when the control's ID is not in parameterTable.
        TagRole role;
        const auto id = entry.control->getComponentID();
        for (int row = 0; row < numParameterRows; ++row)
            if (id == parameterTable[row].id)
                role.row = row;
        role.kind = id == "wave" ? TagKind::wave : id == "bpm" ? TagKind::bpm
                  : id == "lfo_rate" ? TagKind::lfoRate : TagKind::plain;
        tagRoles.push_back (role);
    }
}

// Gives each parameter knob and selector a hidden tag. Knobs are collected first, in row order, so
// a knob's row is also its index in valueTags. The tags are added to the editor after the controls
// and move to the canvas with them, which keeps them in front.
void OmbrikEditor::buildValueTags()
{
    std::vector<juce::Component*> controls;
    for (auto& knob : knobs)
        controls.push_back (&knob->slider);
    for (auto* selector : std::initializer_list<juce::Component*> { &coreTypeSelector, &detectorTypeSelector,
                                                                    &waveSelector, &divisionSelector, &bpmSelector,
                                                                    &randomModeSelector, &fileKnob })
        controls.push_back (selector);

    for (auto* control : controls)
    {
        control->addMouseListener (this, false);
        auto tag = makeValueTag (*control);
        // Must precede the push_back, which moves ownership out of tag and leaves it empty.
        addChildComponent (*tag);
        valueTags.push_back ({ control, std::move (tag), 0, false });
    }

    // The file knob also reports touches through its own callback, which the destructor clears
    // because it captures the editor.
    fileKnob.onTouched = [this] { touchValueTag (&fileKnob); };
}
