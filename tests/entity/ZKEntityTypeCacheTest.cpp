/*
 * Checks that a type cache follows the world through messages on the bus: an entity that enters is
 * kept if the operator accepts it, and one that leaves is dropped. spawnAnimal() triggers this by
 * adding flagged entities to the manager.
 */
#include "entity/EntityTestSupport.h"

#include "entity/ZKEntityTypeCache.h"
#include "entity/ZKIsAnimalOperator.h"

#include <gtest/gtest.h>

namespace
{
class ZKEntityTypeCacheTest : public EntityTest
{
protected:
    IZKEntity& spawnAnimal(unsigned int guid, bool animal)
    {
        ZKURefCountedPtr<ZKEntity> const entity = build(guid);
        // Set before the entity enters the world, because the cache judges it on that message.
        entity->setProperty(kAnimalFlagToken, animal, kAllocBucketGeneral);
        mManager.adopt(entity);
        mManager.addEntityToWorld(*entity);
        return *entity;
    }
};

TEST_F(ZKEntityTypeCacheTest, ACacheFillsFromTheWorldMessagesAfterItIsBuilt)
{
    for (unsigned int guid = 1; guid <= 10; ++guid)
    {
        spawnAnimal(guid, true);
    }
    ZKEntityTypeCache cache(mBus, new ZKIsAnimalOperator, 5);
    EXPECT_TRUE(cache.isEmpty()) << "entities already in the world are not included";

    IZKEntity& animal = spawnAnimal(11, true);
    IZKEntity& rock = spawnAnimal(12, false);
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache[0].getConst(), &animal);
    // An index past the end yields an invalid handle, so callers may probe without checking the
    // size.
    EXPECT_FALSE(cache[1].isValid());

    mManager.destroyEntity(&rock);
    mManager.update();
    EXPECT_EQ(cache.size(), 1u) << "a rejected entity's removal is ignored";
    mManager.destroyEntity(&animal);
    mManager.update();
    EXPECT_TRUE(cache.isEmpty());
}

TEST_F(ZKEntityTypeCacheTest, TheNullCacheIsAlwaysEmpty)
{
    IZKEntityTypeCache const& none = ZKEntityTypeCache::Null;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_FALSE(none[0].isValid());
}
} // namespace
