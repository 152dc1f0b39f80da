// The plain physics component, used only through the component interface: the operations by body
// id, the averaged velocity, the filter layer, the query set and the actions it hands its bodies to.
#include "PhysicsTestSupport.h"

#include "animkit/hkaAnimationContainer.h"
#include "core/math/ZKUTransform.h"
#include "physics/havok/ZKHavokEntityAction.h"
#include "physics/havok/ZKHavokEntityActionFactory.h"
#include "physics/havok/ZKHavokUnaryActionWrapper.h"
#include "physics/havok/ZKPhysicsComponentFactory.h"
#include "physkit/hkxScene.h"
#include "property/keys/ZKPropKeys.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneAnimation.h"
#include "render/scene/ZKGSceneCameras.h"
#include "render/scene/ZKGSceneModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Builds a physics component over a scene of spheres and checks it through the component
// interface. A test first queues its bodies with addSceneBody, then calls makeComponent, which
// hands the scene physics over, initializes the component for a spawned entity and puts its bodies
// into the world. From there the tests change things through the component and read the effect in
// the world's body list or on the bodies themselves. That order is fixed: bodies must be queued
// before makeComponent, which can run once per test.
class ZKGPhysicsComponentTest : public PhysicsTest
{
protected:
    // A dynamic sphere of the scene at x, on layer "GameObject".
    void addSceneBody(float x)
    {
        hkpRigidBodyCinfo info;
        info.m_shape = new hkpSphereShape(0.5f);
        info.m_position = {x, 0.0f, 0.0f, 0.0f};
        info.m_motionType = hkpMotion::MOTION_DYNAMIC;
        info.m_mass = 1.0f;
        info.m_collisionFilterInfo = kCollisionLayerGameObject;
        auto* const body = new hkpRigidBody(info);
        // The body holds its own reference to the shape, so the one from new is dropped here and
        // the shape goes with the body.
        info.m_shape->removeReference();
        mScenePhysics->bodies.push_back(body);
    }
    // The entity's plain component over the scene, its bodies in the world.
    IZKPhysicsComponent& makeComponent()
    {
        auto* const models = new ZKGSceneModel(mContainer);
        // release() leaves mScenePhysics null, so neither addSceneBody nor a second makeComponent
        // may follow in the same test.
        ZKURefCountedPtr<ZKGScene> const scene(
            new ZKGScene(*mScenePhysics.release(), *new ZKGSceneAnimation(*models), *models,
                         *new ZKGSceneCameras(nullptr, mContainer, mFile), nullptr));
        mComponent = ZKPhysicsComponentFactory(mBus).createPhysicsComponent(kControllerNoController, scene, mManager);
        mComponent->initializePhysics(mBus, mManager, ZKEntityHandle(&spawn(7, "Crate"), &mManager),
                                      kControllerNoController, nullptr, nullptr, &mWorld);
        mComponent->addObjectToWorld(ZKUTransform());
        return *mComponent;
    }
    std::vector<hkpRigidBody*> const& worldBodies() const { return mWorld.getWorld()->getRigidBodies(); }

    hkaAnimationContainer mContainer;
    hkxScene mFile;
    std::unique_ptr<PhysicsTestScene> mScenePhysics = std::make_unique<PhysicsTestScene>();
    // Declared last and so destroyed first, while the container and file its scene was built from
    // still exist.
    ZKURefCountedPtr<IZKPhysicsComponent> mComponent;
};
} // namespace

TEST_F(ZKGPhysicsComponentTest, WithoutSceneBodiesTheComponentIsEmptyAndStill)
{
    IZKPhysicsComponent& component = makeComponent();
    EXPECT_FALSE(component.requiresPhysicsSync());
    // Starts nonzero so that the check proves the component writes a zero velocity, rather than
    // leaving the argument as it was.
    ZKUVector3 velocity(1.0f, 1.0f, 1.0f);
    component.getLinearVelocity(velocity);
    EXPECT_EQ(velocity, ZKUVector3());
    EXPECT_NE(component.getSceneAnimation(), nullptr);
    EXPECT_EQ(component.getControllerType(), kControllerNoController);
}

TEST_F(ZKGPhysicsComponentTest, OperationsByIdReachOnlyThatBodyAndVelocitiesAreAveraged)
{
    addSceneBody(0.0f);
    addSceneBody(5.0f);
    IZKPhysicsComponent& component = makeComponent();
    ASSERT_EQ(worldBodies().size(), 2u);
    hkpRigidBody* const first = worldBodies()[0];
    hkpRigidBody* const second = worldBodies()[1];
    // Speeds 2 and 0 along x average to (2 + 0) / 2 = 1.
    first->setLinearVelocity({2.0f, 0.0f, 0.0f, 0.0f});
    second->setLinearVelocity({0.0f, 0.0f, 0.0f, 0.0f});
    ZKUVector3 velocity;
    component.getLinearVelocity(velocity);
    EXPECT_EQ(velocity, ZKUVector3(1.0f, 0.0f, 0.0f));

    // Velocity is cleared too, as the average drops from 1 to 0 with no step in between.
    component.zeroOutAllForce();
    component.getLinearVelocity(velocity);
    EXPECT_EQ(velocity, ZKUVector3());

    component.setCollisionFilterInfo(kCollisionLayerRagdoll);
    // Checked on the second body to show that the call without an id reaches past the first. The
    // layer becomes the whole filter info, with no system group bits.
    EXPECT_EQ(second->getCollisionFilterInfo(), static_cast<hkUint32>(kCollisionLayerRagdoll));

    component.removeObjectFromWorld(first->getUid());
    ASSERT_EQ(worldBodies(), std::vector<hkpRigidBody*>{second});
    EXPECT_TRUE(component.containsRigidBodyID(first->getUid())) << "out of the world, still the entity's";
    // The id is read beforehand, so nothing touches the body once the component has let it go.
    unsigned int const secondId = second->getUid();
    component.removePhysicsBody(secondId);
    EXPECT_TRUE(worldBodies().empty());
    EXPECT_FALSE(component.containsRigidBodyID(secondId));
}

TEST_F(ZKGPhysicsComponentTest, TheQuerySetIsKeptAndARemovedActionLetsTheBodiesGo)
{
    addSceneBody(0.0f);
    IZKPhysicsComponent& component = makeComponent();
    EXPECT_EQ(component.getQuerySet(), nullptr);
    // Any distinct non-null address will do, since the test compares the pointer and reads nothing
    // through it.
    auto* const querySet = reinterpret_cast<ZKHavokQuerySet*>(&mFile);
    component.setQuerySet(querySet);
    EXPECT_EQ(component.getQuerySet(), querySet);

    ZKHavokEntityActionFactory factory(mWorld.getWorld());
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    description->setProperty(kAntiGravityAmountToken, 1.0f, kAllocBucketGeneral);
    std::unique_ptr<IZKPhysicsEntityAction> const action(
        factory.createEntityAction(IZKPhysicsEntityActionFactory::kAntiGravityAction, *description));
    component.addAction(*action);
    auto const& wrapper = static_cast<ZKHavokEntityAction const&>(*action).getWrapper();
    EXPECT_TRUE(wrapper.isInWorld());
    component.removeAction(*action);
    EXPECT_FALSE(wrapper.isInWorld());
    // Removing an action that is already out must do no harm; the test passes by getting through
    // the call.
    component.removeAction(*action);
}
