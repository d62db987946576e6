#include "AtomicFileWrite.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Room for the hidden prefix and mkostemp's suffix within a 255-byte file name.
    constexpr int maxTemporaryStemBytes = 200;

    /** The process's umask. umask() can only be read by setting it, which would
        briefly give files other threads create meanwhile the wrong permissions;
        Linux reports it in /proc, so that is asked first. */
    mode_t creationMask()
    {
        if (auto* status = std::fopen ("/proc/self/status", "re"))
        {
            char line[256];
            unsigned int mask = 0;
            bool found = false;

            while (! found && std::fgets (line, sizeof (line), status) != nullptr)
                found = std::sscanf (line, "Umask: %o", &mask) == 1;

            std::fclose (status);

            if (found)
                return (mode_t) mask;
        }

        const auto mask = ::umask (022);
        ::umask (mask);
        return mask;
    }

    /** The permissions the replacement gets: mkostemp makes its file 0600, which
        would change what the user sees of a file they keep. */
    mode_t permissionsFor (const char* target)
    {
        struct stat existing;

        if (::stat (target, &existing) == 0)
            return existing.st_mode & 07777;

        return 0666 & ~creationMask();
    }

    /** ".name.XXXXXX" beside the target: hidden, recognisable as the target's,
        and never ending in the target's extension, so no listing shows it. */
    std::vector<char> temporaryTemplate (const juce::File& target)
    {
        auto stem = target.getFileName();

        while ((int) stem.getNumBytesAsUTF8() > maxTemporaryStemBytes)
            stem = stem.dropLastCharacters (1);

        const auto path = target.getSiblingFile ("." + stem + ".XXXXXX").getFullPathName();
        const auto* utf8 = path.toRawUTF8();
        return std::vector<char> (utf8, utf8 + path.getNumBytesAsUTF8() + 1);
    }

    /** Writes all bytes, resuming after short writes and interrupted calls. */
    bool writeAll (int fd, const char* bytes, size_t numBytes)
    {
        while (numBytes > 0)
        {
            const auto written = ::write (fd, bytes, numBytes);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)   // an error, or no progress at all
                return false;

            bytes += written;
            numBytes -= (size_t) written;
        }

        return true;
    }

    /** Makes the rename itself durable. Best effort: the file is in place either way. */
    void syncFolder (const juce::File& folder)
    {
        const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (fd >= 0)
        {
            ::fsync (fd);
            ::close (fd);
        }
    }
}

bool writeFileAtomically (const juce::File& target, const void* data, size_t numBytes)
{
    jassert (data != nullptr || numBytes == 0);

    const auto targetPath = target.getFullPathName();
    auto temporary = temporaryTemplate (target);
    const int fd = ::mkostemp (temporary.data(), O_CLOEXEC);

    if (fd < 0)
        return false;

    auto complete = ::fchmod (fd, permissionsFor (targetPath.toRawUTF8())) == 0
                 && writeAll (fd, static_cast<const char*> (data), numBytes)
                 && ::fsync (fd) == 0;

    // Closed in any case; a failed close may be the first report of a lost write.
    complete = ::close (fd) == 0 && complete;

    if (! complete || ::rename (temporary.data(), targetPath.toRawUTF8()) != 0)
    {
        ::unlink (temporary.data());
        return false;
    }

    syncFolder (target.getParentDirectory());
    return true;
}

bool writeTextFileAtomically (const juce::File& target, const juce::String& text)
{
    juce::MemoryOutputStream bytes;
    bytes.writeText (text, false, false, "\r\n");
    return writeFileAtomically (target, bytes.getData(), bytes.getDataSize());
}
