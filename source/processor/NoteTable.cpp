/*
 * Tracks which keys are held or sustained on each channel and reduces them to one current note and
 * a gate. Messages enter through applyToNoteTable, which updates entries and pedals;
 * selectCurrentNote then picks the most recently struck key still sounding.
 */
#include "NoteTable.h"

namespace
{
    bool isValidKey (int channel, int note)
    {
        return channel >= 1 && channel <= NoteTable::numChannels
            && note >= 0 && note < NoteTable::numNotes;
    }

    bool isValidChannel (int channel)
    {
        return channel >= 1 && channel <= NoteTable::numChannels;
    }
}

void noteOn (NoteTable& table, int channel, int note)
{
    if (! isValidKey (channel, note))
        return;

    auto& entry = table.entries[channel - 1][note];

    if (entry.heldCount < NoteTable::maxHeldCount)
        ++entry.heldCount;

    // A key struck again is held by the finger, so its next release must consult the pedal afresh.
    entry.sustained = false;
    entry.order = ++table.noteOnCounter;
    selectCurrentNote (table);
}

void noteOff (NoteTable& table, int channel, int note)
{
    if (! isValidKey (channel, note))
        return;

    auto& entry = table.entries[channel - 1][note];

    // A stray note-off must not take the count below zero.
    if (entry.heldCount <= 0)
        return;

    // Two note-ons for one key need two note-offs; only the last hands the key to the pedal.
    if (--entry.heldCount == 0)
        entry.sustained = table.pedal[channel - 1];

    selectCurrentNote (table);
}

void setSustainPedal (NoteTable& table, int channel, int value)
{
    if (! isValidChannel (channel))
        return;

    const bool down = value >= 64;
    table.pedal[channel - 1] = down;

    // Keys still held keep sounding. The caller must run selectCurrentNote afterwards, as
    // applyToNoteTable does.
    if (! down)
        for (auto& entry : table.entries[channel - 1])
            entry.sustained = false;
}

void releaseChannel (NoteTable& table, int channel)
{
    if (! isValidChannel (channel))
        return;

    for (auto& entry : table.entries[channel - 1])
        entry = NoteEntry {};

    table.pedal[channel - 1] = false;
}

void applyToNoteTable (NoteTable& table, const juce::MidiMessage& message)
{
    const int channel = message.getChannel();

    if (message.isNoteOn())
    {
        noteOn (table, channel, message.getNoteNumber());
    }
    else if (message.isNoteOff (true))
    {
        noteOff (table, channel, message.getNoteNumber());
    }
    else if (message.isController() && isValidChannel (channel))
    {
        const int controller = message.getControllerNumber();

        if (controller == 64)
            setSustainPedal (table, channel, message.getControllerValue());
        else if (controller == 120 || controller == 123)
            releaseChannel (table, channel);

        selectCurrentNote (table);
    }
}

void selectCurrentNote (NoteTable& table)
{
    // currentNote is left alone, so it keeps the last pitch once the gate closes. With 60 then 64
    // held, releasing 64 returns to 60.
    table.gate = false;
    uint64_t best = 0;

    for (int channel = 0; channel < NoteTable::numChannels; ++channel)
    {
        for (int note = 0; note < NoteTable::numNotes; ++note)
        {
            const auto& entry = table.entries[channel][note];

            // ">=" so that of equal orders the later key in scan order wins.
            if ((entry.heldCount > 0 || entry.sustained) && entry.order >= best)
            {
                table.gate = true;
                table.currentNote = note;
                best = entry.order;
            }
        }
    }
}

void clearNotes (NoteTable& table)
{
    for (auto& channel : table.entries)
        for (auto& entry : channel)
            entry = NoteEntry {};

    for (auto& down : table.pedal)
        down = false;

    // Restarting the count is sound only because every entry's order was reset above.
    table.noteOnCounter = 0;
    table.gate = false;
}
