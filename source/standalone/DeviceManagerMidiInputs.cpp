/*
 * Forwards each call straight to JUCE and caches nothing: the present inputs come from the
 * system's list, the enabled state from the device manager.
 */
#include "DeviceManagerMidiInputs.h"

juce::StringArray DeviceManagerMidiInputs::availableIdentifiers()
{
    juce::StringArray identifiers;

    for (const auto& device : juce::MidiInput::getAvailableDevices())
        identifiers.add (device.identifier);

    return identifiers;
}

bool DeviceManagerMidiInputs::isEnabled (const juce::String& identifier)
{
    return deviceManager.isMidiInputDeviceEnabled (identifier);
}

void DeviceManagerMidiInputs::setEnabled (const juce::String& identifier, bool shouldBeEnabled)
{
    deviceManager.setMidiInputDeviceEnabled (identifier, shouldBeEnabled);
}
