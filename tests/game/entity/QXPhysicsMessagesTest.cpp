// Impulses from the physics messages, and the tool-plane pusher over the physics world: which
// objects it finds, how each is pushed, and the ones it leaves alone.
#include "core/math/ZKUTransform.h"
#include "core/string/ZKString.h"
#include "entity/EntityFakes.h"
#include "entity/SettingFakes.h"
#include "entity/ZKEntityTracker.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXMessageTypeRegistry.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IZKCameraDescriptionBase.h"
#include "game/camera/IZKRCameraMgr.h"
#include "game/entity/QXEntityTrackerAccepter.h"
#include "game/entity/QXPhysicsMessageHandler.h"
#include "game/entity/QXToolPlaneObjectPusher.h"
#include "physics/PhysicsTestSupport.h"
#include "property/keys/ZKUPropKeys.h"
#include "support/MemoryManagerUse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// A camera description at the origin looking along +z, with the tool plane at the distance given.
class PusherTestCameraDescription final : public IZKCameraDescriptionBase
{
public:
    explicit PusherTestCameraDescription(float toolPlane) : mToolPlane(toolPlane) {}
    int getCameraType() const override { return 0; }
    int getCameraSubType() const override { return 0; }
    float getNearClip() const override { return 0.1f; }
    float getFarClip() const override { return 100.0f; }
    float getAspectRatio() const override { return 4.0f / 3.0f; }
    ZKUVector3 getPosition() const override { return {}; }
    ZKUVector3 getUp() const override { return {0.0f, 1.0f, 0.0f}; }
    // Right is the cross product of the view direction and up: (0,0,1) x (0,1,0) = (-1,0,0). Keep
    // the three axes consistent if one of them is changed.
    ZKUVector3 getRight() const override { return {-1.0f, 0.0f, 0.0f}; }
    ZKUVector3 getDir() const override { return {0.0f, 0.0f, 1.0f}; }
    float getFOVY() const override { return 1.0f; }
    ZKString const& getId() const override { return mId; }
    int getNumHideTypes() const override { return 0; }
    int getHideType(int) const override { return 0; }
    bool getShadowFocusBox(ZKRAABox&) const override { return false; }
    float getToolPlaneDistance() const override { return mToolPlane; }

private:
    float mToolPlane;
    ZKString mId;
};

// Hands out whatever camera the test has put in current, null included. It does not own the
// camera, so the test must keep it alive while the pusher is updated.
class PusherTestCameras final : public IZKRCameraMgr
{
public:
    ZKRCamera* getCurrentCamera() const override { return current; }
    ZKRCamera* current = nullptr;
};

// A setting whose entities are the physics test's.
class PusherTestSetting final : public FakeSetting
{
public:
    explicit PusherTestSetting(IZKEntityMgr& entities) : mEntities(entities) {}
    IZKEntityMgr* getEntityManager() const override { return &mEntities; }

private:
    IZKEntityMgr& mEntities;
};

class QXPhysicsMessagesTest : public PhysicsTest
{
protected:
    QXPhysicsMessagesTest()
    {
        QXMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // The tracker was built on this setting manager as a member, before the constructor body
        // runs. The setting is filled in here, before any test uses the tracker.
        mSettings.setting = &mSetting;
    }

    // An entity whose sphere lies on the game-object layer at z, moving with the velocity.
    IZKEntity& object(unsigned int guid, float z, ZKUVector3 velocity = {})
    {
        IZKEntity& entity = spawn(guid);
        // The sphere carries the entity's GUID, which links a body found in the physics world to
        // its entity. The fixed motion type keeps it at z while the world is stepped, so the
        // velocity below exists only in the fake component.
        addSphere({0.0f, 0.0f, z, 0.0f}, hkpMotion::MOTION_FIXED, kCollisionLayerGameObject, guid);
        physicsOf(entity).linearVelocity = velocity;
        return entity;
    }

    std::unique_ptr<QXToolPlaneObjectPusher> pusher()
    {
        QXEntityTrackerAccepter::Trackers const trackers{&mTracker};
        // The false makes the accepter refuse entities that the tracker is tracking, so the pusher
        // leaves a carried object alone.
        return std::make_unique<QXToolPlaneObjectPusher>(
            ZKURefCountedPtr<IZKEntityOperator>(new QXEntityTrackerAccepter(trackers, false)),
            std::make_unique<ZKHavokEntityInSphereCollector>(*mWorld.getWorld(), mManager), mCameras, mTime);
    }

    void send(unsigned int type, ZKURefCountedPtr<IZKPropertyMap> const& payload)
    {
        mBus.dispatchMessage(ZKPropertyMapMessage(type, payload));
    }

    PusherTestSetting mSetting{mManager};
    FakeSettingManager mSettings;
    // Takes a reference to mSettings, so it has to stay declared after it.
    ZKEntityTracker mTracker{mSettings};
    PusherTestCameras mCameras;
};

// Compares by component with a small tolerance, since rotated axes do not come out as exact zeros
// and ones.
void expectVector(ZKUVector3 const& actual, ZKUVector3 const& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(QXPhysicsMessagesTest, ImpulsesFollowTheNormalOrTheLaunchForwardAndIncompleteMessagesMoveNothing)
{
    // Never called directly: it works through the bus it is given, so it only has to stay alive
    // while the messages are sent.
    QXPhysicsMessageHandler const handler(mBus);
    IZKEntity& ball = spawn(5, "Ball");
    FakePhysicsComponent& physics = physicsOf(ball);
    // Holds a reference count on the component beyond the life of the ball. The last check reads
    // physics.impulses after the entity has been destroyed, and would read freed memory without
    // it.
    ZKURefCountedPtr<IZKPhysicsComponent> const component(&physics);

    // Builds an ApplyImpulse payload in which each flag set to false leaves out one key. This
    // message names the entity, while LaunchObject below carries the physics component itself.
    auto impulse = [&](bool withEntity, bool withScale, bool withNormal)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (withEntity)
        {
            // A handle rather than a plain pointer, so that a message delivered late can find out
            // that the entity has gone.
            map->setProperty(kCollidedEntityToken, ZKEntityHandle(&ball, &mManager), kAllocBucketGeneral);
        }
        if (withScale)
        {
            // Differs from the 2.0 used for launches, so a mix-up between the two messages would
            // show in the impulse lengths.
            map->setProperty(kImpulseScaleToken, 3.0f, kAllocBucketGeneral);
        }
        if (withNormal)
        {
            map->setProperty(kNormalToken, ZKUVector3(0.0f, 1.0f, 0.0f), kAllocBucketGeneral);
        }
        return map;
    };
    auto launch = [&](bool withComponent, bool withScale, ZKUTransform const* transform)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        if (withComponent)
        {
            map->setProperty(kPhysicsComponentToken, component, kAllocBucketGeneral);
        }
        if (withScale)
        {
            map->setProperty(kImpulseScaleToken, 2.0f, kAllocBucketGeneral);
        }
        if (transform != nullptr)
        {
            map->setProperty(kLaunchTransformToken, *transform, kAllocBucketGeneral);
        }
        return map;
    };
    ZKUTransform const identity = ZKUTransform::identity();
    ZKUTransform turned;
    turned.set(std::numbers::pi_v<float> / 2.0f, ZKUVector3(0.0f, 1.0f, 0.0f));

    send(QXMessageTypes::ApplyImpulse, impulse(true, true, true));
    send(QXMessageTypes::LaunchObject, launch(true, true, &identity));
    send(QXMessageTypes::LaunchObject, launch(true, true, &turned));
    ASSERT_EQ(physics.impulses.size(), 3u);
    // The normal (0,1,0) times the scale 3.
    expectVector(physics.impulses[0], {0.0f, 3.0f, 0.0f});
    // The identity's forward axis is +z, and the launch scale is 2.
    expectVector(physics.impulses[1], {0.0f, 0.0f, 2.0f});
    ZKUVector3 forward;
    turned.getAxisForward(forward);
    // The expected direction is read from the transform itself, so the test does not depend on the
    // sense of the rotation.
    expectVector(physics.impulses[2], forward * 2.0f);
    // Confirms that the quarter turn really moved forward from z onto the x axis. Otherwise the
    // check above could pass with a handler that ignores the rotation.
    EXPECT_GT(std::fabs(forward.x), 0.9f);

    // Each message without one of its keys, and a hit on an entity that is gone: nothing.
    send(QXMessageTypes::ApplyImpulse, impulse(false, true, true));
    send(QXMessageTypes::ApplyImpulse, impulse(true, false, true));
    send(QXMessageTypes::ApplyImpulse, impulse(true, true, false));
    send(QXMessageTypes::LaunchObject, launch(false, true, &identity));
    send(QXMessageTypes::LaunchObject, launch(true, false, &identity));
    send(QXMessageTypes::LaunchObject, launch(true, true, nullptr));
    // Built while the ball still exists, so its handle was valid when made and goes stale only
    // through the destruction below.
    ZKURefCountedPtr<IZKPropertyMap> const late = impulse(true, true, true);
    mManager.destroyEntity(&ball);
    mManager.update();
    send(QXMessageTypes::ApplyImpulse, late);
    // Seven incomplete or late messages have followed the three good ones, and the count has not
    // moved.
    EXPECT_EQ(physics.impulses.size(), 3u);
}

TEST_F(QXPhysicsMessagesTest, ObjectsBeforeTheToolPlaneArePushedAlongTheViewEachFromTheFramesOwnPush)
{
    // The spheres at z 1, 2, 2.5 and 3 lie before this plane, and the one at 5 lies behind it.
    PusherTestCameraDescription const described(4.5f);
    ZKCameraBase camera(described);
    mCameras.current = &camera;
    // The camera looks along +z, so a z velocity of -3 is motion towards it. The y velocity of 1
    // is there to show that it does not enter the impulse.
    IZKEntity& approaching = object(10, 2.0f, {0.0f, 1.0f, -3.0f});
    IZKEntity& resting = object(11, 3.0f);
    IZKEntity& carried = object(12, 2.5f);
    IZKEntity& beyond = object(13, 5.0f);
    mTracker.setEntity(&carried);
    // No physics component: found, skipped.
    spawn(14).setProperty(kPhysicsComponentToken, ZKURefCountedPtr<IZKPhysicsComponent>(), kAllocBucketGeneral);
    // Its sphere lies in front of the plane like the others, so the search does reach an entity
    // whose component is null.
    addSphere({0.0f, 0.0f, 1.0f, 0.0f}, hkpMotion::MOTION_FIXED, kCollisionLayerGameObject, 14);
    std::unique_ptr<QXToolPlaneObjectPusher> const pushing = pusher();

    frame(100);
    pushing->update();
    // The approaching one loses its motion towards the camera and any vertical part.
    ASSERT_EQ(physicsOf(approaching).impulses.size(), 1u);
    // 3 to cancel the approach plus the 0.1 that a resting object gets makes 3.1. The y part stays
    // 0 although the object is rising.
    expectVector(physicsOf(approaching).impulses[0], {0.0f, 0.0f, 3.1f});
    ASSERT_EQ(physicsOf(resting).impulses.size(), 1u);
    // Exactly the frame's own push. If the correction for the approaching object were added to a
    // shared vector, this one could receive 3.1 as well.
    expectVector(physicsOf(resting).impulses[0], {0.0f, 0.0f, 0.1f});
    EXPECT_TRUE(physicsOf(carried).impulses.empty());
    EXPECT_TRUE(physicsOf(beyond).impulses.empty());

    // Steady state: a frame takes nothing from the game's heaps (the physics kit's query shape is
    // the kit's own).
    auto const before = memoryManagerUse();
    // The measurement was taken after a first update, so storage that grows only on first use is
    // not counted against this one.
    pushing->update();
    EXPECT_EQ(memoryManagerUse(), before);
    // The push is given on each update, with no memory of who was pushed before.
    EXPECT_EQ(physicsOf(resting).impulses.size(), 2u);

    // Once let go, the carried one is pushed too.
    mTracker.releaseEntity();
    // The tracker is updated between the release and the next push, because the accepter asks it
    // what it is tracking at that moment.
    for (int i = 0; i < 3; ++i)
    {
        mTracker.update();
    }
    pushing->update();
    EXPECT_EQ(physicsOf(carried).impulses.size(), 1u);
}

TEST_F(QXPhysicsMessagesTest, NothingIsPushedWithoutADescribedCameraOrWithAToolPlaneInsideTheMargin)
{
    // At 0.2 the sphere is nearer than the tool plane at 0.4, so comparing distances alone would
    // push it. Only the margin keeps it still in the third case.
    IZKEntity& resting = object(20, 0.2f);
    std::unique_ptr<QXToolPlaneObjectPusher> const pushing = pusher();
    frame(100);
    ZKRPerspectiveCamera plain;
    PusherTestCameraDescription const close(0.4f);
    ZKCameraBase near(close);
    // Three cases: no camera at all, a camera without a description, and a described one whose
    // tool plane is too close. The casts give the braced list a single element type, which the
    // loop needs.
    for (ZKRCamera* const camera : {static_cast<ZKRCamera*>(nullptr), static_cast<ZKRCamera*>(&plain),
                                    static_cast<ZKRCamera*>(&near)})
    {
        mCameras.current = camera;
        pushing->update();
    }
    EXPECT_TRUE(physicsOf(resting).impulses.empty());
}
} // namespace
