#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

/** One key of one channel. */
struct NoteEntry
{
    int heldCount = 0;        // note-ons minus note-offs, saturating at 127
    bool sustained = false;   // released while the channel's sustain pedal was down
    uint64_t order = 0;       // noteOnCounter at the key's last note-on; 0 never
};

/** Held and sustained notes of all 16 channels, with the note and gate chosen
    from them by last-note priority across channels.

    Audio thread only (plus prepareToPlay / releaseResources, which never run
    concurrently with processBlock). */
struct NoteTable
{
    static constexpr int numChannels = 16;
    static constexpr int numNotes = 128;
    static constexpr int maxHeldCount = 127;

    NoteEntry entries[numChannels][numNotes] {};   // [channel - 1][note]
    bool pedal[numChannels] {};                    // sustain pedal down, per channel
    uint64_t noteOnCounter = 0;                    // bumped by every accepted note-on
    int currentNote = 36;                          // the note chosen last; kept when the gate closes
    bool gate = false;                             // some key is held or sustained
};

/** Note-on for channel 1..16, note 0..127; anything outside is ignored.
    Re-selects the current note. */
void noteOn (NoteTable& table, int channel, int note);

/** Note-off for channel 1..16, note 0..127. A key that is not held is ignored
    (no re-selection); otherwise a key whose last hold is released while the
    pedal is down stays sustained. */
void noteOff (NoteTable& table, int channel, int note);

/** Sustain pedal (controller 64) for channel 1..16: down at value >= 64; lifting
    it releases every sustained key of that channel. Does not re-select. */
void setSustainPedal (NoteTable& table, int channel, int value);

/** All sound off / all notes off for channel 1..16: clears that channel's keys
    and pedal. Does not re-select. */
void releaseChannel (NoteTable& table, int channel);

/** The note table's share of one MIDI message: note-on, note-off (a velocity-0
    note-on counts as one), sustain (64), all sound off (120) and all notes off
    (123); any controller on channel 1..16 re-selects the current note. Other
    messages leave the table alone. */
void applyToNoteTable (NoteTable& table, const juce::MidiMessage& message);

/** Recomputes currentNote and gate: the active key with the newest note-on wins;
    with no active key the gate closes and currentNote keeps its value. */
void selectCurrentNote (NoteTable& table);

/** Empties the table (keys, pedals, counter, gate); currentNote keeps its value. */
void clearNotes (NoteTable& table);
