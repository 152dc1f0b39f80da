/*
 * Runs the raw loader against a fake file system and checks the resource it returns, how the file
 * was opened and that it was closed. The fixture joins loader, factory and manager, and its load
 * helper repeats one request with an optional drive. The fakes record opens and closes, which the
 * tests read after loading. The last test bypasses the loader and fills one resource twice from
 * memory files.
 */
#include "ResourceTestSupport.h"

#include "core/file/ZKRawResource.h"
#include "core/file/ZKRawResourceLoader.h"
#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/file/ZKUXMLResource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace
{
class ZKRawResourceTest : public ::testing::Test
{
protected:
    ZKRawResourceTest() { mFileSystem.files[u"data/blob.bin"] = "0123456789"; }

    ZKURefCountedConstPtr<IZKUResource> load(IZKUFileSystemDrive* drive = nullptr)
    {
        return mLoader.load(ZKUResourceName(u"blob"), u"data/blob.bin", mFileSystem, mFactory, mManager,
                            drive);
    }

    FakeFileSystem mFileSystem;
    ZKRawResourceLoader mLoader;
    ZKUTemplatedResourceFactory<ZKRawResource> mFactory;
    FakeResourceManager mManager;
};

TEST_F(ZKRawResourceTest, AFileLoadsWholeIntoAnAlignedBlock)
{
    auto const resource = load();
    ASSERT_TRUE(resource);
    // The fixture's factory is templated on ZKRawResource, which is what makes this unchecked cast
    // valid.
    auto const& raw = static_cast<ZKRawResource const&>(*resource);
    EXPECT_EQ(raw.getResourceType(), kResourceTypeRaw);
    EXPECT_EQ(raw.getResourceName(), ZKUResourceName(u"blob"));
    EXPECT_EQ(raw.getResourceSize(), 10u);
    EXPECT_EQ(std::memcmp(raw.getData(), "0123456789", 10), 0);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(raw.getData()) % 32, 0u);

    ASSERT_EQ(mFileSystem.opens.size(), 1u);
    FakeFileSource::Open const& open = mFileSystem.opens[0];
    EXPECT_EQ(open.name, u"data/blob.bin");
    EXPECT_EQ(open.access, ZKUFileMode::kAccessRead);
    EXPECT_EQ(open.openMode, ZKUFileMode::kOpenBinary);
    EXPECT_EQ(open.bucket, ZKRawResourceLoader::kAllocBucketRawResources);
    EXPECT_EQ(mFileSystem.closes, 1);
    EXPECT_TRUE(mLoader.getSupportedExtensions().empty());
}

TEST_F(ZKRawResourceTest, AShortOrMissingFileLoadsNothingAndIsClosed)
{
    mFileSystem.readLimit = 6;
    EXPECT_FALSE(load()) << "the file gave 6 of its 10 bytes";
    // The limit of 6 stays set, but now there is no file to read. The count of 2 below shows that
    // a missing file goes through the close as well.
    mFileSystem.files.clear();
    EXPECT_FALSE(load());
    EXPECT_EQ(mFileSystem.closes, 2);
}

TEST_F(ZKRawResourceTest, ADriveOpensTheFileAndTheFileSystemClosesIt)
{
    FakeDrive drive;
    drive.files[u"data/blob.bin"] = "abc";
    auto const resource = load(&drive);
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->getResourceSize(), 3u);
    EXPECT_TRUE(mFileSystem.opens.empty());
    EXPECT_EQ(drive.opens.size(), 1u);
    // The drive did the opening, yet the close is counted on the file system.
    EXPECT_EQ(mFileSystem.closes, 1);
}

TEST_F(ZKRawResourceTest, AFactoryOfAnotherResourceClassLoadsNothing)
{
    ZKUTemplatedResourceFactory<ZKUXMLResource> xmlFactory;
    EXPECT_FALSE(
        mLoader.load(ZKUResourceName(u"blob"), u"data/blob.bin", mFileSystem, xmlFactory, mManager, nullptr));
    // Even a refused resource class must leave the opened file closed.
    EXPECT_EQ(mFileSystem.closes, 1);
}

TEST_F(ZKRawResourceTest, LoadingAgainReplacesTheBytes)
{
    ZKRawResource raw(ZKUResourceName(u"blob"));
    MemoryFile first("first file");
    MemoryFile second("second");
    EXPECT_TRUE(raw.load(first, kAllocBucketGeneral));
    EXPECT_TRUE(raw.load(second, kAllocBucketGeneral));
    // The size falls from 10 to 6, so the second load replaces the first and does not append to
    // it.
    EXPECT_EQ(raw.getResourceSize(), 6u);
    EXPECT_EQ(std::memcmp(raw.getData(), "second", 6), 0);
}
} // namespace
