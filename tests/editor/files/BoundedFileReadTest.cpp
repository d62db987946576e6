// The bounded reader and the listing of a user's files, against every kind of
// file that can sit where a preset or a configuration is expected.

#include "UserFileTestSupport.h"
#include "editor/files/BoundedFileRead.h"
#include "editor/files/UserFileListing.h"

#include <sys/stat.h>

namespace
{
    // Small, so that files at the limit and one byte over it are cheap to make.
    constexpr juce::int64 limit = 64;

    struct FileKindsFixture : public FolderOfItsOwnTest
    {
        juce::File regular (const juce::String& name, int size)
        {
            const auto file = folder.getChildFile (name);
            const auto text = juce::String::repeatedString ("v", size);
            // JUCE's replaceWithData deletes the file when given zero bytes, so an empty one is
            // made with create().
            EXPECT_TRUE (size > 0 ? file.replaceWithData (text.toRawUTF8(), (size_t) size) : file.create().wasOk()) << name;
            return file;
        }

        juce::File link (const juce::String& name, const juce::String& target)
        {
            const auto file = folder.getChildFile (name);
            EXPECT_TRUE (makeLink (file, target)) << name;
            return file;
        }

        juce::File fifo (const juce::String& name)
        {
            const auto file = folder.getChildFile (name);
            EXPECT_TRUE (makeFifo (file)) << name;
            return file;
        }
    };
}

TEST_F (FileKindsFixture, OnlyARegularFileWithinTheLimitIsRead)
{
    // Made before the table because some of its rows link to them.
    const auto pipe = fifo ("pipe");
    const auto target = regular ("target", 10);

    const struct { juce::File file; bool read; int size; const char* what; } cases[] = {
        { regular ("small", 10), true, 10, "a regular file" },
        { regular ("empty", 0), true, 0, "an empty file" },
        { regular ("exact", (int) limit), true, (int) limit, "a file at the limit" },
        { regular ("over", (int) limit + 1), false, 0, "one byte over the limit" },
        { link ("to-target", target.getFullPathName()), true, 10, "a link to a regular file" },
        { pipe, false, 0, "a FIFO with no writer" },
        { link ("to-pipe", pipe.getFullPathName()), false, 0, "a link to a FIFO" },
        { link ("to-zero", "/dev/zero"), false, 0, "a link to /dev/zero" },
        { juce::File ("/dev/zero"), false, 0, "/dev/zero" },
        { juce::File ("/dev/null"), false, 0, "/dev/null" },
        { link ("dangling", folder.getChildFile ("absent").getFullPathName()), false, 0, "a dangling link" },
        { folder.getChildFile ("absent"), false, 0, "no file" },
        { folder, false, 0, "a folder" },
    };

    for (const auto& c : cases)
    {
        // Opening a FIFO to read normally waits for a writer. The helper turns such a wait into an
        // empty result, so the row fails instead of hanging the run. The file is captured by
        // value, so the lambda does not depend on the loop variable.
        const auto outcome = returnsWithoutBlocking<std::pair<bool, juce::MemoryBlock>> ([file = c.file]
        {
            // Filled beforehand to check both outcomes: a refused read must leave these 9 bytes
            // alone, and a good one must replace them, even with nothing for the empty file.
            juce::MemoryBlock data ("untouched", 9);
            const bool read = readBoundedFile (file, limit, data);
            return std::make_pair (read, data);
        });

        ASSERT_TRUE (outcome.has_value()) << c.what << " blocked the reader";
        EXPECT_EQ (outcome->first, c.read) << c.what;
        // bytesOf runs only for rows that should be read, so the check itself does not open the
        // FIFO or /dev/zero.
        EXPECT_EQ (outcome->second, c.read ? bytesOf (c.file) : juce::MemoryBlock ("untouched", 9)) << c.what;
        EXPECT_EQ ((int) outcome->second.getSize(), c.read ? c.size : 9) << c.what;
    }
}

TEST_F (FileKindsFixture, AFileLongerThanItsReportedSizeIsReadToTheLimit)
{
    // The kernel reports size 0 for its status files; what is read is what counts.
    const juce::File status ("/proc/self/status");
    juce::MemoryBlock data;

    ASSERT_TRUE (readBoundedFile (status, 1 << 20, data));
    EXPECT_TRUE (data.toString().startsWith ("Name:"));
    // A reported size of 0 would pass the limit of 16, but the content is longer. The refusal has
    // to come from counting the bytes read.
    EXPECT_FALSE (readBoundedFile (status, 16, data));
}

TEST_F (FileKindsFixture, ListingKeepsRegularFilesOfTheExtensionInAnyCase)
{
    // Lies outside the listed folder, so it can appear in the result only through the link to it.
    const auto outside = home.path().getChildFile ("outside.obrk");
    outside.replaceWithText ("x");

    for (auto* name : { "lower.obrk", "lower.OBRK", "UPPER.OBRK", "Mixed.Obrk", ".hidden.obrk", "notes.txt", "lower.obrk.txt" })
        regular (name, 3);

    // Of these five entries with the right extension only linked.obrk is kept, since it leads to a
    // regular file. The FIFO, the device, the dangling link and the folder are left out.
    fifo ("pipe.obrk");
    link ("zero.obrk", "/dev/zero");
    link ("dangling.obrk", folder.getChildFile ("absent.obrk").getFullPathName());
    link ("linked.obrk", outside.getFullPathName());
    folder.getChildFile ("folder.obrk").createDirectory();

    juce::StringArray names;
    for (const auto& file : listUserFiles (folder, ".obrk"))
        names.add (file.getFileName());

    // By name ignoring case; names equal but for case in a fixed order.
    EXPECT_EQ (names, juce::StringArray ({ ".hidden.obrk", "linked.obrk", "lower.OBRK", "lower.obrk", "Mixed.Obrk", "UPPER.OBRK" }));
    // A missing folder, or a file in place of one, gives an empty list and not an error.
    EXPECT_TRUE (listUserFiles (folder.getChildFile ("absent"), ".obrk").isEmpty());
    EXPECT_TRUE (listUserFiles (outside, ".obrk").isEmpty());
}
