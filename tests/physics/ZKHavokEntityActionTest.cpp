// Entity actions over the kit world: anti-gravity holds its bodies up, and keeps doing so for the
// others when one of them is taken out.
#include "PhysicsTestSupport.h"

#include "physics/havok/ZKHavokEntityAction.h"
#include "physics/havok/ZKHavokEntityActionFactory.h"
#include "physics/havok/ZKHavokUnaryActionWrapper.h"
#include "property/keys/ZKPropKeys.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ZKHavokEntityActionTest : public PhysicsTest
{
protected:
    // The amount reaches the action through a property map that is held here only while the
    // factory runs. The cast down from the factory's return type gives the tests access to
    // getWrapper, and the caller owns the action.
    std::unique_ptr<ZKHavokEntityAction> make(int type, float amount)
    {
        ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
        description->setProperty(kAntiGravityAmountToken, amount, kAllocBucketGeneral);
        return std::unique_ptr<ZKHavokEntityAction>(
            static_cast<ZKHavokEntityAction*>(mFactory.createEntityAction(type, *description)));
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            frame(33);
        }
    }

    ZKHavokEntityActionFactory mFactory{mWorld.getWorld()};
};

TEST_F(ZKHavokEntityActionTest, AntiGravitySurvivesTheRemovalOfAnotherBody)
{
    std::unique_ptr<ZKHavokEntityAction> const action = make(IZKPhysicsEntityActionFactory::kAntiGravityAction, 1.0f);
    hkpRigidBody* const first = addSphere({0.0f, 5.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    hkpRigidBody* const second = addSphere({5.0f, 5.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    action->addEntity(first);
    action->addEntity(second);
    frames(10);
    action->removeEntity(first);
    // One body is still held, so the wrapper has to stay in the world; if it left with the first
    // body, the second would start to fall.
    EXPECT_TRUE(action->getWrapper().isInWorld());
    frames(20);
    EXPECT_NEAR(second->getPosition().y, 5.0f, 1e-3f) << "weightless";
    // Twenty steps of 1/30 s are about 0.67 s of free fall, some 2.2 units, so the body ends near
    // 2.8, well below the limit.
    EXPECT_LT(first->getPosition().y, 4.0f) << "falls once let go";
    action->removeEntity(second);
    // With the last body gone the wrapper leaves the world too.
    EXPECT_FALSE(action->getWrapper().isInWorld());
}

TEST_F(ZKHavokEntityActionTest, AnyOtherTypeMakesAnActionThatDoesNothing)
{
    std::unique_ptr<ZKHavokEntityAction> const action = make(3, 1.0f);
    ASSERT_NE(action, nullptr);
    hkpRigidBody* const body = addSphere({0.0f, 5.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    action->addEntity(body);
    frames(10);
    // Ten steps are a third of a second, a fall of about 0.5, which ends near 4.5. An action that
    // held the body would leave it at 5.
    EXPECT_LT(body->getPosition().y, 4.9f);
}

} // namespace
