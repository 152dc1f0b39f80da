// The setting's shape pool: query phantoms that tell their entity what overlaps them or push it
// away while it slides, interactable copies that follow their entity, plain bodies placed once.
#include "PhysicsTestSupport.h"

#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKRuntimeRand.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUMsg.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "core/math/ZKUTransform.h"
#include "physics/havok/ZKHavokControllerFactory.h"
#include "physics/havok/ZKHavokEntityPhysicsData.h"
#include "physics/havok/ZKPhysicsShapePool.h"
#include "physkit/hkpCachingShapePhantom.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

namespace
{
class PoolTestSetting final : public IZKSetting
{
public:
    explicit PoolTestSetting(IZKEntityMgr& entities) : mEntities(entities) {}
    IZKEntityMgr* getEntityManager() const override { return &mEntities; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return nullptr; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return {}; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }

private:
    IZKEntityMgr& mEntities;
};

class PoolTestSettings final : public IZKSettingManager
{
public:
    explicit PoolTestSettings(IZKSetting& setting) : mSetting(setting) {}
    IZKSetting* getSetting() const override { return &mSetting; }
    bool hasSetting() const override { return true; }

private:
    IZKSetting& mSetting;
};

class ZKPhysicsShapePoolTest : public PhysicsTest
{
protected:
    // A template body of the shape, kept by the test as a scene keeps its bodies.
    hkpRigidBody* templateBody(float radius, hkUint32 layer = kCollisionLayerQuerySceneObject)
    {
        hkpRigidBodyCinfo info;
        info.m_shape = new hkpSphereShape(radius);
        info.m_motionType = hkpMotion::MOTION_FIXED;
        info.m_collisionFilterInfo = layer;
        auto* const body = new hkpRigidBody(info);
        info.m_shape->removeReference();
        mTemplates.push_back(body);
        return body;
    }
    ~ZKPhysicsShapePoolTest() override
    {
        mPool.cleanupShapePool();
        for (hkpRigidBody* body : mTemplates)
        {
            body->removeReference();
        }
    }

    PoolTestSetting mSetting{mManager};
    PoolTestSettings mSettings{mSetting};
    ZKPhysicsShapePool mPool{mWorld, mSettings, mBus, mClock};
    std::vector<hkpRigidBody*> mTemplates;
};

// Each frame, one message per overlapping owned body; an unowned body is ignored.
TEST_F(ZKPhysicsShapePoolTest, AQueryShapeTellsItsEntityWhatOverlapsItEachFrame)
{
    IZKEntity& dog = spawn(50, "Dog");
    spawn(51, "Ball");
    spawn(52, "Bone");
    ZKEntityHandle handle(50, &mManager);
    mPool.registerQueryShape(templateBody(2.0f), handle, true);
    addSphere({1.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, 51);
    addSphere({0.0f, 1.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, 52);
    addSphere({0.0f, 0.0f, 1.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    addSphere({9.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, 51);
    PhysicsMessageLog const incoming(mBus, ZKUMsg::IncomingObject, dog.getId());
    mPool.update();
    mPool.update();
    EXPECT_EQ(incoming.count, 4);
}

// While sliding, every overlapping body is pushed up and away (3 m r2, 3 m, 5 m r1); the slide ends
// in the first frame with an overlap at least 99 ms after the first push.
TEST_F(ZKPhysicsShapePoolTest, WhileSlidingOverlappingBodiesArePushedUntilTheSlideTimesOut)
{
    IZKEntity& dog = spawn(50, "Dog");
    spawn(51, "Ball");
    dog.setProperty(kPhysicsSlidingToken, true, kAllocBucketGeneral);
    ZKEntityHandle handle(50, &mManager);
    mPool.registerQueryShape(templateBody(2.0f), handle, true);
    hkpRigidBody* const ball = addSphere({1.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, 51);
    PhysicsMessageLog const incoming(mBus, ZKUMsg::IncomingObject, dog.getId());
    ZKRuntimeRand::srand(7);
    float const r1 = static_cast<float>(ZKRuntimeRand::rand()) / ZKRuntimeRand::kRandMax;
    float const r2 = static_cast<float>(ZKRuntimeRand::rand()) / ZKRuntimeRand::kRandMax;
    ZKRuntimeRand::srand(7);
    mPool.update();
    hkVector4 const v = ball->getLinearVelocity();
    EXPECT_NEAR(v.x, 3.0f * r2, 1e-5f);
    EXPECT_NEAR(v.y, 3.0f, 1e-5f);
    EXPECT_NEAR(v.z, 5.0f * r1, 1e-5f);
    EXPECT_EQ(incoming.count, 0);
    mClock.now += ZKPhysicsShapePool::kSlideBumpCap - 1;
    mPool.update();
    EXPECT_TRUE(dog.getBool(kPhysicsSlidingToken, false)) << "98 ms after the first push";
    mClock.now += 1;
    mPool.update();
    EXPECT_FALSE(dog.getBool(kPhysicsSlidingToken, true));
}

// The pool takes its own references: a plain body stays in the world after its entity dies, an
// interactable copy leaves at the next update, and the template bodies stay the caller's.
TEST_F(ZKPhysicsShapePoolTest, APlainBodyOutlivesItsEntityAnInteractableCopyDoesNot)
{
    IZKEntity& crate = spawn(60, "Crate");
    ZKEntityHandle handle(60, &mManager);
    hkpRigidBody* const plain = templateBody(0.5f, kCollisionLayerGameObject);
    hkpRigidBody* const handleShape = templateBody(0.5f, kCollisionLayerInteractableShapes);
    mPool.registerQueryShape(plain, handle, false);
    mPool.registerShape(handleShape, nullptr, handle);
    std::vector<hkpRigidBody*> const& bodies = mWorld.getWorld()->getRigidBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]->getProperty(kOwningEntityProperty).getInt(), 60);
    mManager.destroyEntity(&crate);
    mManager.update();
    mPool.update();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], plain);
    mPool.cleanupShapePool();
    EXPECT_TRUE(bodies.empty());
    EXPECT_EQ(plain->getReferenceCount(), 1);
    EXPECT_EQ(handleShape->getReferenceCount(), 1);
}

// A scene body marked with a query id senses: the ball falls through it, and its entity is told.
TEST_F(ZKPhysicsShapePoolTest, AMarkedSceneBodySensesTheBallFallingThroughAndStopsNothing)
{
    IZKEntity& basket = spawn(70, "Basket");
    spawn(71, "Ball");
    ZKEntityHandle handle(70, &mManager);
    PhysicsTestScene scene;
    hkpRigidBody* const sensor = templateBody(1.0f, kCollisionLayerAll);
    sensor->addProperty(kQueryShapeProperty, hkpPropertyValue(42));
    sensor->addReference();
    scene.bodies.push_back(sensor);
    ZKHavokControllerFactory::DataList data;
    ZKHavokControllerFactory::createPhysicsBodyWithNoSkeleton(data, 1.0f, kControllerNoController, handle, mWorld,
                                                              &mPool, nullptr, scene);
    EXPECT_TRUE(data.empty());
    for (ZKHavokEntityPhysicsData* const made : data)
    {
        made->addObjectToWorld(ZKUTransform::identity());
    }
    hkpRigidBody* const ball =
        addSphere({0.0f, 3.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, kCollisionLayerGameObject, 71);
    PhysicsMessageLog const incoming(mBus, ZKUMsg::IncomingObject, basket.getId());
    for (int i = 0; i < 30; ++i)
    {
        frame(33);
        mPool.update();
    }
    EXPECT_LT(ball->getPosition().y, -1.5f);
    EXPECT_GT(incoming.count, 0);
    for (ZKHavokEntityPhysicsData* const made : data)
    {
        delete made;
    }
}

} // namespace
