// Constraints that pin an entity's handle body to a moving target: the ball-and-socket joint to an
// anchor that the world stops, and the on-cursor drag of a weightless body.
#include "PhysicsTestSupport.h"

#include "core/math/ZKUTransform.h"
#include "physics/havok/IZKHavokConstrainable.h"
#include "physics/havok/ZKHavokBallAndSocketConstraint.h"
#include "physics/havok/ZKHavokConstraint.h"
#include "physics/havok/ZKHavokConstraintFactory.h"
#include "physics/havok/ZKHavokUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// One body held, moved as a whole; the pulls it is asked for are kept.
class ConstraintTestHeld final : public IZKHavokConstrainable
{
public:
    explicit ConstraintTestHeld(hkpRigidBody* held) : body(held) {}

    void translatePhysicsEntity(hkVector4 const& offset) override
    {
        hkVector4 const& p = body->getPosition();
        body->setPosition({p.x + offset.x, p.y + offset.y, p.z + offset.z, 0.0f});
        body->setLinearVelocity({});
    }
    void propagateConstraintChange(hkVector4 const& offset) override { pulls.push_back(offset); }
    hkpRigidBody* selectHandleFromRigidBodies() override { return body; }
    float getRotationRestrictionAmount() override { return 0.5f; }

    hkpRigidBody* body;
    std::vector<hkVector4> pulls;
};

class ZKHavokConstraintTest : public PhysicsTest
{
protected:
    ZKHavokConstraintFactory mFactory{mWorld};
    ZKUTransform mTarget;
};
} // namespace

TEST_F(ZKHavokConstraintTest, TheBallAndSocketAnchorStopsAtAWallOnItsWayToTheTarget)
{
    ConstraintTestHeld held(addSphere({0.0f, 5.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4));
    // A wall whose near face stands at x = 2.5.
    addBody(new hkpBoxShape({0.5f, 5.0f, 5.0f, 0.0f}, 0.0f), {3.0f, 5.0f, 0.0f, 0.0f},
            hkpMotion::MOTION_FIXED, 15);
    mTarget.setTranslation({1.0f, 5.0f, 0.0f});
    std::unique_ptr<IZKPhysicsConstraint> const joint(mFactory.createBallAndSocketConstraint(mTarget));

    ASSERT_TRUE(joint->applyToConstrainable(held));
    EXPECT_FLOAT_EQ(held.body->getPosition().x, 1.0f) << "the handle is brought onto the target";
    ASSERT_EQ(held.body->getDeactivatorType(), hkpRigidBodyDeactivator::DEACTIVATOR_NEVER);

    // Within a sixth of a unit nothing is pulled.
    mTarget.setTranslation({1.1f, 5.0f, 0.0f});
    joint->update();
    EXPECT_TRUE(held.pulls.empty());

    // The target goes through the wall: the anchor stays on this side of it, and the body far from
    // it is pulled after it.
    mTarget.setTranslation({6.0f, 5.0f, 0.0f});
    joint->update();
    auto const& instance = static_cast<ZKHavokConstraint const&>(*joint);
    ASSERT_EQ(instance.getInstanceCount(), 1u);
    ASSERT_EQ(held.pulls.size(), 1u);
    EXPECT_NEAR(held.pulls[0].x, 1.5f, 1e-3f);
    EXPECT_NEAR(held.pulls[0].y, 0.0f, 1e-3f);

    joint->removeConstraint();
    EXPECT_EQ(instance.getInstanceCount(), 0u);
    EXPECT_EQ(held.body->getDeactivatorType(), hkpRigidBodyDeactivator::DEACTIVATOR_SPATIAL);
    EXPECT_EQ(mWorld.getWorld()->getRigidBodies().size(), 2u) << "the anchor left the world";
}

TEST_F(ZKHavokConstraintTest, AConstraintWithNothingToHoldFailsAndLetsGoCleanly)
{
    ConstraintTestHeld nothing(nullptr);
    // A body that is in no world cannot be joined to the anchor.
    hkpRigidBodyCinfo info;
    info.m_shape = new hkpSphereShape(0.5f);
    auto* const outside = new hkpRigidBody(info);
    info.m_shape->removeReference();
    ConstraintTestHeld away(outside);
    for (bool onCursor : {false, true})
    {
        std::unique_ptr<IZKPhysicsConstraint> const constraint(
            onCursor ? mFactory.createOnCursorConstraint(mTarget)
                     : mFactory.createBallAndSocketConstraint(mTarget));
        EXPECT_FALSE(constraint->applyToConstrainable(nothing)) << onCursor;
        constraint->update();
        constraint->removeConstraint();
    }
    std::unique_ptr<IZKPhysicsConstraint> const joint(mFactory.createBallAndSocketConstraint(mTarget));
    EXPECT_FALSE(joint->applyToConstrainable(away));
    outside->removeReference();
    EXPECT_TRUE(mWorld.getWorld()->getRigidBodies().empty());
}

TEST_F(ZKHavokConstraintTest, ABodyDraggedOnTheCursorFloatsToTheTargetAndKeepsNoVelocityWhenLetGo)
{
    ConstraintTestHeld held(addSphere({0.0f, 5.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4));
    mTarget.setTranslation({0.0f, 5.0f, 0.0f});
    std::unique_ptr<IZKPhysicsConstraint> const drag(mFactory.createOnCursorConstraint(mTarget));
    ASSERT_TRUE(drag->applyToConstrainable(held));

    // Held where it is, it does not fall.
    for (int i = 0; i < 30; ++i)
    {
        drag->update();
        frame(33);
    }
    EXPECT_NEAR(held.body->getPosition().y, 5.0f, 0.05f);

    mTarget.setTranslation({2.0f, 6.0f, 0.0f});
    for (int i = 0; i < 30; ++i)
    {
        drag->update();
        frame(33);
    }
    EXPECT_NEAR(held.body->getPosition().x, 2.0f, 0.1f);
    EXPECT_NEAR(held.body->getPosition().y, 6.0f, 0.1f);

    mTarget.setTranslation({4.0f, 6.0f, 0.0f});
    drag->update();
    frame(33);
    ASSERT_GT(held.body->getLinearVelocity().x, 1.0f);
    drag->removeConstraint();
    hkVector4 const v = held.body->getLinearVelocity();
    EXPECT_FLOAT_EQ(v.x, 0.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    // Let go, gravity has it again.
    frame(33);
    frame(33);
    EXPECT_LT(held.body->getLinearVelocity().y, -0.5f);
}
