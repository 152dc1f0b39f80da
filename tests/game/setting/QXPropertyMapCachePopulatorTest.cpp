/*
 * Checks which descriptions a populator looks up in a property map cache, and which it removes, as
 * backdrops load and unload. The fixture sends the backdrop messages over the bus the populator
 * was built with, and a stub cache turns each call it gets into a line of text. The tests compare
 * those lines as a whole, so order and repeats matter as much as names.
 */
#include "game/setting/QXPropertyMapCachePopulator.h"

#include "core/file/ZKUResourceName.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/QXBackdropPropertyMapMessage.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyVector.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Logs what the cache is asked, "find NAME" and "remove NAME".
class LoggingPropertyMapCache : public NullPropertyMapCache
{
public:
    void removeDescription(ZKUResourceName const& name) override { log.push_back("remove " + narrow(name)); }
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUResourceName const& name) override
    {
        log.push_back("find " + narrow(name));
        // Each find is a miss, so the populator never gets a real map; the log alone shows what it
        // asked.
        return nullptr;
    }

    std::vector<std::string> log;

private:
    // Cuts each UTF-16 unit to one char up to the terminator, which keeps the text intact only for
    // plain ASCII names such as those used here.
    static std::string narrow(ZKUResourceName const& name)
    {
        std::string text;
        for (char16_t const* unit = name.getStr().c_str(); *unit != 0; ++unit)
        {
            text += static_cast<char>(*unit);
        }
        return text;
    }
};

class QXPropertyMapCachePopulatorTest : public GameAppBusTest
{
protected:
    void load(char const* backdrop, std::vector<char16_t const*> const& descriptions)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (char16_t const* name : descriptions)
        {
            list->addProperty(kPropertyType_unicodestringtoken,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                     ZKUnicodeStringToken(name)));
        }
        // With no names the key is left out altogether, so the populator meets a map without a
        // list, not one with an empty list.
        if (!descriptions.empty())
        {
            map->setProperty(kDescriptionsToken, list, kAllocBucketGeneral);
        }
        mBus.dispatchMessage(QXBackdropPropertyMapMessage(map, ZKIdentifier(ZKStringToken(backdrop))));
    }
    void unload(char const* backdrop)
    {
        mBus.dispatchMessage(
            ZKUIdentifierMessage(QXMessageTypes::UnloadingBackdrop, ZKIdentifier(ZKStringToken(backdrop))));
    }

    LoggingPropertyMapCache mCache;
    // Declared after the cache it is built with, so it is also destroyed before it.
    QXPropertyMapCachePopulator mPopulator{mBus, mCache};
};
} // namespace

TEST_F(QXPropertyMapCachePopulatorTest, ABackdropsDescriptionsStayCachedUntilItUnloads)
{
    load("Pen", {u"Objects/Rock.dsc", u"Objects/Tree.dsc"});
    // Repeating the load looks both names up again but must not count "Pen" twice.
    load("Pen", {u"Objects/Rock.dsc", u"Objects/Tree.dsc"});
    EXPECT_EQ(mPopulator.getNumBackdrops(), 1u);
    unload("Pen");
    // Four finds but two removes: the second load replaced the backdrop's list and did not add to
    // it.
    EXPECT_EQ(mCache.log, (std::vector<std::string>{"find Objects/Rock.dsc", "find Objects/Tree.dsc",
                                                    "find Objects/Rock.dsc", "find Objects/Tree.dsc",
                                                    "remove Objects/Rock.dsc", "remove Objects/Tree.dsc"}));
    EXPECT_EQ(mPopulator.getNumBackdrops(), 0u);
}

TEST_F(QXPropertyMapCachePopulatorTest, OnlyTheLatestListIsRemovedAndUnknownBackdropsChangeNothing)
{
    load("Pen", {u"Objects/Rock.dsc"});
    load("Pond", {});
    load("Pen", {u"Objects/Tree.dsc"});
    // Drops what the loads logged, so the checks below see the unloads alone.
    mCache.log.clear();
    // "Pond" was loaded without a list and "Meadow" was never loaded; neither may touch the cache.
    unload("Pond");
    unload("Meadow");
    EXPECT_TRUE(mCache.log.empty());
    unload("Pen");
    // Rock was in the list that the second load of "Pen" replaced, so unloading names Tree alone.
    EXPECT_EQ(mCache.log, std::vector<std::string>{"remove Objects/Tree.dsc"});
}
