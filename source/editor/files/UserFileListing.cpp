#include "UserFileListing.h"

#include <algorithm>

#include <sys/stat.h>

namespace
{
    bool isRegularFile (const juce::File& file)
    {
        struct stat info;
        return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
    }
}

juce::Array<juce::File> listUserFiles (const juce::File& folder, const juce::String& extension)
{
    juce::Array<juce::File> files;

    // The framework's wildcards match case-sensitively here, so every entry is
    // looked at. Hidden files count: a name typed with a leading dot is still the user's.
    if (folder.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
            if (const auto file = entry.getFile(); file.getFileName().endsWithIgnoreCase (extension) && isRegularFile (file))
                files.add (file);

    // A directory listing comes in no particular order; the lists read by name.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto order = a.getFileName().compareIgnoreCase (b.getFileName());
        return order != 0 ? order < 0 : a.getFileName() < b.getFileName();
    });

    return files;
}
