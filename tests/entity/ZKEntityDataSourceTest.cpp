/*
 * Tests two separate helpers: the registry that lends a limited set of data sources to entities,
 * and the lookup that finds a property map either inline or through a reference into extra data.
 * The registry tests depend on the order of calls, since each registration takes a source from the
 * free ones and each removal puts one back. The lookup test changes one data map step by step and
 * checks which map wins.
 */
#include "entity/EntityTestSupport.h"

#include "entity/ZKEntityDataSourceRegistry.h"
#include "entity/ZKExtraDataLookUp.h"

#include <gtest/gtest.h>

namespace
{
class ZKEntityDataSourceTest : public EntityTest
{
protected:
    // No entity is spawned for these GUIDs, so the registry has to work from the handle alone.
    ZKEntityHandle handle(unsigned int guid) { return ZKEntityHandle(guid, &mManager); }

    ZKEntityDataSourceRegistry mRegistry;
};

TEST_F(ZKEntityDataSourceTest, SourcesAreHandedOutFromTheLastAndReturnedSourcesComeFirst)
{
    ZKEntityHandle a = handle(1), b = handle(2), c = handle(3), d = handle(4);
    mRegistry.registerDataSourceForEntity(a);
    mRegistry.registerDataSourceForEntity(b);
    mRegistry.registerDataSourceForEntity(c);
    EXPECT_EQ(mRegistry.getDataSourceForEntity(a), kDataSourceTypeAnimal08);
    EXPECT_EQ(mRegistry.getDataSourceForEntity(b), kDataSourceTypeAnimal07);
    EXPECT_EQ(mRegistry.getDataSourceForEntity(c), kDataSourceTypeAnimal06);

    mRegistry.unregisterDataSourceForEntity(b);
    // The second call finds nothing registered and must change nothing; returning the source twice
    // would let two entities share it.
    mRegistry.unregisterDataSourceForEntity(b);
    EXPECT_EQ(mRegistry.getDataSourceForEntity(b), kDataSourceNone);
    mRegistry.registerDataSourceForEntity(d);
    // Animal05 and lower are still unused, yet `d` receives the Animal07 that `b` gave back, so
    // returned sources go ahead of untouched ones.
    EXPECT_EQ(mRegistry.getDataSourceForEntity(d), kDataSourceTypeAnimal07);
}

TEST_F(ZKEntityDataSourceTest, ANinthEntityGetsNoSourceAndReRegisteringLosesNone)
{
    std::vector<ZKEntityHandle> handles;
    // Nine entities for eight sources: GUID 1 gets Animal08, GUID 8 gets Animal01, and GUID 9
    // finds none left.
    for (unsigned int guid = 1; guid <= 9; ++guid)
    {
        handles.push_back(handle(guid));
    }
    for (ZKEntityHandle& h : handles)
    {
        mRegistry.registerDataSourceForEntity(h);
    }
    EXPECT_EQ(mRegistry.getDataSourceForEntity(handles[7]), kDataSourceTypeAnimal01);
    EXPECT_EQ(mRegistry.getDataSourceForEntity(handles[8]), kDataSourceNone);

    // Frees Animal08, so exactly one source is free when the next line registers an entity that
    // already holds Animal07.
    mRegistry.unregisterDataSourceForEntity(handles[0]);
    mRegistry.registerDataSourceForEntity(handles[1]);
    EXPECT_EQ(mRegistry.getDataSourceForEntity(handles[1]), kDataSourceTypeAnimal07) << "its own source again";
    EXPECT_EQ(mRegistry.getAvailableDataSource(), kDataSourceTypeAnimal08) << "the freed source is still there";
    // `getAvailableDataSource` takes the source out as well as reporting it: the call above took
    // the last one, so this one finds none. Had re-registering leaked or doubled a source, one of
    // these two checks would fail.
    EXPECT_EQ(mRegistry.getAvailableDataSource(), kDataSourceNone);
}

TEST_F(ZKEntityDataSourceTest, ExtraDataLookUpPrefersTheReference)
{
    ZKExtraDataLookUp const lookUp(kConditionToken, kConditionReferenceToken);
    ZKURefCountedPtr<IZKPropertyMap> const inlineMap = newMap();
    ZKURefCountedPtr<IZKPropertyMap> const shared = newMap();
    ZKURefCountedPtr<IZKPropertyMap> const extra = newMap();
    // The key merely has to match the reference stored below; any token would serve as the name of
    // the shared map.
    extra->setProperty(kYawToken, shared, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    data->setProperty(kConditionToken, inlineMap, kAllocBucketGeneral);

    EXPECT_EQ(lookUp.doLookUp(data, extra).get(), inlineMap.get());
    // The reference property holds a key into `extra`, not a map. Once it is present it takes
    // precedence over the inline map.
    data->setProperty(kConditionReferenceToken, kYawToken, kAllocBucketGeneral);
    EXPECT_EQ(lookUp.doLookUp(data, extra).get(), shared.get());
    // Without extra data the reference cannot be followed, and the inline map is used again.
    EXPECT_EQ(lookUp.doLookUp(data, nullptr).get(), inlineMap.get());
    data->setProperty(kConditionReferenceToken, kPositionToken, kAllocBucketGeneral);
    // Here extra data exists but has no entry under the key. That counts as a failed lookup,
    // unlike the case above, and does not fall back to the inline map.
    EXPECT_EQ(lookUp.doLookUp(data, extra).get(), nullptr) << "a missing entry, despite the inline map";
    EXPECT_EQ(lookUp.doLookUp(nullptr, extra).get(), nullptr);
}
} // namespace
