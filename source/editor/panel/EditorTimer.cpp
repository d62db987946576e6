// The panel's 60 Hz tick: the one place the panel follows the processor. Every
// setter used here does nothing when its value is unchanged, and the canvas and
// cable overlay are repainted only where what they draw changed.

#include "editor/OmbrikEditor.h"
#include "editor/look/ControlProperties.h"
#include "editor/panel/QueuedWindowEvents.h"

#include "ArchiveLibrary.h"
#include "editor/look/Palette.h"

namespace
{
    /** Sets a bool property; true when it changed. */
    bool setFlagProperty (juce::Component& component, const juce::Identifier& name, bool value)
    {
        // A property that is not there yet counts as changed even when the new value is false, so
        // the first call for a component stores it and lets setLampOn paint the lamp once.
        auto& properties = component.getProperties();
        if (properties.contains (name) && (bool) properties[name] == value)
            return false;
        properties.set (name, value);
        return true;
    }

    void setLampOn (juce::Component& component, bool lit)
    {
        if (setFlagProperty (component, ControlProperty::lampOn, lit))
            component.repaint();
    }
}

void OmbrikEditor::timerCallback()
{
    // The steps below reach knobs, jack buttons and patch rows through pointers without testing
    // them, so a tick that comes before the flag is set must stop here.
    if (! constructed)
        return;

    animateTypeSwitches();
    updateTypeDependentControls();
    updateJackStates();
    updateTempoControls();
    updateArchiveControls();
    updateArchiveDisplay();
    mirrorPresetIndex();
    updatePatchRows();
    releaseStuckPlayHold();
    updateMaterialLine();
    updateMeters();

    // The two buttons follow the shown flags. They are set without notification so that mirroring
    // a flag does not reach listeners as a press.
    patchViewButton.setToggleState (patchListShown, juce::dontSendNotification);
    sequencerButton.setToggleState (sequencerShown, juce::dontSendNotification);

    refreshCableEditor();
    updateValueTags();
    repaintCablesIfChanged();
    refreshPanelState();

    // Last: the pointer query above (and the framework's painting between
    // ticks) may have left window events waiting unhandled.
    QueuedWindowEvents::wakeIfWaiting (*this);
}

// Eases the drawn position of both type switches towards the selected value. The position lives in
// a component property between ticks, so a selection changed midway only moves the target and the
// motion carries on from where it is.
void OmbrikEditor::animateTypeSwitches()
{
    for (auto* selector : { &coreTypeSelector, &detectorTypeSelector })
    {
        const double target = selector->valueToProportionOfLength (selector->getValue());
        const double current = (double) selector->getProperties()[ControlProperty::visualPosition];
        // Each tick covers 22 % of what remains: from 0 to 1 the positions run 0.22, 0.392, 0.525
        // and so on. The snap inside 0.001 ends the approach, which would otherwise go on
        // repainting after the movement can no longer be seen.
        const double next = std::abs (current - target) < 0.001 ? target : current + (target - current) * 0.22;

        selector->getProperties().set (ControlProperty::visualPosition, next);
        if (next != current)
            selector->repaint();
    }
}

void OmbrikEditor::updateTypeDependentControls()
{
    const bool corium = coreTypeSelector.getValue() > 0.5;
    const bool fracture = detectorTypeSelector.getValue() > 0.5;

    // Two rows serve both special types and stay enabled while either switch is on; the other
    // three belong to one type each. With both switches at their first position all five are
    // disabled, as are the two material buttons below.
    const std::pair<int, bool> rows[] = {
        { Row::coriumHeat, corium || fracture },   { Row::coriumCoupling, corium },
        { Row::fractureStress, fracture },         { Row::fractureBrittle, fracture },
        { Row::evolutionRate, corium || fracture },
    };
    for (auto& [row, enabled] : rows)
    {
        knobs[(size_t) row]->slider.setEnabled (enabled);
        knobs[(size_t) row]->caption.setEnabled (enabled);
    }

    freezeButton.setEnabled (corium || fracture);
    resetMaterialButton.setEnabled (corium || fracture);

    knobs[(size_t) Row::detectorCluster]->caption.setText (fracture ? "DEBRIS" : "CLUSTER", juce::dontSendNotification);
    knobs[(size_t) Row::detectorLevel]->caption.setText ("CLICK LEVEL", juce::dontSendNotification);
}

void OmbrikEditor::updateJackStates()
{
    // Which inputs take a cable, and which output is lit, follow the selected source alone.
    if (selectedSource == jacksShownForSource)
        return;
    // Remembered so that later ticks return early. Anything else that changes a jack's enabled
    // state or colour is therefore not put right here until the selected source changes.
    jacksShownForSource = selectedSource;

    for (auto& jack : jacks)
    {
        // Source 0 enables every input; any other source enables just the inputs it can be routed
        // to. Outputs keep whatever enabled state they have.
        if (! jack.isOutput)
            jack.button->setEnabled (selectedSource == 0 || isRouteCompatible (selectedSource, jack.number));

        const auto colour = jack.isOutput ? (jack.number == selectedSource ? Palette::amber : juce::Colour (0xFFB5AC83))
                                          : juce::Colour (0xFF788A73);
        jack.button->setColour (juce::TextButton::buttonColourId, colour);
    }
}

void OmbrikEditor::updateTempoControls()
{
    const bool sync = syncButton.getToggleState();
    const bool host = processor.hostTempoValid.load();

    divisionSelector.setEnabled (sync);
    // The tempo knob counts only when sync is on and the host supplies no valid tempo.
    bpmSelector.setEnabled (sync && ! host);

    // The order of the tests matters: a rate of exactly 0 reads as off even with sync on, and the
    // host is considered only once sync is known to be on.
    const auto lfoText = knobs[(size_t) Row::lfoRate]->slider.getValue() == 0.0 ? "LFO OFF"
                       : ! sync ? "FREE RATE / Hz"
                       : host   ? "SYNC / HOST"
                                : "SYNC / INTERNAL";
    lfoModeLabel.setText (lfoText, juce::dontSendNotification);

    // For these two rows knobValueText depends on a switch as well as on the value. A slider does
    // not rebuild its text when some other control changes, so it is asked to on each tick.
    knobs[(size_t) Row::lfoRate]->slider.updateText();
    knobs[(size_t) Row::randomRate]->slider.updateText();
}

void OmbrikEditor::updateArchiveControls()
{
    const bool playing = processor.archivePlaying.load();
    const int clip = juce::jlimit (0, 2, juce::roundToInt (fileKnob.getValue()));
    // The clamp above keeps the index within 0 to 2, and the null test comes first so that no clip
    // is looked up without a library.
    const bool valid = processor.archiveLibrary != nullptr && isClipValid (processor.archiveLibrary->clips[clip]);

    archivePlayButton.setEnabled (valid);
    archiveStopButton.setEnabled (valid);

    archivePlayButton.setButtonText (playing ? "PLAYING" : "PLAY");
    setLampOn (archivePlayButton, playing);

    const auto retriggers = processor.archiveRetriggerCount.load();
    // Compared for difference, not order, so a counter that restarts still gives a flash. Several
    // retriggers between two ticks give one flash, and a new one during a flash starts its three
    // ticks again.
    if (retriggers != lastRetriggerCount)
    {
        lastRetriggerCount = retriggers;
        retriggerFlashTicks = 3;
    }
    // The lamp is set before the countdown, so a count of 3 lights it on this tick and the next
    // two, about 50 ms at 60 Hz.
    setLampOn (archiveRetriggerButton, retriggerFlashTicks > 0 || archiveRetriggerButton.isDown());
    if (retriggerFlashTicks > 0)
        --retriggerFlashTicks;

    // The stop lamp needs a clip length above 0, so it stays dark before there is a clip to be
    // stopped.
    setLampOn (archiveStopButton, ! playing && processor.archiveClipSeconds.load() > 0.0f);
    setLampOn (modeButton, modeButton.getToggleState());

    // Retriggering is possible while the clip sounds or while the play parameter is on, even if
    // playback has ended. The parameter pointer may be null and is tested before it is read.
    archiveRetriggerButton.setEnabled (valid && (playing || (archivePlayValue != nullptr && archivePlayValue->load() > 0.5f)));

    loopButton.setButtonText ("LOOP");
    setLampOn (loopButton, loopButton.getToggleState());
    modeButton.setButtonText ("MIDI / DRONE");
}

void OmbrikEditor::updateArchiveDisplay()
{
    auto& display = archiveDisplay;

    const int clip = juce::jlimit (0, 2, juce::roundToInt (fileKnob.getValue()));
    const bool loop = loopButton.getToggleState();
    const bool playing = processor.archivePlaying.load();
    const bool valid = processor.archiveLibrary != nullptr && isClipValid (processor.archiveLibrary->clips[clip]);
    const float position = processor.archivePosition.load();
    const float length = processor.archiveClipSeconds.load();

    const auto ended = [] (float len, float pos) { return len > 0.0f && pos >= len; };
    // Converting NaN or infinity to an integer is undefined, so such a value counts as 0 seconds.
    const auto wholeSeconds = [] (float seconds) { return std::isfinite (seconds) ? (long long) seconds : 0LL; };

    // Times count as changed only when their whole second changes or the end is reached or left:
    // 12.3 to 12.9 repaints nothing, 12.9 to 13.0 does.
    const bool changed = clip != display.shownClip || loop != display.shownLoop || playing != display.shownPlaying
                      || valid != display.shownValid
                      || ended (length, position) != ended (display.shownLength, display.shownPosition)
                      || wholeSeconds (position) != wholeSeconds (display.shownPosition)
                      || wholeSeconds (length) != wholeSeconds (display.shownLength);

    // Stored on every tick, repaint or not, so each comparison is with the previous tick and a
    // crossing into a new second is seen exactly once.
    display.shownClip = clip;
    display.shownLoop = loop;
    display.shownPlaying = playing;
    display.shownValid = valid;
    display.shownPosition = position;
    display.shownLength = length;

    if (changed)
        display.repaint();
}

void OmbrikEditor::mirrorPresetIndex()
{
    const int index = processor.presetIndex.load();

    // Nothing to do while the index and the box are as last mirrored (every
    // change of the box's selection forgets the mirrored index).
    if (index == mirroredPresetIndex)
        return;

    // A user file chosen in the box stays selected until some other state is
    // written (a host restore, a factory preset): the processor's preset
    // generation tells.
    if (userPresetSelected)
    {
        // Returns without storing the mirrored index. Were -2 stored, the early return above would
        // hide a later state that also has index -2, and the generation would never be compared
        // again.
        if (index == -2 && processor.presetGeneration.load() == userPresetGeneration)
            return;
        userPresetSelected = false;
    }

    // Box ids are the index plus 2, since id 0 means no selection in a combo box: -1 gives id 1, 0
    // gives id 2, and anything below -1 clears the box.
    const int id = index < -1 ? 0 : index + 2;
    if (presetBox.getSelectedId() != id)
        presetBox.setSelectedId (id, juce::dontSendNotification);
    mirroredPresetIndex = index;
}

void OmbrikEditor::updatePatchRows()
{
    // The rows' boxes show their route parameters (through their attachments);
    // the parameters are read here, since a box's selected id is a search of its items.
    const auto routes = readRoutes();

    for (int slot = 0; slot < numRoutes; ++slot)
    {
        auto& row = *patchRows[(size_t) slot];
        const auto& route = routes[(size_t) slot];
        // Depth can be set only for a compatible pair whose source is not an event source; event
        // routes keep the knob disabled.
        row.depth.setEnabled (isRouteCompatible (route.source, route.target) && ! isEventSource (route.source));
        row.enabled.setButtonText (row.enabled.getToggleState() ? "ON" : "OFF");
    }
}

void OmbrikEditor::releaseStuckPlayHold()
{
    // Both tests are needed: a button dragged off is no longer down though the mouse is still
    // pressed, and one held by a key is down without the mouse. The hold is only ever cleared
    // here, never set.
    if (! playHoldButton.isMouseButtonDown() && ! playHoldButton.isDown())
        processor.playHold.exchange (false);
}

void OmbrikEditor::updateMaterialLine()
{
    const MaterialReading reading { processor.materialHeat.load(), processor.materialMelt.load(),
                                    processor.materialStress.load(), processor.crackCount.load(),
                                    processor.debrisCount.load() };
    // The empty-label test covers the first tick, when the readings may equal the initial ones and
    // no text would be written.
    if (reading == lastMaterialReading && materialLabel.getText().isNotEmpty())
        return;
    lastMaterialReading = reading;

    const auto text = "HEAT " + juce::String (reading.heat * 100.0f, 1)
                    + "%  |  MELT " + juce::String (reading.melt * 100.0f, 1)
                    + "%  |  STRESS " + juce::String (reading.stress, 2)
                    + "  |  CRACKS " + juce::String (reading.cracks)
                    + "  |  DEBRIS " + juce::String (reading.debris);
    materialLabel.setText (text, juce::dontSendNotification);
}

void OmbrikEditor::updateMeters()
{
    const auto count = (uint64_t) processor.detectorEventCount.load();
    // A count below the last one means the counter restarted. It gives 0 here, as the unsigned
    // subtraction would wrap to a huge number.
    const uint64_t delta = count >= lastEventCount ? count - lastEventCount : 0;
    lastEventCount = count;
    // Jumps up at once and falls by a tenth per tick: 5 new events show 5, then 4.5, then 4.05.
    // One tick adds no more than 20.
    eventMeter = juce::jmax (eventMeter * 0.9f, (float) juce::jmin (delta, (uint64_t) 20));

    float target = 0.0f;
    const float rms = processor.outputRms.load();
    // Maps -60 to 0 dB onto 0 to 100, so an rms of 0.1 is -20 dB and gives about 66.7. The
    // threshold keeps silence away from the logarithm, and the target then stays 0.
    if (rms > 0.00001f)
        target = juce::jlimit (0.0f, 100.0f, (20.0f * std::log10 (rms) + 60.0f) / 60.0f * 100.0f);
    // Moves 9 % of the remaining distance per tick, so the needle lags behind sudden changes in
    // both directions.
    vuLevel = vuLevel + (target - vuLevel) * 0.09f;
}
