/*
 * Builds a light-weight behaviour controller over a caller's shape and reads back the fixed body
 * it puts in the world, then repeats this with a null shape, which yields no body.
 */
#include "animation/behaviour/ZKLightWeightBehaviorController.h"

#include "physics/PhysicsTestSupport.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpRigidBody.h"

#include <gtest/gtest.h>

class ZKLightWeightBehaviorControllerTest : public PhysicsTest
{
};

TEST_F(ZKLightWeightBehaviorControllerTest, TheCollisionBodyTakesTheEntitysPlaceButNotItsTurn)
{
    ZKURefCountedPtr<ZKEntity> const entity = build(40u, "Swing");
    ZKUTransform placement;
    // A quarter turn about y. Had the body copied it, its rotation's w would be cos 45° = 0.707,
    // so the later check for w near 1 shows that the turn was dropped.
    placement.set(0.5f * 3.14159265f, ZKUVector3(0.0f, 1.0f, 0.0f));
    placement.setTranslation(ZKUVector3(10.0f, 0.0f, 5.0f));
    entity->setWorldTransform(placement, false);
    // The test keeps the reference that new gives. The inner scope destroys the controller and its
    // body before that reference is dropped.
    auto* const shape = new hkpBoxShape({0.5f, 0.5f, 0.5f, 0.0f});
    {
        ZKLightWeightBehaviorController const controller(mBus, ZKEntityHandle(entity.get(), &mManager), mManager,
                                                         mWorld, kControllerLightWeight, shape, ZKUTransform());
        hkpRigidBody const* body = controller.getCollisionBody();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getWorld(), mWorld.getWorld());
        EXPECT_FLOAT_EQ(body->getPosition().x, 10.0f);
        EXPECT_FLOAT_EQ(body->getPosition().z, 5.0f);
        EXPECT_NEAR(body->getRotation().m_vec.w, 1.0f, 1e-5f);
        EXPECT_EQ(body->getMotionType(), hkpMotion::MOTION_FIXED);
        EXPECT_EQ(body->getCollisionFilterInfo(), 2u) << "the animals' guidance layer";
        // The entity has no behaviour component yet: the controller keeps none.
        EXPECT_EQ(controller.getBehaviorComponent(), nullptr);
    }
    shape->removeReference();

    ZKLightWeightBehaviorController const bodiless(mBus, ZKEntityHandle(entity.get(), &mManager), mManager, mWorld,
                                                   kControllerLightWeight, nullptr, ZKUTransform());
    EXPECT_EQ(bodiless.getCollisionBody(), nullptr);
}
