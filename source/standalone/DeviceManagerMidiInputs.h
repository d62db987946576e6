#pragma once

#include "MidiInputDevices.h"

#include <juce_audio_devices/juce_audio_devices.h>

/** The real MIDI inputs: the system's list from juce::MidiInput and the enabled
    set of one audio device manager (the standalone holder's). Message thread. */
class DeviceManagerMidiInputs : public MidiInputDevices
{
public:
    explicit DeviceManagerMidiInputs (juce::AudioDeviceManager& manager) : deviceManager (manager) {}

    juce::StringArray availableIdentifiers() override;
    bool isEnabled (const juce::String& identifier) override;
    void setEnabled (const juce::String& identifier, bool shouldBeEnabled) override;

private:
    juce::AudioDeviceManager& deviceManager;
};
