/*
 * Checks that a precacher made from a property map loads the resources listed there and keeps them
 * alive for as long as it exists. The fixture's resource manager serves two maps, "First" and
 * "Third". Tests put a description together with element and describe, pass it to precache, and
 * watch reference counts through holders.
 */
#include "resource/ZKResourcePrecacher.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "entity/IZKController.h"
#include "property/PropertyTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/MapServingResourceManager.h"
#include "resource/ZKResourcePrecacherFactory.h"

#include <gtest/gtest.h>

#include <memory>

class ZKResourcePrecacherTest : public MessageTest
{
protected:
    ZKResourcePrecacherTest()
    {
        for (char16_t const* name : {u"First", u"Third"})
        {
            mResources.maps[name] = newMap();
        }
    }

    // An element naming a map resource; a null name or a type below 0 leaves that key out.
    ZKURefCountedPtr<IZKPropertyMap> element(char16_t const* name, int type = kResourceTypePMap)
    {
        // Leaving a key out, instead of storing an empty value, is how the tests produce
        // incomplete elements.
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        if (name != nullptr)
        {
            map->setProperty(kResourceNameToken, ZKUnicodeString(name), kAllocBucketGeneral);
        }
        if (type >= 0)
        {
            map->setProperty(kResourceTypeToken, static_cast<ZKUResourceType>(type), kAllocBucketGeneral);
        }
        return map;
    }
    ZKURefCountedPtr<IZKPropertyMap>
    describe(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> elements)
    {
        ZKURefCountedPtr<IZKPropertyVector> list(new ZKPropertyVector);
        for (ZKURefCountedPtr<IZKPropertyMap> const& map : elements)
        {
            list->addProperty(kPropertyType_propertymap, makeValue(map));
        }
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        description->setProperty(kResourcesToken, list, kAllocBucketGeneral);
        return description;
    }
    // The caller owns the controller. The static_cast checks nothing at run time and relies on
    // this factory making ZKResourcePrecacher objects.
    std::unique_ptr<ZKResourcePrecacher> precache(ZKURefCountedPtr<IZKPropertyMap> const& description)
    {
        ZKEntityHandle none;
        return std::unique_ptr<ZKResourcePrecacher>(
            static_cast<ZKResourcePrecacher*>(mFactory.createController(mBus, none, description)));
    }
    int holders(char16_t const* name) { return mResources.maps[name]->getRefCount(); }

    ZKUMessageManager mBus;
    MapServingResourceManager mResources;
    ZKUGUIDGenerator mGUIDs{1};
    ZKResourcePrecacherFactory mFactory{mResources, mGUIDs};
};

TEST_F(ZKResourcePrecacherTest, HoldsWhatLoadsUntilItIsDestroyed)
{
    // The count is taken beforehand because the fixture's own map already holds a reference; only
    // the change matters.
    int const before = holders(u"First");
    auto precacher = precache(describe({element(u"First"), element(u"Second"), element(u"Third")}));
    ASSERT_NE(precacher, nullptr);
    ASSERT_EQ(precacher->getResources().size(), 2u) << "the missing second is skipped";
    EXPECT_EQ(precacher->getResources()[0].get(), mResources.maps[u"First"].get());
    // Resources keep the order of the list and close the gap, so "Third" moves up to index 1.
    EXPECT_EQ(precacher->getResources()[1].get(), mResources.maps[u"Third"].get());
    EXPECT_EQ(holders(u"First"), before + 1);
    precacher.reset();
    EXPECT_EQ(holders(u"First"), before);
    // The count taken for "First" serves for "Third" as well, since the constructor made and
    // stored both maps in the same way.
    EXPECT_EQ(holders(u"Third"), before);
}

TEST_F(ZKResourcePrecacherTest, ElementsLackingANameOrATypeAndDataWithoutAListHoldNothing)
{
    // "First" can be loaded, so the second element is passed over purely for its lacking type.
    EXPECT_TRUE(precache(describe({element(nullptr), element(u"First", -1)}))->getResources().empty());
    EXPECT_TRUE(precache(newMap())->getResources().empty());
    // A null description is accepted too and still yields a precacher, just one that holds
    // nothing.
    EXPECT_TRUE(precache(ZKURefCountedPtr<IZKPropertyMap>())->getResources().empty());
}
