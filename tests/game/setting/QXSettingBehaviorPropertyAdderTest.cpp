/*
 * Checks how an adder gives an entity's property map the behaviour file its description names for
 * one setting key, and how a listener notes that a setting was activated. The fixture builds each
 * entity as a map over a description and serves the files from memory. The adder is called
 * directly with a map, while the listener is reached through the bus.
 */
#include "game/setting/QXSettingBehaviorPropertyAdder.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/app/GameAppTestSupport.h"
#include "game/setting/QXSettingLoadListener.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/keys/ZKPropKeys.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Serves behaviour files by name.
class QXSettingBehaviorPropertyAdderTestResources : public NullResourceManager
{
public:
    // A name not in files gives null, which is how a test makes a load fail; the other arguments
    // play no part.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        auto const file = files.find(name.getStr().c_str());
        return file != files.end() ? file->second.get() : nullptr;
    }
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> files;
};

class QXSettingBehaviorPropertyAdderTest : public GameAppBusTest
{
protected:
    QXSettingBehaviorPropertyAdderTest()
    {
        ZKURefCountedPtr<IZKPropertyMap> const behavior = newMap();
        // Neither the entity nor its description sets a speed, so reading 3 later proves the value
        // came from this file.
        behavior->setProperty(kSpeedToken, 3.0f, kAllocBucketGeneral);
        mResources.files[u"Behaviors/Exhibit.xml"] = behavior;
    }
    // An entity map over a description whose "SettingBehaviorMap" names file under key.
    ZKURefCountedPtr<ZKArchetypePropertyMap> entity(ZKPropertyKey const& key, char16_t const* file)
    {
        // The file name sits two levels down: the description holds the behaviour map, and that
        // map holds the name under the given key.
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        ZKURefCountedPtr<IZKPropertyMap> const behaviors = newMap();
        behaviors->setProperty(key, ZKUnicodeStringToken(file), kAllocBucketGeneral);
        description->setProperty(kSettingBehaviorMapToken, behaviors, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKArchetypePropertyMap> const map(new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName(u"Entity")));
        // The description is the entity's first archetype, so an entity the adder leaves alone has
        // a count of 1.
        map->addArchetype(description);
        // Kept so that a test can check that the adder did not write into the description.
        mDescription = description;
        return map;
    }

    // The description of the entity made last.
    ZKURefCountedPtr<IZKPropertyMap> mDescription;
    QXSettingBehaviorPropertyAdderTestResources mResources;
    RecordingErrorHandler mErrors;
    ZKPropertyKey const mExhibitKey{ZKStringToken("Exhibit")};
    // Built for the "Exhibit" key, so entities that name a file under another key are not its
    // concern.
    QXSettingBehaviorPropertyAdder mAdder{mResources, mExhibitKey, mErrors};
};

TEST_F(QXSettingBehaviorPropertyAdderTest, TheSettingsBehaviorBecomesAnArchetypeAndOthersAreLeftAlone)
{
    ZKURefCountedPtr<ZKArchetypePropertyMap> const exhibit = entity(mExhibitKey, u"Behaviors/Exhibit.xml");
    mAdder.handlePropertyMap(*exhibit);
    EXPECT_EQ(exhibit->getFloat(kSpeedToken, 0.0f), 3.0f);
    // The description plus the behaviour file just added.
    EXPECT_EQ(exhibit->getNumArchetypes(), 2u);
    // The entity's "SettingBehaviorMap" records the file; the description its kind shares does not.
    ZKURefCountedConstPtr<IZKPropertyMap> const recorded = exhibit->getPropertyMapConst(kSettingBehaviorMapToken, nullptr);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->getUnicodeStringToken(kLoadedSettingFileToken, ZKUnicodeStringToken()),
              ZKUnicodeStringToken(u"Behaviors/Exhibit.xml"));
    // Recording the loaded file must not hide the entry that was there: the exhibit key still
    // answers through the same map.
    EXPECT_EQ(recorded->getUnicodeStringToken(mExhibitKey, ZKUnicodeStringToken()),
              ZKUnicodeStringToken(u"Behaviors/Exhibit.xml"));
    // The record belongs in the nested behaviour map, not on the entity itself.
    EXPECT_EQ(exhibit->getPropertyPointerConst<ZKUnicodeStringToken>(kLoadedSettingFileToken), nullptr);
    EXPECT_EQ(mDescription->getPropertyMapConst(kSettingBehaviorMapToken, nullptr)
                  ->getPropertyPointerConst<ZKUnicodeStringToken>(kLoadedSettingFileToken),
              nullptr);

    // Uses a file that does exist, under a key that is not the adder's, so only the key can be the
    // reason it is skipped.
    ZKURefCountedPtr<ZKArchetypePropertyMap> const other =
        entity(ZKPropertyKey(ZKStringToken("Hub")), u"Behaviors/Exhibit.xml");
    mAdder.handlePropertyMap(*other);
    // A map without any behaviour map must come back empty, with no record written and no error
    // reported.
    ZKURefCountedPtr<IZKPropertyMap> const plain = newMap();
    mAdder.handlePropertyMap(*plain);
    EXPECT_EQ(other->getNumArchetypes(), 1u);
    EXPECT_TRUE(plain->empty());
    EXPECT_TRUE(mErrors.reports.empty());

    // Here the key matches but the file cannot be loaded: the entity keeps its description as the
    // only archetype and one error is reported.
    ZKURefCountedPtr<ZKArchetypePropertyMap> const missing = entity(mExhibitKey, u"Behaviors/Missing.xml");
    mAdder.handlePropertyMap(*missing);
    EXPECT_EQ(missing->getNumArchetypes(), 1u);
    EXPECT_EQ(mErrors.reports.size(), 1u);
}

TEST_F(QXSettingBehaviorPropertyAdderTest, LoadListenerHearsTheActivation)
{
    QXSettingLoadListener listener(mBus);
    EXPECT_FALSE(listener.isLoaded());
    // The listener starts as not loaded and changes on this message alone, with no setting made.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SettingActivated));
    EXPECT_TRUE(listener.isLoaded());
}
