#include "BoundedFileRead.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    constexpr size_t firstGrowth = 4096;

    /** Reads until the end of the file or until limit bytes are in; false on an error. */
    bool readUpTo (int fd, size_t limit, juce::MemoryBlock& read, size_t& filled)
    {
        for (filled = 0;;)
        {
            if (filled == read.getSize())
            {
                if (filled >= limit)
                    return true;

                read.setSize (std::min (limit, filled * 2 + firstGrowth));
            }

            const auto got = ::read (fd, static_cast<char*> (read.getData()) + filled, read.getSize() - filled);

            if (got < 0 && errno == EINTR)
                continue;

            if (got < 0)
                return false;

            if (got == 0)
                return true;

            filled += (size_t) got;
        }
    }
}

bool readBoundedFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& data)
{
    jassert (maxBytes >= 0);

    // Non-blocking, so a FIFO opens at once (and is refused below) instead of
    // waiting for a writer; no controlling terminal from a terminal device.
    const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (fd < 0)
        return false;

    const juce::ScopeGuard closeWhenDone { [fd] { ::close (fd); } };

    struct stat opened;

    if (::fstat (fd, &opened) != 0 || ! S_ISREG (opened.st_mode) || opened.st_size > maxBytes)
        return false;

    // A regular file's reads are ordinary ones again, on any file system.
    if (const int flags = ::fcntl (fd, F_GETFL); flags < 0 || ::fcntl (fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return false;

    // The size stat gave, and one byte more to notice a file that has grown.
    const auto limit = (size_t) maxBytes + 1;
    juce::MemoryBlock read (std::min (limit, (size_t) opened.st_size + 1));
    size_t filled = 0;

    if (! readUpTo (fd, limit, read, filled) || (juce::int64) filled > maxBytes)
        return false;

    read.setSize (filled);
    data = std::move (read);
    return true;
}
