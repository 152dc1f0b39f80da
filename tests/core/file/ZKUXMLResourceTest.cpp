/*
 * Loads XML files from a fake file system and checks the parsed document, the open mode and
 * bucket, and that failed loads return nothing. The load helper uses the path as the resource name
 * too. A file has to be read whole and then parse before a resource comes back, and in the tested
 * cases it is closed either way.
 */
#include "ResourceTestSupport.h"

#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/file/ZKUXMLResource.h"
#include "core/file/ZKUXMLResourceLoader.h"

#include <gtest/gtest.h>

namespace
{
class ZKUXMLResourceTest : public XMLTest
{
protected:
    ZKURefCountedConstPtr<IZKUResource> load(char16_t const* path)
    {
        return mLoader.load(ZKUResourceName(path), path, mFileSystem, mFactory, mManager, nullptr);
    }

    FakeFileSystem mFileSystem;
    ZKUXMLResourceLoader mLoader;
    ZKUTemplatedResourceFactory<ZKUXMLResource> mFactory;
    FakeResourceManager mManager;
};

TEST_F(ZKUXMLResourceTest, AnXMLFileLoadsIntoTheResourcesDocument)
{
    mFileSystem.files[u"Config/zoo.xml"] = "<zoo><pen name='north'/></zoo>";
    auto const resource = load(u"Config/zoo.xml");
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->getResourceType(), kResourceTypeXml);
    EXPECT_EQ(resource->getResourceSize(), 0u);
    ZKUXMLDocument const& document = static_cast<ZKUXMLResource const&>(*resource).getDocument();
    EXPECT_TRUE(document.getName() == "Config/zoo.xml");
    ASSERT_NE(document.getFirstChild(), nullptr);
    EXPECT_TRUE(document.getFirstChild()->getName() == "zoo");

    ASSERT_EQ(mFileSystem.opens.size(), 1u);
    EXPECT_EQ(mFileSystem.opens[0].openMode, ZKUFileMode::kOpenText);
    EXPECT_EQ(mFileSystem.opens[0].bucket, kAllocBucketXML);
    EXPECT_EQ(mFileSystem.closes, 1);
    ASSERT_EQ(mLoader.getSupportedExtensions().size(), 1u);
    EXPECT_TRUE(mLoader.getSupportedExtensions()[0] == u"xml");
}

// A file that reads whole but does not parse would give a partial tree: it is no resource either.
TEST_F(ZKUXMLResourceTest, AnEmptyShortMalformedOrMissingFileLoadsNothing)
{
    // Tag names are case-sensitive in XML, so </Pen> does not close <pen>.
    mFileSystem.files[u"malformed.xml"] = "<zoo><pen></Pen></zoo>";
    EXPECT_FALSE(load(u"malformed.xml"));
    mFileSystem.files[u"empty.xml"] = "";
    EXPECT_FALSE(load(u"empty.xml"));
    mFileSystem.files[u"short.xml"] = "<zoo></zoo>";
    // The limit applies from here on, so it is set after the cases that must be read whole. Only 4
    // of the 11 bytes arrive.
    mFileSystem.readLimit = 4;
    EXPECT_FALSE(load(u"short.xml"));
    EXPECT_FALSE(load(u"missing.xml"));
    // One close for each of the four loads, the missing file included.
    EXPECT_EQ(mFileSystem.closes, 4);
}
} // namespace
