#pragma once

#include "editor/controls/EndlessFileKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Binds the FILE knob to its choice parameter with host gestures: a drag is one
    gesture, a wheel or key step a complete one. Parameter changes move the knob
    without notifying it back. Message thread only. Unregisters from the knob,
    clears the knob's gesture callbacks and ends an open gesture when destroyed. */
class FileEncoderAttachment : private juce::Slider::Listener
{
public:
    FileEncoderAttachment (juce::RangedAudioParameter& parameter, EndlessFileKnob& knob);
    ~FileEncoderAttachment() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void parameterChanged (float newValue);

    EndlessFileKnob& knob;
    bool gestureActive = false;
    bool updating = false;
    juce::ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE (FileEncoderAttachment)
};
