#pragma once

#include <juce_core/juce_core.h>

/** The files directly in folder that can be loaded as the user's own: regular
    files (links followed) whose names end in extension (e.g. ".obrk"), compared
    ignoring case, as files copied from other systems often have it. FIFOs,
    devices, folders and dangling links are left out. Sorted by name ignoring case,
    names that differ only in case in code-point order. Empty when folder is not a
    folder. Message thread (blocking file I/O). */
juce::Array<juce::File> listUserFiles (const juce::File& folder, const juce::String& extension);
