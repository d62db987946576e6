#include "OmbrikProcessor.h"

// Audio thread: no locks, no allocation. Hands controller values to the message
// thread through the map's atomics and the async updater.
void OmbrikProcessor::handleMidiMessage (const juce::MidiMessage& message)
{
    const bool isNoteOn = message.isNoteOn();           // velocity above 0
    const bool isNoteOff = message.isNoteOff (true);    // a velocity-0 note-on counts as note-off
    const bool isController = message.isController();

    if (! (isNoteOn || isNoteOff || isController))
        return;

    midiActivityCount.fetch_add (1);

    applyToNoteTable (noteTable, message);

    if (! isController)
        return;

    const int channel = message.getChannel();
    const int controller = message.getControllerNumber();
    const int value = message.getControllerValue();

    if (channel < 1 || channel > MidiLearnMap::numChannels)
        return;

    if (controller < 0 || controller > MidiLearnMap::maxController)
        return;

    const int key = (channel - 1) * 128 + controller;
    lastCcKey.store (key, std::memory_order_relaxed);
    lastCcValue.store (value, std::memory_order_relaxed);
    lastCcMapped.store (false, std::memory_order_relaxed);

    const int learn = midiMap.midiLearnTarget.exchange (-1);

    if (learn >= 0)
    {
        // parameterIndexOf never yields an index this large; refuse rather than
        // write outside the pending slots.
        if (learn >= MidiLearnMap::maxParameterIndex)
            return;

        midiMap.pendingCcValues[learn].exchange (value);
        midiMap.learnedMapping.exchange (MidiLearnMap::packLearnedMapping (key, learn));
    }
    else
    {
        int target = midiMap.ccLookup[key].load (std::memory_order_relaxed);

        if (target < 0)
            target = midiMap.omniCcLookup[controller].load (std::memory_order_relaxed);

        if (target < 0 || target >= MidiLearnMap::maxParameterIndex)
            return;

        midiMap.pendingCcValues[target].exchange (value);
    }

    lastCcMapped.store (true, std::memory_order_relaxed);
    mappedCcCount.fetch_add (1);
    triggerAsyncUpdate();
}
