/*
 * Turns a button's down state into two parameter writes inside one host gesture, and mirrors the
 * parameter back as the toggle state. lastDown is true while a gesture is open, which tells the
 * destructor whether one must be closed.
 */
#include "editor/controls/MomentaryButtonAttachment.h"

MomentaryButtonAttachment::MomentaryButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& attachedButton)
    : button (attachedButton),
      attachment (parameter,
                  [this] (float value) { button.setToggleState (value >= 0.5f, juce::dontSendNotification); },
                  nullptr)
{
    button.setClickingTogglesState (false);
    button.addListener (this);
    attachment.sendInitialUpdate();
}

MomentaryButtonAttachment::~MomentaryButtonAttachment()
{
    button.removeListener (this);

    // Still held as the editor goes: let go, so the parameter never stays on.
    if (lastDown)
    {
        lastDown = false;
        attachment.setValueAsPartOfGesture (0.0f);
        attachment.endGesture();
    }
}

void MomentaryButtonAttachment::buttonStateChanged (juce::Button*)
{
    const bool down = button.isDown();

    // Hovering is reported here too; letting it pass would open or close the gesture twice.
    if (down == lastDown)
        return;

    lastDown = down;

    if (down)
    {
        attachment.beginGesture();
        attachment.setValueAsPartOfGesture (1.0f);
    }
    else
    {
        attachment.setValueAsPartOfGesture (0.0f);
        attachment.endGesture();
    }
}
