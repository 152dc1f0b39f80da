// Name-to-name maps read from the pairs of a property file's "StringTokenVector".
#include "property/PropertyMapTestSupport.h"

#include "core/string/StringTokenMap.h"
#include "property/convert/ZKStringTokenMapFactory.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyVector.h"
#include "support/NullResourceManager.h"

#include <map>
#include <memory>
#include <string>

namespace
{
// Property files by name.
class MapFiles : public NullResourceManager
{
public:
    // Names are compared exactly, capitals included, so a test has to ask for a file just as it
    // stored it. Another resource type gives null even for a known name.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        auto const found = files.find(name.getStr().c_str());
        return type == kResourceTypePMap && found != files.end() ? found->second.get() : nullptr;
    }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> files;
};

class ZKStringTokenMapFactoryTest : public PropertyMapTest
{
protected:
    // Declares both halves as string tokens whatever the values really hold, which lets a test
    // build a pair whose declared type and value disagree.
    ZKPropertyValue* pair(ZKPropertyValue* first, ZKPropertyValue* second)
    {
        return makeValue(ZKURefCountedPtr<IZKPropertyPair>(
            new ZKPropertyPair(kPropertyType_stringtoken, first, kPropertyType_stringtoken, second)));
    }
    ZKPropertyValue* tokens(char const* from, char const* to)
    {
        return pair(makeValue(ZKStringToken(from)), makeValue(ZKStringToken(to)));
    }
    // The factory returns a raw pointer that the caller has to delete, so it is wrapped at once.
    // The factory is a temporary and is gone when the map is used, so the map must not depend on
    // it.
    std::unique_ptr<StringTokenMap> create(char16_t const* file)
    {
        return std::unique_ptr<StringTokenMap>(
            ZKStringTokenMapFactory(mFiles).createStringTokenMap(ZKUnicodeString(file), kAllocBucketGeneral));
    }

    MapFiles mFiles;
};

TEST_F(ZKStringTokenMapFactoryTest, PairsOfTokensMapAndARepeatedFirstTokenKeepsTheLastSecond)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
    list->addProperty(kPropertyType_propertypair, tokens("Brush", "CursorBrush"));
    list->addProperty(kPropertyType_propertypair, tokens("Hose", "CursorHose"));
    // Neither this int nor the pair after it, whose second half is really an int, may stop the
    // reading: the pair added last still takes effect.
    list->addProperty(kPropertyType_int, makeValue(3));
    list->addProperty(kPropertyType_propertypair, pair(makeValue(ZKStringToken("Sponge")), makeValue(4)));
    // The second pair for "Brush" replaces the first, so the lookup gives "CursorComb" and no
    // longer "CursorBrush".
    list->addProperty(kPropertyType_propertypair, tokens("Brush", "CursorComb"));
    ZKURefCountedPtr<IZKPropertyMap> const file = newMap();
    file->addProperty(kStringTokenVectorToken, makeValue(list));
    mFiles.files[u"Config/Cursors.xml"] = file;

    std::unique_ptr<StringTokenMap> const map = create(u"Config/Cursors.xml");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getValue(ZKStringToken("Brush")), ZKStringToken("CursorComb"));
    EXPECT_EQ(map->getValue(ZKStringToken("Hose")), ZKStringToken("CursorHose"));
    EXPECT_EQ(map->getValue(ZKStringToken("Sponge")), ZKStringToken::sEmptyString)
        << "a pair whose second value is no token is passed over";
}

TEST_F(ZKStringTokenMapFactoryTest, AMissingFileOrListGivesAnEmptyMap)
{
    mFiles.files[u"Config/Empty.xml"] = newMap();
    // The first file cannot be loaded and the second loads but has no list. Both give a usable
    // map, not null, and a lookup in it returns the empty token.
    for (char16_t const* file : {u"Config/Missing.xml", u"Config/Empty.xml"})
    {
        std::unique_ptr<StringTokenMap> const map = create(file);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getValue(ZKStringToken("Brush")), ZKStringToken::sEmptyString);
    }
}
} // namespace
