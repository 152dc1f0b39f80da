/*
 * Checks the starting values of the headlook state and when it reports a changed target. Setting a
 * different target raises the mark and update() clears it, so the tests call update() before each
 * change they want to observe alone.
 */
#include "entity/ZKHeadlookInfo.h"
#include "entity/EntityTestSupport.h"
#include "entity/ZKHeadlookInfoFactory.h"

namespace
{
class ZKHeadlookInfoTest : public EntityTest
{
protected:
    ZKURefCountedPtr<IZKHeadlookInfo> mInfo{ZKHeadlookInfoFactory().create()};
};

TEST_F(ZKHeadlookInfoTest, StartsWithNoTargetMarkedChangedUntilTheFirstUpdate)
{
    EXPECT_EQ(mInfo->getTarget(), nullptr);
    EXPECT_EQ(mInfo->getAmbientTarget(), nullptr);
    EXPECT_EQ(mInfo->getPostGenerateBlendWeight(), 1.0f);
    EXPECT_EQ(mInfo->getBaseSpeed(), 6.0f);
    EXPECT_FALSE(mInfo->isPostGenerateEnabled());
    EXPECT_FALSE(mInfo->isAmbientTargetMoving());
    // Starts out marked although no target was ever set, so the first reader sees a change.
    EXPECT_TRUE(mInfo->getTargetChanged());
    mInfo->update();
    EXPECT_FALSE(mInfo->getTargetChanged());
}

TEST_F(ZKHeadlookInfoTest, OnlyADifferentTargetMarksAChange)
{
    IZKEntity& ball = spawn(2, "Ball");
    mInfo->setTarget(ZKEntityHandle(&ball, &mManager));
    mInfo->update();
    mInfo->setTarget(ZKEntityHandle(&ball, &mManager));
    EXPECT_FALSE(mInfo->getTargetChanged()) << "the same target";
    mInfo->setAmbientTarget(&spawn(3, "Tree"));
    EXPECT_FALSE(mInfo->getTargetChanged()) << "the ambient target is not tracked";
    EXPECT_EQ(mInfo->getTarget(), &ball);

    mInfo->setTarget(ZKEntityHandle(99, &mManager));
    EXPECT_EQ(mInfo->getTarget(), nullptr) << "a deleted entity";
    EXPECT_TRUE(mInfo->getTargetChanged());
    mInfo->update();
    // The ids 99 and 98 differ, but neither was spawned and both resolve to null. The comparison
    // is therefore between the entities found, not between ids.
    mInfo->setTarget(ZKEntityHandle(98, &mManager));
    EXPECT_FALSE(mInfo->getTargetChanged()) << "null again";
}
} // namespace
