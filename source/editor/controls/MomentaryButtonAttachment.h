#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Binds a push button to a momentary parameter: 1 while the button is held,
    0 when it is let go, the two writes one host gesture. A value of 0.5 or more
    set elsewhere lights the button (its toggle state). A button still held when
    the attachment goes is released first (the parameter back to 0, the gesture
    ended). Message thread only. */
class MomentaryButtonAttachment : private juce::Button::Listener
{
public:
    MomentaryButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& button);
    ~MomentaryButtonAttachment() override;

private:
    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button*) override;

    juce::Button& button;
    juce::ParameterAttachment attachment;
    bool lastDown = false;

    JUCE_DECLARE_NON_COPYABLE (MomentaryButtonAttachment)
};
