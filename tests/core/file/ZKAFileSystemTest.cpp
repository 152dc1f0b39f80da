/*
 * Checks how ZKAFileSystem picks a drive for a name: by mount order, by the lowest-priority place,
 * by access mode and by whether a drive can be written. Each test mounts fake drives that hold
 * named contents, opens files through the file system and then looks at which drive recorded the
 * open. Files go back through closeFile, including the null file that stands for a failed open.
 */
#include "core/file/ZKAFileSystem.h"
#include "core/file/ResourceTestSupport.h"
#include "core/file/ZKUSynchronousFileFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Differs from its base only in saying that it can be written, which is what createFile goes by
// when it picks a drive.
class WritableDrive : public FakeDrive
{
public:
    bool isWritable() override { return true; }
};

// Tries the name as it is, then with the suffix "_en".
class EnglishVariant : public IZKUFileSystem::IFilenamePermutations
{
public:
    // Has to reset the step, because one object may serve several searches; the permutation test
    // below uses the same one twice.
    void begin() override { mStep = 0; }
    void next() override { ++mStep; }
    void apply(ZKUnicodeString const& name, ZKUnicodeString& candidate) override
    {
        candidate = name;
        if (mStep == 1)
        {
            candidate.append(u"_en");
        }
    }
    bool done() override { return mStep > 1; }

private:
    int mStep = 0;
};

class ZKAFileSystemTest : public ::testing::Test
{
protected:
    // The drive that opened the last file, found by its record of opens.
    static bool opened(FakeDrive const& drive) { return !drive.opens.empty(); }

    IZKUSynchronousFile* open(ZKUnicodeString const& name,
                              ZKUFileMode::eAccessMode access = ZKUFileMode::kAccessRead)
    {
        return mFileSystem.openFile(name, access, ZKUFileMode::kOpenBinary, kAllocBucketLoading);
    }

    ZKUSynchronousFileFactory mFactory;
    ZKAFileSystem mFileSystem{mFactory};
};

TEST_F(ZKAFileSystemTest, TheLastMountedDriveHoldingANameOpensItUntilDismounted)
{
    auto* directory = new FakeDrive;
    auto package = std::make_unique<FakeDrive>();
    directory->files[u"a.xml"] = "directory";
    package->files[u"a.xml"] = "package";
    mFileSystem.mountDrive(directory);
    mFileSystem.mountDrive(package.get());

    IZKUSynchronousFile* file = open(u"a.xml");
    EXPECT_TRUE(file->isValid());
    EXPECT_TRUE(opened(*package));
    EXPECT_FALSE(opened(*directory));
    mFileSystem.closeFile(file);

    mFileSystem.dismountDrive(package.get());
    // Dismounting a drive that is no longer mounted has to change nothing.
    mFileSystem.dismountDrive(package.get());
    file = open(u"a.xml");
    EXPECT_TRUE(opened(*directory));
    // Still the one open from before the dismount, so the second open went to the directory only.
    EXPECT_EQ(package->opens.size(), 1u);
    mFileSystem.closeFile(file);
}

TEST_F(ZKAFileSystemTest, ALowestPriorityDriveAnswersOnlyWhatNoOtherHolds)
{
    auto* main = new FakeDrive;
    auto* fallback = new FakeDrive;
    main->files[u"a.xml"] = "main";
    fallback->files[u"a.xml"] = "fallback";
    fallback->files[u"b.xml"] = "fallback";
    mFileSystem.mountDrive(main);
    // Mounted after the other drive but asked last: this call overrides the rule that the latest
    // mount wins.
    mFileSystem.mountDriveLowestPriority(fallback);

    mFileSystem.closeFile(open(u"a.xml"));
    EXPECT_TRUE(opened(*main));
    EXPECT_FALSE(opened(*fallback));
    mFileSystem.closeFile(open(u"b.xml"));
    EXPECT_TRUE(opened(*fallback));
    EXPECT_TRUE(mFileSystem.fileExists(u"b.xml"));
    EXPECT_FALSE(mFileSystem.fileExists(u"c.xml"));
}

TEST_F(ZKAFileSystemTest, CreatingOpensOnTheHighestPriorityDriveWhetherItHoldsTheNameOrNot)
{
    auto* low = new WritableDrive;
    auto* high = new FakeDrive;
    mFileSystem.mountDrive(low);
    mFileSystem.mountDrive(high);

    // Neither drive holds the name. A search by content would find nothing, so for creating, the
    // top drive is taken without asking.
    mFileSystem.closeFile(open(u"new.sav", ZKUFileMode::kAccessCreate));
    ASSERT_EQ(high->opens.size(), 1u);
    EXPECT_EQ(high->opens[0].access, ZKUFileMode::kAccessCreate);

    // createFile skips the drive that cannot be written.
    mFileSystem.closeFile(mFileSystem.createFile(u"new.sav", ZKUFileMode::kOpenBinary, kAllocBucketLoading));
    ASSERT_EQ(low->opens.size(), 1u);
    EXPECT_EQ(low->opens[0].access, ZKUFileMode::kAccessCreate);
}

TEST_F(ZKAFileSystemTest, ANameNoDriveHoldsGivesTheNullFile)
{
    IZKUSynchronousFile* file = open(u"missing.xml");
    EXPECT_FALSE(file->isValid());
    char byte = 0;
    // The null file can be read like any other and yields 0 bytes, so callers need no special path
    // for it.
    EXPECT_EQ(file->read(&byte, 1), 0u);
    mFileSystem.closeFile(file);
    // No drive is mounted in this test, so there is none that could be written.
    file = mFileSystem.createFile(u"x", ZKUFileMode::kOpenBinary, kAllocBucketLoading);
    EXPECT_FALSE(file->isValid());
    mFileSystem.closeFile(file);
}

TEST_F(ZKAFileSystemTest, PermutationsWriteTheVariantFoundIntoTheName)
{
    auto* drive = new FakeDrive;
    drive->files[u"intro_en"] = "";
    mFileSystem.mountDrive(drive);
    EnglishVariant english;

    ZKUnicodeString name(u"intro");
    EXPECT_TRUE(mFileSystem.fileExistsWithPermutations(name, english, IZKUFileSystem::kDriveFilterAll));
    EXPECT_EQ(name, u"intro_en");
    ZKUnicodeString other(u"outro");
    EXPECT_FALSE(mFileSystem.fileExistsWithPermutations(other, english, IZKUFileSystem::kDriveFilterAll));
    // A failed search leaves the name as it was, with no trace of the last variant tried.
    EXPECT_EQ(other, u"outro");
}
} // namespace
