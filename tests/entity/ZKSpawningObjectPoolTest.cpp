/*
 * Checks a pool that spawns objects from property maps up to a maximum, reports changes in its
 * free places, and replaces or removes what it spawned. Spawned entities leave the world through
 * the entity manager's update, so tests destroy or remove first, update next and then look at the
 * counts. The random pool and the calculator that places replacements are covered too.
 */
#include "entity/ZKSpawningObjectPool.h"
#include "core/math/ZKURandom.h"
#include "entity/IZKSpawnedObjectOperator.h"
#include "entity/SpawningFakes.h"
#include "entity/ZKRandomSpawningObjectPool.h"
#include "entity/ZKReplacementTransformCalculator.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Changes = std::vector<std::pair<unsigned long, int>>;

class PoolTest : public SpawningTest
{
protected:
    // The log gets pairs of free places left and the change in them: with a maximum of 2, the
    // first spawn gives {1, -1}.
    PoolTest() { mPool.addCountChangeCallback(&mChanges); }

    IZKEntity* spawn(char const* name, int parts = 1)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = kind(name, parts);
        return mPool.spawnObject(map);
    }

    ZKSpawningObjectPool mPool{mBus, mSettings, mClock, 2};
    CountChanges mChanges;
};

ZKUVector3 placed(ZKUTransform const& in, ZKURefCountedPtr<IZKPropertyMap> const& replacement)
{
    ZKUTransform out;
    ZKReplacementTransformCalculator().calculateReplacementTransform(replacement, in, out);
    return out.getTranslation();
}
} // namespace

TEST_F(PoolTest, SpawnsUpToTheMaximumAndReportsEachSpawn)
{
    EXPECT_NE(spawn("Ball"), nullptr);
    EXPECT_NE(spawn("Ball"), nullptr);
    // Both places are taken, so the third spawn returns null and leaves no entry in the log.
    EXPECT_EQ(spawn("Ball"), nullptr);
    EXPECT_EQ(mPool.getCurrentSpawnCount(), 2u);
    EXPECT_EQ(mChanges.log, (Changes{{1, -1}, {0, -1}}));

    // Lowering the maximum cuts nothing and blocks spawns until enough objects are gone.
    mPool.setMaxSpawns(1);
    EXPECT_EQ(mPool.getCurrentSpawnCount(), 2u);
    EXPECT_EQ(spawn("Ball"), nullptr);
}

TEST_F(PoolTest, AnObjectOfTwoEntitiesGoesWhenBothHaveLeftTheWorld)
{
    spawn("Pair", 2);
    // The pair's entities have GUIDs 100 and 101. With 100 gone, 101 still holds the place, so the
    // count stays 1 and nothing is reported until 101 goes too.
    mEntities.destroyEntity(mEntities.getEntityByGUID(100));
    mEntities.update();
    EXPECT_EQ(mPool.getCurrentSpawnCount(), 1u);
    mEntities.destroyEntity(mEntities.getEntityByGUID(101));
    mEntities.update();
    EXPECT_EQ(mPool.getCurrentSpawnCount(), 0u);
    EXPECT_EQ(mChanges.log, (Changes{{1, -1}, {2, 1}}));
}

TEST_F(PoolTest, RemovingEntitiesReportsOnceForAllObjects)
{
    mPool.setMaxSpawns(3);
    for (int i = 0; i < 3; ++i)
    {
        spawn("Ball");
    }
    mChanges.log.clear();
    mPool.removeEntities();
    mEntities.update();
    // One entry for the whole removal: three places are free again, a change of three, not three
    // entries of one.
    EXPECT_EQ(mChanges.log, (Changes{{3, 3}}));
    EXPECT_EQ(mEntities.world().getNumEntities(), 0u);
    // The pool is already empty, so a second removal adds no entry and the log keeps its single
    // one.
    mPool.removeEntities();
    EXPECT_EQ(mChanges.log.size(), 1u);
}

TEST_F(PoolTest, AFailedCreationStillOccupiesItsPlaceUntilRemovedByHandle)
{
    ZKURefCountedPtr<IZKPropertyMap> failing = kind("Broken");
    // This flag makes the creation fail. The spawn returns null yet takes a place, which no entity
    // leaving the world can free, so it has to be removed by handle.
    failing->setProperty(ZKPropertyKey(ZKStringToken("Fail")), true, kAllocBucketGeneral);
    EXPECT_EQ(mPool.spawnObject(failing), nullptr);
    EXPECT_EQ(mPool.getCurrentSpawnCount(), 1u);

    struct Handles : IZKSpawnedObjectOperator
    {
        void operate(ZKSpawnedObjectHandle const& handle) override { found.push_back(handle); }
        std::vector<ZKSpawnedObjectHandle> found;
    } handles;
    mPool.operateOnSpawnedObjects(handles);
    ASSERT_EQ(handles.found.size(), 1u);
    // A default handle matches no spawned object, so the failed one keeps its place.
    mPool.removeSpawnedObject(ZKSpawnedObjectHandle{});
    EXPECT_EQ(mPool.getCurrentSpawnCount(), 1u);
    mPool.removeSpawnedObject(handles.found[0]);
    EXPECT_EQ(mPool.getCurrentSpawnCount(), 0u);
}

TEST_F(PoolTest, ReplacementsArePlacedInTheReplacedEntitysFrame)
{
    ZKUTransform turned;
    turned.set(static_cast<float>(M_PI / 2.0), ZKUVector3(0.0f, 1.0f, 0.0f));
    turned.setTranslation(ZKUVector3(5.0f, 0.0f, 0.0f));
    // The expected direction is taken from the transform itself, so the test does not depend on
    // which way a positive angle turns.
    ZKUVector3 const ownX = turned.transformDirection(ZKUVector3(1.0f, 0.0f, 0.0f));

    ZKURefCountedPtr<IZKPropertyMap> const offset = newMap();
    ZKUTransform step;
    step.setTranslation(ZKUVector3(1.0f, 0.0f, 0.0f));
    offset->setProperty(kOffsetTransformToken, step, kAllocBucketGeneral);
    // The step of 1 runs along the turned x axis: x stays near 5 and z moves by about 1. Added in
    // world axes it would give x = 6 and z = 0.
    ZKUVector3 const moved = placed(turned, offset);
    EXPECT_NEAR(moved.x, 5.0f + ownX.x, 1e-5f);
    EXPECT_NEAR(moved.z, ownX.z, 1e-5f);
    EXPECT_GT(std::fabs(ownX.z), 0.99f) << "the turn moves the own x axis off the world's";

    ZKURefCountedPtr<IZKPropertyMap> const upright = newMap();
    // Forcing identity drops the rotation but keeps the position. The quarter turn would leave
    // about 0 in the two diagonal entries checked below, where identity has 1.
    upright->setProperty(kForceIdentityToken, true, kAllocBucketGeneral);
    ZKUTransform out;
    ZKReplacementTransformCalculator().calculateReplacementTransform(upright, turned, out);
    EXPECT_EQ(out.getTranslation().x, 5.0f);
    EXPECT_EQ(out.getRow(0).x, 1.0f);
    EXPECT_EQ(out.getRow(2).z, 1.0f);
}

TEST_F(PoolTest, ReplacingKeepsTheSpawnedObjectAndItsPlace)
{
    spawn("Egg");
    ZKPropertyVector pieces;
    for (char const* name : {"Shell", "Chick"})
    {
        pieces.addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                          kAllocBucketGeneral, kind(name)));
    }
    // No spawned object holds an entity 555, so nothing is replaced; 100 is the egg.
    EXPECT_FALSE(mPool.replaceEntity(555, pieces));
    EXPECT_TRUE(mPool.replaceEntity(100, pieces));
    mEntities.update();
    EXPECT_EQ(mPool.getCurrentSpawnCount(), 1u);
    // The two pieces take over the egg's place, so the spawn is still the sole entry although the
    // world now holds two entities.
    EXPECT_EQ(mChanges.log, (Changes{{1, -1}}));
    EXPECT_EQ(mEntities.world().getNumEntities(), 2u);
    // The pieces belong to the spawned object now, so removing it takes both out of the world.
    mPool.removeEntities();
    mEntities.update();
    EXPECT_EQ(mEntities.world().getNumEntities(), 0u);
}

TEST_F(PoolTest, ARandomPoolSpawnsOneOfItsCandidates)
{
    ZKURefCountedPtr<IZKPropertyVector> const candidates(new ZKPropertyVector);
    ZKURandom random;
    ZKRandomSpawningObjectPool empty(mBus, random, mSettings, mClock, 5, candidates);
    // With no candidates there is nothing to choose, and the spawn returns null.
    EXPECT_EQ(empty.spawnObject(), nullptr);
    candidates->addProperty(kPropertyType_propertymap, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                           kAllocBucketGeneral, kind("Bubble")));
    // A single candidate leaves the random choice one outcome, so the name can be checked without
    // fixing a seed.
    ZKRandomSpawningObjectPool bubbles(mBus, random, mSettings, mClock, 5, candidates);
    IZKEntity* const bubble = bubbles.spawnObject();
    ASSERT_NE(bubble, nullptr);
    EXPECT_STREQ(bubble->getName().getStr().c_str(), "Bubble");
}
