#pragma once

// Faults a user's files can meet, made real for tests: writes that fail part way,
// and files of every kind where a regular one is expected, read under a watchdog.

#include "MidiConfigTestSupport.h"   // ScopedHome

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

/** Lowers this process's soft file-size limit for its lifetime, with SIGXFSZ
    ignored, so any write that would take a file past that many bytes fails (short,
    then with EFBIG) as a write to a full disk does, instead of ending the process.
    The tests run as root, so a permission cannot be taken away; a limit can.
    In-process around a single call rather than in a forked child: the tests drive
    the real editor on JUCE's message thread, beside the framework's threads and
    an X connection, and a child forked from a threaded process may only make
    async-signal-safe calls. The same limit fails the same write every time, and
    only the soft limit moves, so restoring it needs no privilege. Nothing else in
    the process writes files while one is in effect. */
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        EXPECT_EQ (getrlimit (RLIMIT_FSIZE, &previous), 0);
        auto lowered = previous;
        lowered.rlim_cur = bytes;
        EXPECT_EQ (setrlimit (RLIMIT_FSIZE, &lowered), 0);
    }

    ~ScopedFileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousHandler);
    }

private:
    rlimit previous {};
    void (*previousHandler) (int) = SIG_DFL;
};

/** A test with an empty folder of its own, under a HOME of its own. */
struct FolderOfItsOwnTest : public ::testing::Test
{
    ScopedHome home;
    const juce::File folder { home.path().getChildFile ("files") };

    FolderOfItsOwnTest() { folder.createDirectory(); }
};

/** Every name in a folder, hidden ones included, sorted: what a failed write must
    not have added to. */
inline juce::StringArray entriesOf (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());
    names.sort (false);
    return names;
}

inline juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData (data);
    return data;
}

inline int permissionsOf (const juce::File& file)
{
    struct stat info {};
    return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 07777) : -1;
}

/** Runs work on a thread of its own and gives its result, or nothing when it has
    not returned after a generous while: a call that blocks (opening or reading a
    FIFO) fails the test instead of hanging it. This detects a hang; it does not
    time anything. A blocked thread is left behind and ends with the process; it
    never resumes as long as nothing opens the FIFO's other end, so work may use
    what the test owns. */
template <typename Result>
std::optional<Result> returnsWithoutBlocking (std::function<Result()> work)
{
    auto promise = std::make_shared<std::promise<Result>>();
    auto result = promise->get_future();
    std::thread ([promise, work = std::move (work)] { promise->set_value (work()); }).detach();

    if (result.wait_for (std::chrono::seconds (30)) != std::future_status::ready)
        return std::nullopt;

    return result.get();
}

inline bool makeFifo (const juce::File& file)
{
    return ::mkfifo (file.getFullPathName().toRawUTF8(), 0600) == 0;
}

inline bool makeLink (const juce::File& link, const juce::String& target)
{
    return ::symlink (target.toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
}
