#pragma once

#include "MidiInputDevices.h"

/** Follows MIDI inputs that are unplugged and plugged in again.

    The device list sends no change notifications, so the owner calls update once
    a second. An input that was enabled and then left the system's list is
    remembered as vanished; when it is listed again it is closed and opened once
    (the device manager still holds the stale connection), and from then on it is
    tracked as enabled again. An input the user disabled is never re-enabled.

    Identifiers are compared case-sensitively. Message thread only. */
class MidiInputWatch
{
public:
    /** One look at the device list. */
    void update (MidiInputDevices& devices);

    /** Closes and opens again every listed input that is enabled. */
    static void reopenEnabled (MidiInputDevices& devices);

    /** Inputs last seen enabled and still listed. */
    const juce::StringArray& getEnabledMidiInputs() const noexcept { return enabledMidiInputs; }

    /** Inputs that were enabled and have left the system's list. */
    const juce::StringArray& getVanishedMidiInputs() const noexcept { return vanishedMidiInputs; }

private:
    static void reopen (MidiInputDevices& devices, const juce::String& identifier);

    juce::StringArray enabledMidiInputs;
    juce::StringArray vanishedMidiInputs;
};
