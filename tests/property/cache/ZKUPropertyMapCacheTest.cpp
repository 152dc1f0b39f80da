/*
 * Checks a cache that finds property maps by name and turns to a resource manager for those it
 * does not hold. The fixture's manager serves three prepared maps and notes the name of each load,
 * so the tests tell a hit from a load by the names recorded, while a second recorder collects
 * error reports. The tests follow a map from its first lookup through sharing, removal and
 * reloading. They then cover failed loads, what a visitor sees of the cache, 8-bit names and names
 * that are too long.
 */
#include "property/cache/ZKUPropertyMapCache.h"
#include "core/platform/SALWii.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/IZKPropertyVisitor.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Loads maps of the names it knows (lower case) and counts every load.
class MapResourceManager : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        loads.emplace_back(name.getStr().c_str());
        EXPECT_TRUE(useCache);
        EXPECT_EQ(type, kResourceTypePMap);
        // The table is searched by exact text, so a load succeeds just when the cache has already
        // lowered the name: "Objects/Panda.dsc" passed on unchanged would find nothing.
        auto const found = maps.find(name.getStr().c_str());
        return found != maps.end() ? found->second : nullptr;
    }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> maps;
    mutable std::vector<std::u16string> loads;
};

class ZKUPropertyMapCacheTest : public PropertyMapTest
{
protected:
    ZKUPropertyMapCacheTest()
    {
        for (char16_t const* name : {u"objects/panda.dsc", u"objects/koala.dsc", u"objects/bear.dsc"})
        {
            mManager.maps[name] = newMap();
        }
    }
    // The body runs before the members are destroyed, so the cache is emptied while the manager
    // and the error handler it was built from still exist.
    ~ZKUPropertyMapCacheTest() override { mCache.clearCache(); }

    MapResourceManager mManager;
    RecordingErrorHandler mErrors;
    ZKUPropertyMapCache mCache{mManager, mErrors};
};

TEST_F(ZKUPropertyMapCacheTest, NamesInOtherCapitalsShareOneLoad)
{
    ZKURefCountedPtr<IZKPropertyMap> const first =
        mCache.findDescription(ZKUResourceName(u"Objects/Panda.dsc"));
    ZKURefCountedPtr<IZKPropertyMap> const second =
        mCache.findDescription(ZKUnicodeStringToken(u"objects/PANDA.dsc"));

    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, mManager.maps[u"objects/panda.dsc"]);
    EXPECT_EQ(mManager.loads, std::vector<std::u16string>{u"objects/panda.dsc"});
}

TEST_F(ZKUPropertyMapCacheTest, RemovedMapLivesOnForItsHolderAndLoadsAnew)
{
    ZKURefCountedPtr<IZKPropertyMap> const held =
        mCache.findDescription(ZKUResourceName(u"objects/koala.dsc"));
    // Replacing the table's entry drops the manager's own reference to the first map. Without this
    // step the count below would be 2 and the reload would return the same map again.
    mManager.maps[u"objects/koala.dsc"] = newMap();
    mCache.removeDescription(ZKUResourceName(u"OBJECTS/koala.dsc"));

    EXPECT_EQ(held->getRefCount(), 1) << "only the caller holds it now";
    ZKURefCountedPtr<IZKPropertyMap> const reloaded =
        mCache.findDescription(ZKUResourceName(u"objects/koala.dsc"));
    EXPECT_NE(reloaded, held);
    EXPECT_EQ(mManager.loads.size(), 2u);
}

TEST_F(ZKUPropertyMapCacheTest, UnloadableNameIsTriedEveryTimeAndNeverKept)
{
    EXPECT_FALSE(mCache.findDescription(ZKUResourceName(u"objects/none.dsc")));
    EXPECT_FALSE(mCache.findDescription(ZKUResourceName(u"objects/none.dsc")));
    EXPECT_EQ(mManager.loads.size(), 2u);
    EXPECT_EQ(mCache.size(), 0u);
}

TEST_F(ZKUPropertyMapCacheTest, VisitorSeesOneVectorOfEveryMap)
{
    for (char16_t const* name : {u"objects/panda.dsc", u"objects/koala.dsc", u"objects/bear.dsc"})
    {
        mCache.findDescription(ZKUResourceName(name));
    }
    struct Visitor : IZKPropertyVisitor
    {
        void handleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                            ZKPropertyValue const& value) override
        {
            ++calls;
            EXPECT_EQ(key, kDescriptionsToken);
            EXPECT_EQ(type, kPropertyType_propertyvector);
            ZKURefCountedPtr<IZKPropertyVector> const vector =
                value.get<ZKURefCountedPtr<IZKPropertyVector>>();
            // A failed assertion leaves just this method; the test itself goes on to the call
            // count.
            ASSERT_EQ(vector->size(), 3u);
            for (PropertyTypeValuePair const& element : *vector)
            {
                EXPECT_EQ(element.type, kPropertyType_propertymap);
            }
        }
        int calls = 0;
    } visitor;
    mCache.acceptPropertyVisitor(visitor);
    // The checks inside the visitor run only when it is called, so without this count a cache that
    // reports nothing would pass.
    EXPECT_EQ(visitor.calls, 1);
}

TEST_F(ZKUPropertyMapCacheTest, EightBitNamesFindTheSameMap)
{
    SALWii sal;
    SAL::setInstance(&sal);
    ZKURefCountedPtr<IZKPropertyMap> const wide =
        mCache.findDescription(ZKUResourceName(u"objects/bear.dsc"));
    EXPECT_EQ(mCache.findDescription(ZKStringToken("Objects/Bear.dsc")), wide);
    // The platform object is local to this test, so the shared pointer has to be cleared before it
    // goes out of scope. The checks above do not return on failure, so this line is still reached.
    SAL::setInstance(nullptr);
    EXPECT_EQ(mManager.loads.size(), 1u);
}
TEST_F(ZKUPropertyMapCacheTest, NamesTooLongForTheirBuffersAreRefusedWithAReport)
{
    // Each name is exactly as long as its constant, which is one character more than is accepted:
    // 500 against 499, and 128 against 127.
    std::u16string const wide(ZKUPropertyMapCache::kMaxNameLength, u'a');
    std::string const narrow(ZKUPropertyMapCache::kMaxEightBitNameLength, 'a');
    EXPECT_FALSE(mCache.findDescription(ZKUResourceName(wide.c_str())));
    EXPECT_FALSE(mCache.findDescription(ZKStringToken(narrow.c_str())));
    // Removal checks the length as well, which gives the third report although no map of this name
    // was ever kept.
    mCache.removeDescription(ZKUResourceName(wide.c_str()));

    EXPECT_TRUE(mManager.loads.empty());
    EXPECT_EQ(mErrors.reports, (std::vector<std::string>{
                                   "A description name of 500 characters is refused: at most 499 fit.",
                                   "A description name of 128 characters is refused: at most 127 fit.",
                                   "A description name of 500 characters is refused: at most 499 fit."}));
}
} // namespace
