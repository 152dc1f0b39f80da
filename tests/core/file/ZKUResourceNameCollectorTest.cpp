/*
 * Feeds names to a collector, which has the manager resolve them for one resource type, and checks
 * the sorted file names that result.
 */
#include "ResourceTestSupport.h"

#include "core/file/ZKUResourceNameCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(ZKUResourceNameCollectorTest, FileNamesAreCollectedOnceInTextOrder)
{
    FakeResourceManager manager;
    ZKUResourceNameCollector collector(manager, kResourceTypePMap);
    // Both spellings of a end up as a.xml, which is kept once. B sorts ahead of a because its
    // character code is lower, 0x42 against 0x61.
    for (char16_t const* name : {u"b", u"a", u"a.xml", u"B", u"bad/one", u"a"})
    {
        collector.addResourceName(name);
    }
    EXPECT_EQ(manager.lastType, kResourceTypePMap);
    std::vector<std::u16string> names;
    for (ZKUnicodeString const& name : collector.getFileNames())
    {
        names.emplace_back(name.c_str());
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"B.xml", u"a.xml", u"b.xml"}))
        << "names the manager cannot resolve are left out";
}
} // namespace
