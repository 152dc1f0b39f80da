// A climber's capsule: built from its pose's base and head bones, kept only while it does not sink
// into the world.
#include "PhysicsTestSupport.h"

#include "animation/behaviour/ZKCapsuleManager.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpSimpleShapePhantom.h"

#include <gtest/gtest.h>

namespace
{
class ZKCapsuleManagerTest : public PhysicsTest
{
protected:
    ZKCapsuleManagerTest()
    {
        mSkeleton.m_parentIndices = mParents;
        mSkeleton.m_numBones = mSkeleton.m_numParentIndices = mSkeleton.m_numReferencePose = 2;
        mPose[0].setIdentity();
        mPose[1].setIdentity();
        mPose[1].m_translation = {0.0f, 1.5f, 1.0f, 0.0f};
        mSkeleton.m_referencePose = mPose;
        mStanding = new hkpCapsuleShape({0.0f, 0.5f, 0.0f, 0.0f}, {0.0f, 1.5f, 0.0f, 0.0f}, 0.3f);
        mPhantom = new hkpSimpleShapePhantom(mStanding, hkTransform::getIdentity(), 2);
        mWorld.getWorld()->addPhantom(mPhantom);
    }
    ~ZKCapsuleManagerTest() override
    {
        mWorld.getWorld()->removePhantom(mPhantom);
        mPhantom->removeReference();
        mStanding->removeReference();
    }
    void placePhantom(float y)
    {
        hkTransform at = hkTransform::getIdentity();
        at.m_translation = {0.0f, y, 0.0f, 0.0f};
        mPhantom->setTransform(at);
    }

    hkInt16 mParents[2] = {-1, 0};
    hkQsTransform mPose[2];
    hkaSkeleton mSkeleton;
    hkpCapsuleShape* mStanding = nullptr;
    hkpSimpleShapePhantom* mPhantom = nullptr;
};

// A base bone at the model's origin gives the capsule's lower end straight up at the radius; the
// new capsule is the phantom's.
TEST_F(ZKCapsuleManagerTest, ABaseBoneAtTheOriginPointsTheCapsuleUp)
{
    placePhantom(5.0f);
    ZKCapsuleManager capsules(mStanding, nullptr, *mPhantom, 0, 1);
    hkaPose pose(&mSkeleton);
    pose.setToReferencePose();
    capsules.updateCapsuleFromPose(pose, mWorld.getWorld(), false);
    ASSERT_NE(capsules.getPoseCapsule(), nullptr);
    EXPECT_EQ(mPhantom->getCollidable()->getShape(), capsules.getPoseCapsule());
    hkVector4 const& lower = capsules.getPoseCapsule()->getVertex(1);
    EXPECT_FLOAT_EQ(lower.x, 0.0f);
    EXPECT_FLOAT_EQ(lower.y, 0.3f);
    EXPECT_FLOAT_EQ(lower.z, 0.0f);
    EXPECT_FLOAT_EQ(capsules.getPoseCapsule()->getVertex(0).z, 1.0f);
}

// A first update that would sink the phantom into the ground puts the standing capsule back.
TEST_F(ZKCapsuleManagerTest, AnUnsafeFirstUpdateKeepsTheStandingCapsule)
{
    addBox({0.0f, -0.5f, 0.0f, 0.0f}, {5.0f, 0.5f, 5.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    placePhantom(0.2f);
    mPose[1].m_translation = {0.0f, -1.0f, 0.0f, 0.0f};
    ZKCapsuleManager capsules(mStanding, nullptr, *mPhantom, 0, 1);
    hkaPose pose(&mSkeleton);
    pose.setToReferencePose();
    capsules.updateCapsuleFromPose(pose, mWorld.getWorld(), false);
    EXPECT_EQ(capsules.getPoseCapsule(), nullptr);
    EXPECT_EQ(mPhantom->getCollidable()->getShape(), mStanding);
}

} // namespace
