#pragma once

#include <juce_core/juce_core.h>

/** Replaces a file the user owns with exactly these bytes, or leaves it as it was.
    The bytes go to a hidden temporary file beside the target, which is renamed
    over the target only once every write, the flush to disk and the close have
    succeeded; on any failure (a full disk, a file-size limit, a missing folder)
    the temporary file is removed, the old file is untouched and the result is
    false. The new file has the old one's permissions, or 0666 less the umask when
    there was none. Zero bytes make an empty file. A link at the target's path is
    replaced by the file, as a rename does; the file it pointed to is left alone.
    Message thread (blocking file I/O). */
bool writeFileAtomically (const juce::File& target, const void* data, size_t numBytes);

/** writeFileAtomically with text as UTF-8, no byte-order mark, each line feed as
    CR LF: the bytes File::replaceWithText (text, false, false, "\r\n") writes. */
bool writeTextFileAtomically (const juce::File& target, const juce::String& text);
