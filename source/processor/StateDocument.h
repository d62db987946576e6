#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The processor's state document: an XML tree with the root OmbrikState,
    stored as a binary blob (magic "VC2!", little-endian uint32 text length,
    single-line UTF-8 XML text, NUL). Host projects and ".obrk" preset files
    hold these bytes. */
namespace StateDocument
{
    /** Largest blob the reader accepts, in bytes. */
    constexpr int maxBlobSize = 0x100000;

    /** Checks a blob and returns its document, or an invalid tree when the blob
        is refused: size outside 1..maxBlobSize, no magic, a zero length, a
        DOCTYPE or ENTITY declaration, text that is not UTF-8 or not XML, nesting
        too deep to read safely, or a root other than OmbrikState. A length
        field longer than the blob is cut to the bytes present.

        PARAM values that are not finite are removed, so they read as absent;
        the legacy input_depth_ and mod_depth_ scales keep theirs, which the
        load's depth fold counts as 0.
        Pure: touches nothing but its arguments; any thread. */
    juce::ValueTree readBlob (const void* data, int sizeInBytes);
}
