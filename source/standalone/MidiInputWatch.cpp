/*
 * Compares each look at the device list with two remembered lists, moving an identifier from
 * enabled to vanished when it leaves and reopening the input when it returns.
 */
#include "MidiInputWatch.h"

namespace
{
    // Identifiers that differ only in case name different devices.
    constexpr bool ignoreCase = false;
}

void MidiInputWatch::update (MidiInputDevices& devices)
{
    const auto available = devices.availableIdentifiers();

    for (const auto& identifier : available)
    {
        if (vanishedMidiInputs.contains (identifier, ignoreCase))
        {
            // Must come before the isEnabled() test below, so that this same look records the
            // input by its state after reopening.
            reopen (devices, identifier);
            vanishedMidiInputs.removeString (identifier, ignoreCase);
        }

        if (devices.isEnabled (identifier))
            enabledMidiInputs.addIfNotAlreadyThere (identifier, ignoreCase);
        else
            enabledMidiInputs.removeString (identifier, ignoreCase);
    }

    for (const auto& identifier : enabledMidiInputs)
        if (! available.contains (identifier, ignoreCase))
            vanishedMidiInputs.addIfNotAlreadyThere (identifier, ignoreCase);

    // Removal waits for its own pass because the loop above is still iterating over
    // enabledMidiInputs.
    for (const auto& identifier : vanishedMidiInputs)
        enabledMidiInputs.removeString (identifier, ignoreCase);
}

void MidiInputWatch::reopenEnabled (MidiInputDevices& devices)
{
    for (const auto& identifier : devices.availableIdentifiers())
        if (devices.isEnabled (identifier))
            reopen (devices, identifier);
}

void MidiInputWatch::reopen (MidiInputDevices& devices, const juce::String& identifier)
{
    devices.setEnabled (identifier, false);
    devices.setEnabled (identifier, true);
}
