// Replacing a user's file: all of the new bytes or none, and the old file kept
// whole when a write fails part way.

#include "UserFileTestSupport.h"
#include "editor/files/AtomicFileWrite.h"

#include <sys/stat.h>

namespace
{
    // Longer than newBytes, 44 bytes against 11, so that writing over the file in place would
    // leave a tail of old text and fail the comparison.
    const juce::MemoryBlock oldBytes ("the user's old file, longer than the new one", 44);
    const juce::MemoryBlock newBytes ("new content", 11);

    struct AtomicWriteFixture : public FolderOfItsOwnTest
    {
        // Sets the permissions with chmod after writing, so the result does not depend on the
        // umask of the process.
        juce::File existing (const juce::String& name, int permissions)
        {
            const auto file = folder.getChildFile (name);
            file.replaceWithData (oldBytes.getData(), oldBytes.getSize());
            ::chmod (file.getFullPathName().toRawUTF8(), (mode_t) permissions);
            return file;
        }
    };

    /** Sets the umask for its lifetime. */
    struct ScopedUmask
    {
        // umask returns the mask it replaces, so one call both sets the new one and saves the old.
        // The mask belongs to the whole process, not to this thread.
        explicit ScopedUmask (mode_t mask) : previous (::umask (mask)) {}
        ~ScopedUmask() { ::umask (previous); }
        const mode_t previous;
    };
}

TEST_F (AtomicWriteFixture, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    // A limit of 0 fails the first write; 5 lets it write part and fails the rest.
    for (const rlim_t bytesAllowed : { rlim_t (0), rlim_t (5) })
    {
        const auto file = existing ("preset.obrk", 0640);
        const auto fresh = folder.getChildFile ("fresh.obrk");
        const auto before = entriesOf (folder);

        // Both start as true, so the checks pass only if the calls really return false.
        bool replaced = true, created = true;
        {
            // The inner block ends the limit before the checks, which read files and may have to
            // report.
            const ScopedFileSizeLimit limit (bytesAllowed);
            replaced = writeFileAtomically (file, newBytes.getData(), newBytes.getSize());
            created = writeTextFileAtomically (fresh, "a text longer than five bytes\n");
        }

        EXPECT_FALSE (replaced) << bytesAllowed;
        EXPECT_FALSE (created) << bytesAllowed;
        EXPECT_EQ (bytesOf (file), oldBytes) << bytesAllowed;
        EXPECT_EQ (permissionsOf (file), 0640) << bytesAllowed;
        EXPECT_EQ (entriesOf (folder), before) << bytesAllowed;   // no temporary file, no new file
    }
}

TEST_F (AtomicWriteFixture, WhatCannotBeReplacedIsLeftAlone)
{
    // A folder with something in it stands where the file should go; it must be neither emptied
    // nor replaced.
    const auto inFolder = folder.getChildFile ("taken.obrk");
    inFolder.createDirectory();
    ASSERT_TRUE (inFolder.getChildFile ("inside").replaceWithText ("kept"));
    const auto before = entriesOf (folder);

    EXPECT_FALSE (writeFileAtomically (inFolder, newBytes.getData(), newBytes.getSize()));
    EXPECT_EQ (inFolder.getChildFile ("inside").loadFileAsString(), "kept");
    EXPECT_EQ (entriesOf (folder), before);

    // The parent folder is missing, and the write must not create it.
    EXPECT_FALSE (writeFileAtomically (folder.getChildFile ("absent/x.obrk"), newBytes.getData(), newBytes.getSize()));
    EXPECT_EQ (entriesOf (folder), before);
}

TEST_F (AtomicWriteFixture, ASuccessfulWriteReplacesTheWholeFileAndKeepsItsPermissions)
{
    // 0666 without the bits of 027 is 0640. The 0604 file shows the difference: its read bit for
    // others would be lost if the umask were applied to a replacement too.
    const ScopedUmask mask (027);

    // There is no room to spare, so a temporary name made by adding to the target's name would be
    // too long for the file system.
    const auto longName = juce::String::repeatedString ("n", 250) + ".obrk";   // 255 bytes, the most a name may have
    const struct { juce::File file; int permissions; const char* what; } cases[] = {
        { existing ("shared.obrk", 0604), 0604, "an existing file readable by others" },
        { existing ("private.obrk", 0600), 0600, "an existing private file" },
        { folder.getChildFile ("new.obrk"), 0640, "a new file: 0666 less the umask" },
        { folder.getChildFile (longName), 0640, "a new file with the longest name" },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (writeFileAtomically (c.file, newBytes.getData(), newBytes.getSize())) << c.what;
        EXPECT_EQ (bytesOf (c.file), newBytes) << c.what;
        EXPECT_EQ (permissionsOf (c.file), c.permissions) << c.what;
    }

    // Only the targets are there; zero bytes make an empty file, never a deletion.
    EXPECT_EQ (entriesOf (folder).size(), 4);
    // A null pointer is accepted when the size is 0.
    ASSERT_TRUE (writeFileAtomically (cases[0].file, nullptr, 0));
    EXPECT_TRUE (cases[0].file.existsAsFile());
    EXPECT_EQ (cases[0].file.getSize(), 0);
}

TEST_F (AtomicWriteFixture, TextIsWrittenAsTheFrameworksTextWriterWritesIt)
{
    // Mixes the cases that matter: letters beyond ASCII, a bare \n, a ready-made \r\n and a lone
    // \r.
    const auto text = juce::String (juce::CharPointer_UTF8 ("<a name=\"\xd0\x9c\xd0\x98\">\nline\r\nlone\rend\n"));
    const auto reference = folder.getChildFile ("reference.txt");
    const auto written = folder.getChildFile ("written.txt");

    ASSERT_TRUE (reference.replaceWithText (text, false, false, "\r\n"));
    ASSERT_TRUE (writeTextFileAtomically (written, text));
    EXPECT_EQ (bytesOf (written), bytesOf (reference));
    // \r\n is first reduced to \n so that it does not turn into \r\r\n; the lone \r stays as it
    // is.
    EXPECT_EQ (bytesOf (written).toString(), text.replace ("\r\n", "\n").replace ("\n", "\r\n"));
}
