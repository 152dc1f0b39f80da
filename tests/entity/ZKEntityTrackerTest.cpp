/*
 * Checks how long a tracker keeps an entity reachable and how it finds it again by id. The fixture
 * links a fake settings manager to a fake setting, whose entity manager holds what
 * spawnInSetting() creates, and the tracker resolves entities through that chain. After a release
 * the countdown moves only when a test calls update().
 */
#include "entity/EntityTestSupport.h"

#include "entity/SettingFakes.h"
#include "entity/ZKEntityTracker.h"

#include <gtest/gtest.h>

namespace
{
class ZKEntityTrackerTest : public EntityTest
{
protected:
    ZKEntityTrackerTest() { mSettings.setting = &mSetting; }

    // An entity in the current setting's world.
    IZKEntity& spawnInSetting(unsigned int guid)
    {
        ZKURefCountedPtr<ZKEntity> const entity = build(guid);
        // The manager has to take over a reference here: the local pointer goes at the return,
        // while callers go on using the entity.
        mSetting.entities.adopt(entity);
        mSetting.entities.addEntityToWorld(*entity);
        return *entity;
    }
    unsigned int reachable() { return mTracker.getEntityOrReleasedEntity().getGUID(); }

    FakeSetting mSetting;
    FakeSettingManager mSettings;
    // Must stay declared after mSettings, from which it is built.
    ZKEntityTracker mTracker{mSettings};
};

TEST_F(ZKEntityTrackerTest, AReleasedEntityIsReachableForTwoUpdatesAndDroppedOnTheThird)
{
    mTracker.setEntity(&spawnInSetting(7));
    mTracker.update();
    mTracker.update();
    mTracker.update();
    EXPECT_EQ(mTracker.getEntity().getGUID(), 7u) << "a tracked entity is never dropped";

    mTracker.releaseEntity();
    EXPECT_FALSE(mTracker.getEntity().isValid());
    // The first entry is read before any update, the others after one each: 7 at release, 7, 7,
    // then 0, the id of an invalid handle.
    std::vector<unsigned int> seen{reachable()};
    for (int i = 0; i < 3; ++i)
    {
        mTracker.update();
        seen.push_back(reachable());
    }
    EXPECT_EQ(seen, (std::vector<unsigned int>{7, 7, 7, 0}));
}

TEST_F(ZKEntityTrackerTest, AReleaseRightAfterAnEarlierDropStillGetsTwoUpdates)
{
    mTracker.setEntity(&spawnInSetting(7));
    mTracker.releaseEntity();
    for (int i = 0; i < 3; ++i)
    {
        mTracker.update();
    }
    ASSERT_EQ(reachable(), 0u);

    // The first release used up its countdown. If that were not started afresh, entity 8 would
    // vanish before its two updates were over.
    mTracker.setEntity(&spawnInSetting(8));
    mTracker.releaseEntity();
    mTracker.update();
    mTracker.update();
    EXPECT_EQ(reachable(), 8u);
    mTracker.update();
    EXPECT_EQ(reachable(), 0u);
}

TEST_F(ZKEntityTrackerTest, TheTrackedHandleFindsTheEntityAgainThroughTheSettingsManager)
{
    mTracker.setEntity(&spawnInSetting(7));
    mSetting.entities.deleteAllEntities(true);
    EXPECT_FALSE(mTracker.getEntity().isValid());
    // A new object with the old id: the tracker must resolve the id again, not hold on to the
    // deleted object.
    IZKEntity& again = spawnInSetting(7);
    EXPECT_EQ(mTracker.getEntity().getConst(), &again);

    mTracker.reset();
    EXPECT_FALSE(mTracker.getEntityOrReleasedEntity().isValid());
    EXPECT_EQ(reachable(), 0u);
}

TEST_F(ZKEntityTrackerTest, WithoutACurrentSettingTheEntityIsTrackedWithoutAManager)
{
    mSettings.setting = nullptr;
    ZKURefCountedPtr<ZKEntity> entity = build(9);
    mTracker.setEntity(entity.get());
    EXPECT_EQ(mTracker.getEntity().getConst(), entity.get());
    entity.release();
    EXPECT_FALSE(mTracker.getEntity().isValid());
}
} // namespace
