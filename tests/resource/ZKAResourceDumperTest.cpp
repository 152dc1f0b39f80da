/*
 * Checks the comma-separated listing of cached resources, which goes line by line to a report
 * writer and to a logger. The fixture fills the entry map directly, without a cache, so that keys
 * and reference counts are exactly what a test sets up. A names dump writes a separator, a column
 * header and then, for each type, a total followed by its resources in name order. An empty map
 * produces no output, not even the header.
 */
#include "resource/ZKAResourceDumper.h"
#include "core/file/ZKUResource.h"
#include "core/file/ZKUResourceKey.h"
#include "core/file/ZKUResourceTypeMapper.h"
#include "core/string/ZKString.h"
#include "resource/IZKAMissingResourceLogger.h"
#include "resource/ZKAResourceCache.h"
#include "support/RecordingReportWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class RecordingDumpLogger : public IZKAMissingResourceLogger
{
public:
    void logMissingResource(ZKString const& line) override { lines.emplace_back(line.c_str()); }

    std::vector<std::string> lines;
};

class ResourceDumperTest : public ::testing::Test
{
protected:
    // A cached resource, held by the cache only unless the test keeps it too.
    ZKURefCountedConstPtr<IZKUResource> cache(char16_t const* name, ZKUResourceType type)
    {
        ZKURefCountedConstPtr<IZKUResource> resource(new ZKUResource(ZKUResourceName(name), type));
        // The map takes its own reference: the count is 1 once the returned pointer is gone and 2
        // while a test keeps it. A second call with the same name and type replaces the entry.
        mEntries[ZKUResourceKey(ZKUnicodeString(name), type)] = {0, resource};
        return resource;
    }

    ZKAResourceCache::Entries mEntries;
    RecordingReportWriter mWriter;
    RecordingDumpLogger mLogger;
    ZKAResourceDumper mDumper{mLogger};
};

TEST_F(ResourceDumperTest, AnEmptyCacheWritesNothing)
{
    mDumper.dumpResourceNames(mWriter, mEntries);
    mDumper.dumpUnusedResources(mWriter, mEntries, true);
    EXPECT_TRUE(mWriter.lines.empty());
}

TEST_F(ResourceDumperTest, ResourcesAreListedByTypeThenNameWithATotalPerType)
{
    std::string const xml = ZKUResourceTypeMapper::getResourceTypeName(kResourceTypeXml);
    std::string const raw = ZKUResourceTypeMapper::getResourceTypeName(kResourceTypeRaw);
    cache(u"b.xml", kResourceTypeXml);
    // Kept on purpose, so that a.xml shows 2 in the RefCount column where the others show 1.
    auto const held = cache(u"a.xml", kResourceTypeXml);
    cache(u"c.bin", kResourceTypeRaw);

    mDumper.dumpResourceNames(mWriter, mEntries);
    std::vector<std::string> const expected{
        "<sep>",
        "Category,Type,Name,RefCount,Stage,Heap0,Used,Referenced,Packfile\n",
        "Resource," + raw + ",Total,0,UNKNOWN,0,NA,NA\n",
        "Resource," + raw + ",c.bin,1,Setting,0\n",
        "Resource," + xml + ",Total,0,UNKNOWN,0,NA,NA\n",
        "Resource," + xml + ",a.xml,2,Setting,0\n",
        "Resource," + xml + ",b.xml,1,Setting,0\n",
    };
    EXPECT_EQ(mWriter.lines, expected);
    // The separator goes to the writer alone, so the comparison skips the first expected line.
    EXPECT_EQ(mLogger.lines, std::vector<std::string>(expected.begin() + 1, expected.end()));
}

// The size columns are counted from the first entry listed; an unused dump lists none.
TEST_F(ResourceDumperTest, AnUnusedDumpHoldsOnlyItsHeader)
{
    // One entry in the map is enough for the header to be written, but with no Heap0 column.
    cache(u"a.xml", kResourceTypeXml);
    mDumper.dumpUnusedResources(mWriter, mEntries, false);
    EXPECT_EQ(mWriter.lines, (std::vector<std::string>{
                                 "<sep>", "Category,Type,Name,RefCount,Stage,Used,Referenced,Packfile\n"}));
}
} // namespace
