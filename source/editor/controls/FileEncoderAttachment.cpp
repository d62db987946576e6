#include "editor/controls/FileEncoderAttachment.h"

#include <cmath>

FileEncoderAttachment::FileEncoderAttachment (juce::RangedAudioParameter& parameter, EndlessFileKnob& fileKnob)
    : knob (fileKnob),
      attachment (parameter, [this] (float value) { parameterChanged (value); }, nullptr)
{
    knob.addListener (this);

    knob.onGestureStart = [this]
    {
        gestureActive = true;
        attachment.beginGesture();
    };

    knob.onGestureEnd = [this]
    {
        gestureActive = false;
        attachment.endGesture();
    };

    attachment.sendInitialUpdate();
}

FileEncoderAttachment::~FileEncoderAttachment()
{
    knob.removeListener (this);
    knob.onGestureStart = nullptr;
    knob.onGestureEnd = nullptr;

    // Gone in the middle of a drag: the host must not be left with an open gesture.
    if (gestureActive)
    {
        gestureActive = false;
        attachment.endGesture();
    }
}

void FileEncoderAttachment::sliderValueChanged (juce::Slider*)
{
    // The parameter echoes the write back at once; the flag keeps that echo off the knob.
    const juce::ScopedValueSetter<bool> writing (updating, true);
    const auto value = (float) knob.index();

    if (gestureActive)
        attachment.setValueAsPartOfGesture (value);
    else
        attachment.setValueAsCompleteGesture (value);
}

void FileEncoderAttachment::parameterChanged (float newValue)
{
    if (updating)
        return;

    const int target = std::isfinite (newValue) ? juce::jlimit (0, 2, juce::roundToInt (newValue)) : 0;

    if (target != knob.index())
    {
        knob.clearMotion();
        knob.setValue ((double) target, juce::dontSendNotification);
    }
}
