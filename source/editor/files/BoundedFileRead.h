#pragma once

#include <juce_core/juce_core.h>

/** Reads a whole file the user chose, which may be anything: only a regular file
    (links followed) of at most maxBytes is read, and never more than maxBytes + 1
    bytes of it, so a FIFO, a device or a file that grows while it is read can
    neither hang the reader nor slip past the limit. False for anything else.
    Message thread (blocking file I/O). */
bool readBoundedFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& data);
