// The panel buttons that act through handlers rather than attachments: the
// performance and archive buttons, RESET MATERIAL, the cable view and the
// overlays with their mutual exclusion.

#include "editor/OmbrikEditor.h"

#include "editor/controls/ButtonHold.h"

// Turns panel buttons into processor state and overlay visibility. Parameters go through
// setParameterWithGesture, while one-shot requests are left in flags and command bits with
// exchange and fetch_or for the processor to pick up. The archive buttons combine both routes. The
// patch list, guide and sequencer each keep a shown flag in step with their panel's visibility;
// opening one closes its rivals first, then places and raises it.
void OmbrikEditor::stopAll()
{
    processor.setParameterWithGesture ("mode", 0.0f);
    processor.setParameterWithGesture ("archive_play", 0.0f);
    processor.setParameterWithGesture ("archive_retrigger", 0.0f);
    processor.setParameterWithGesture ("seq_run", 0.0f);
    processor.resetRequest.exchange (true);

    statusText = muteButton.getToggleState() ? "Stopped / MIDI. Clear MUTE to resume."
                                             : "Stopped / MIDI. Select DRONE or play a note to resume.";
}

void OmbrikEditor::toggleCables()
{
    cablesShown = ! cablesShown;
    hideCablesButton.setButtonText (cablesShown ? "HIDE CABLES" : "SHOW CABLES");
    repaintCablesIfChanged();
}

void OmbrikEditor::archivePlayClicked()
{
    const auto* play = processor.parameters.getRawParameterValue ("archive_play");

    // When archive_play is already on, setting it to 1 again would change nothing, so a 1-then-0
    // pulse on archive_retrigger marks the restart instead.
    if (play != nullptr && play->load() > 0.5f)
    {
        processor.setParameterWithGesture ("archive_retrigger", 1.0f);
        processor.setParameterWithGesture ("archive_retrigger", 0.0f);
    }
    else
    {
        processor.setParameterWithGesture ("archive_play", 1.0f);
    }

    // Both branches raise bit 1. Using fetch_or keeps a bit that is still pending: with 2 waiting
    // from a stop, the value becomes 3.
    processor.archiveCommands.fetch_or (1);
}

// Acts on edges only: a press writes 1 and returns true, further calls while held return false,
// and the release writes 0 and returns true. Callers read held afterwards to tell press from
// release.
bool OmbrikEditor::followMomentaryButton (juce::Button& button, bool& held, const char* parameterId)
{
    const bool down = isHeldByMouse (button);
    if (down == held)
        return false;   // a hover change, or no change at all

    held = down;
    processor.setParameterWithGesture (parameterId, down ? 1.0f : 0.0f);
    return true;
}

void OmbrikEditor::archiveStopChanged()
{
    // The left operand must run first because it updates stopHeld. On release it returns true with
    // stopHeld false, so archive_play and the command bits are left alone.
    if (followMomentaryButton (archiveStopButton, stopHeld, "archive_stop") && stopHeld)
    {
        processor.setParameterWithGesture ("archive_play", 0.0f);
        processor.archiveCommands.fetch_or (2);
    }
}

void OmbrikEditor::archiveRetriggerChanged()
{
    if (followMomentaryButton (archiveRetriggerButton, retriggerHeld, "archive_retrigger") && retriggerHeld)
        processor.archiveCommands.fetch_or (1);
}

void OmbrikEditor::resetMaterial()
{
    processor.resetMaterialRequest.exchange (true);
    statusText = "Material history reset; base controls retained.";
}

//==============================================================================
void OmbrikEditor::openMidiSetup()
{
    // The other overlays close; the cable editor stays.
    closePatchList();
    closeGuide();
    closeSequencerOverlay();

    placeOverlay (midiSetupPanel);
    midiSetupPanel.setVisible (true);
    midiSetupPanel.toFront (true);
}

void OmbrikEditor::showPatchList (bool show)
{
    if (show)
    {
        closeCableEditor();
        closeGuide();
        closeSequencerOverlay();
    }

    patchListShown = show;
    // Without a notification the button's listeners stay silent, so syncing its look here does not
    // run its click handling again.
    patchViewButton.setToggleState (show, juce::dontSendNotification);
    patchPanel.setVisible (show);

    if (show)
    {
        placeOverlay (patchPanel);
        patchPanel.toFront (true);
    }

    repaintCablesIfChanged();
}

void OmbrikEditor::showGuide (bool show)
{
    if (show)
    {
        closeSequencerOverlay();
        closeCableEditor();
        closePatchList();
    }

    guideShown = show;
    guidePanel.setVisible (show);

    if (show)
    {
        placeOverlay (guidePanel);
        guidePanel.toFront (true);
    }

    repaintCablesIfChanged();
}

void OmbrikEditor::showSequencer (bool show)
{
    if (show)
    {
        // Passing false skips the closing branch inside showPatchList and showGuide, so these
        // calls cannot recurse back here.
        closeCableEditor();
        showPatchList (false);
        showGuide (false);
    }

    sequencerShown = show;
    sequencerButton.setToggleState (show, juce::dontSendNotification);
    sequencerPanel.setVisible (show);

    if (show)
    {
        placeOverlay (sequencerPanel);
        sequencerPanel.toFront (true);
    }

    repaintCablesIfChanged();
}

void OmbrikEditor::closeGuide()
{
    guideShown = false;
    guidePanel.setVisible (false);
    repaintCablesIfChanged();
}

void OmbrikEditor::closePatchList()
{
    patchListShown = false;
    patchViewButton.setToggleState (false, juce::dontSendNotification);
    patchPanel.setVisible (false);
    repaintCablesIfChanged();
}

void OmbrikEditor::closeSequencerOverlay()
{
    sequencerShown = false;
    sequencerButton.setToggleState (false, juce::dontSendNotification);
    sequencerPanel.setVisible (false);
    repaintCablesIfChanged();
}
