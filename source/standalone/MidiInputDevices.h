#pragma once

#include <juce_core/juce_core.h>

/** The MIDI inputs the standalone program can open, as the hot-plug watch sees
    them: the system's current list and the device manager's enabled set.

    Identifiers are compared case-sensitively everywhere. An input that vanished
    while enabled may still be reported enabled until it is disabled (JUCE's device
    manager keeps it open). Message thread only. */
class MidiInputDevices
{
public:
    virtual ~MidiInputDevices() = default;

    /** Identifiers of the inputs present now, in the system's order. */
    virtual juce::StringArray availableIdentifiers() = 0;

    virtual bool isEnabled (const juce::String& identifier) = 0;

    /** Opens or closes the input; a failure is not reported. */
    virtual void setEnabled (const juce::String& identifier, bool shouldBeEnabled) = 0;
};
