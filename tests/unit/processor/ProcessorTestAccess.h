/*
 * Hands out const references into a processor, and its engine generation by value. The references
 * show live state that the next processBlock may change, and nothing here locks, so a test reads
 * them on the thread that runs the blocks.
 */
#pragma once

#include "OmbrikProcessor.h"

/** Lets the processor tests look at the audio thread's private state. */
struct ProcessorTestAccess
{
    static const ParameterSnapshot& blockSnapshot (const OmbrikProcessor& p) { return p.blockSnapshot(); }
    static uint64_t engineGeneration (const OmbrikProcessor& p)               { return p.engineGeneration; }
    static const NoteTable& noteTable (const OmbrikProcessor& p)              { return p.noteTable; }
    static const SequencerClock& sequencerClock (const OmbrikProcessor& p)    { return p.sequencerClock; }
    static const ArchivePlayer& archivePlayer (const OmbrikProcessor& p)      { return p.archivePlayer; }
    static const SequencerSettings& sequencerSettings (const OmbrikProcessor& p) { return p.sequencerSettings; }
    static const SequencerParameterValues& sequencerValues (const OmbrikProcessor& p) { return p.sequencerValues; }
};
