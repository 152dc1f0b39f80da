/*
 * Checks what is reported about the current setting when there is none, when there is one, and
 * when its data names a further map to load. The fixture builds the object under test once over
 * fakes for settings, instance data and resources, and the tests then change those fakes. The
 * answers must therefore follow the fakes as they are at each call, not as they were at
 * construction.
 */
#include "game/setting/QXCurrentSettingData.h"
#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/SettingFakes.h"
#include "game/setting/NullInstanceDataManager.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Instances : NullInstanceDataManager
{
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingInstanceData(ZKIdentifier const& id) const override
    {
        // Any other id gets null, so a display name can be found only by looking up the id held by
        // the current setting.
        return id == ZKIdentifier(ZKStringToken("Savanna01")) ? data : nullptr;
    }
    ZKURefCountedConstPtr<IZKPropertyMap> data;
};

// Notes every map it is asked to load and loads none.
struct Loads : NullResourceManager
{
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        ZKString path;
        path.convert(name.getStr().c_str());
        asked.emplace_back(path.c_str());
        return nullptr;
    }
    // Mutable because load() is const but still has to record the path; the tests read it to learn
    // how many loads were tried.
    mutable std::vector<std::string> asked;
};

class QXCurrentSettingDataTest : public PropertyMapTest
{
protected:
    ZKURefCountedPtr<IZKPropertyMap> newMap()
    {
        return ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    }

    FakeSetting mSetting;
    FakeSettingManager mSettings;
    Instances mInstances;
    Loads mResources;
    // Stays below the fakes because members are constructed in declaration order and this one is
    // handed all three.
    QXCurrentSettingData mCurrent{mSettings, mInstances, mResources};
};

TEST_F(QXCurrentSettingDataTest, AnswersForTheCurrentSettingAndEmptyWithoutOne)
{
    // With no current setting each query has a neutral answer: a null map, false and an empty
    // string.
    EXPECT_EQ(mCurrent.getSettingData().get(), nullptr);
    EXPECT_FALSE(mCurrent.isNursery());
    EXPECT_EQ(mCurrent.getDisplayName(), ZKUnicodeString());

    ZKURefCountedPtr<IZKPropertyMap> data = newMap();
    mSetting.data = data;
    mSetting.instanceID = ZKIdentifier(ZKStringToken("Savanna01"));
    mSettings.setting = &mSetting;
    EXPECT_FALSE(mCurrent.isNursery()) << "no ExhibitTypes";
    ZKURefCountedPtr<IZKPropertyMap> named = newMap();
    named->setProperty(kDisplayNameToken, ZKUnicodeString(u"Savanna"), kAllocBucketGeneral);
    // The name is put in the instance data and not in the setting's own map, so the expected
    // "Savanna" shows which of the two it is read from.
    mInstances.data = named;
    EXPECT_EQ(mCurrent.getDisplayName(), ZKUnicodeString(u"Savanna"));
    EXPECT_EQ(mCurrent.getSettingData().get(), data.get());
}

TEST_F(QXCurrentSettingDataTest, ANurseryIsASettingWhoseExhibitTypesHoldNursery)
{
    mSettings.setting = &mSetting;
    // Calling through the interface reference checks the answer that users of the fetcher get.
    IZKCurrentSettingPropertyMapFetcher const& fetcher = mCurrent;
    struct Case
    {
        std::vector<char const*> types;
        bool nursery;
    };
    // The third case puts "Nursery" second, so looking at the first entry alone would fail it. An
    // empty list must give false.
    for (Case const& c : {Case{{}, false}, Case{{"Savanna"}, false}, Case{{"Savanna", "Nursery"}, true}})
    {
        ZKURefCountedPtr<IZKPropertyVector> const types(new (kAllocBucketGeneral) ZKPropertyVector());
        for (char const* type : c.types)
        {
            // Entries are stored as property keys and not as strings, and the type passed first
            // says so.
            types->addProperty(kPropertyType_PropertyKey,
                               ZKPropertyValueFactory::private_create_calledFromMacro(
                                   kAllocBucketGeneral, ZKPropertyKey(ZKStringToken(type))));
        }
        // A new map for each case keeps the list of the previous case from affecting the result.
        ZKURefCountedPtr<IZKPropertyMap> data = newMap();
        data->setProperty(kExhibitTypesToken, types, kAllocBucketGeneral);
        mSetting.data = data;
        EXPECT_EQ(fetcher.isNursery(), c.nursery) << c.types.size();
    }
}

TEST_F(QXCurrentSettingDataTest, IndirectDataLoadsTheNamedMapAndNothingForAMissingKey)
{
    ZKURefCountedPtr<IZKPropertyMap> data = newMap();
    ZKPropertyKey const terrain(ZKStringToken("TerrainData"));
    data->setProperty(terrain, ZKUResourceName(u"Settings/Terrain.pmp"), kAllocBucketGeneral);
    mSetting.data = data;
    mSettings.setting = &mSetting;
    // Both lookups return null, so the results alone cannot tell a failed load from a missing key.
    // The count at the end does: one request for the terrain map plus none for the missing key
    // makes 1.
    EXPECT_EQ(mCurrent.getIndirectData(terrain).get(), nullptr) << "the fake loads nothing";
    EXPECT_EQ(mCurrent.getIndirectData(ZKPropertyKey(ZKStringToken("Missing"))).get(), nullptr);
    EXPECT_EQ(mResources.asked.size(), 1u) << "only the named map is asked for";
}
} // namespace
