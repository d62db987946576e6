#pragma once

#include <juce_core/juce_core.h>

/** Reads a whole file the user chose, which may be anything. The path is opened
    once, without waiting (links followed), and every check is made on what was
    opened: only a regular file of at most maxBytes is read, and never more than
    maxBytes + 1 bytes of it, so a FIFO, a device, a file swapped in after a look
    at the path or one that grows while it is read can neither hang the reader nor
    slip past the limit. False for anything else, and for a failed read; data is
    only changed on true. Message thread (blocking file I/O). */
bool readBoundedFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& data);
