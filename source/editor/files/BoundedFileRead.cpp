#include "BoundedFileRead.h"

#include <filesystem>

bool readBoundedFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& data)
{
    std::error_code error;
    if (! std::filesystem::is_regular_file (std::filesystem::u8path (file.getFullPathName().toStdString()), error)
        || file.getSize() > maxBytes)
        return false;

    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return false;

    juce::MemoryBlock read;
    {
        juce::MemoryOutputStream out (read, false);
        out.writeFromInputStream (in, maxBytes + 1);
    }

    if ((juce::int64) read.getSize() > maxBytes)
        return false;

    data = std::move (read);
    return true;
}
