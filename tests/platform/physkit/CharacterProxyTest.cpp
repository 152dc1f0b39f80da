/*
 * Moves a capsule character proxy through small scenes of boxes and checks its support, its
 * climbing, its pushing and its use of memory. The fixture builds the world, phantom and proxy;
 * its helpers add boxes, walk the proxy and ask what it stands on. Walking sets the velocity,
 * integrates the proxy and then steps the world, so pushed bodies move between proxy steps. The
 * memory test stands apart from the fixture because it must start the base system with its own
 * counting pool before it creates a world.
 */
#include "physkit/hkBaseSystem.h"
#include "physkit/hkPoolMemory.h"
#include "physkit/hkThreadMemory.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpCharacterProxy.h"
#include "physkit/hkpCharacterProxyListener.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSimpleShapePhantom.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpSurfaceInfo.h"
#include "physkit/hkpWorld.h"
#include "platform/physkit/PhysicsTestSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr hkReal kRadius = 0.4f;

// A world with fixed boxes and a capsule proxy whose lowest point is its position.
class CharacterProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_world = new hkpWorld(hkpWorldCinfo());
        // The lower sphere's centre is one radius above the origin, so the capsule runs from y = 0
        // to 1.4 + 0.4 = 1.8.
        auto* capsule = new hkpCapsuleShape({0.0f, kRadius, 0.0f, 0.0f}, {0.0f, 1.4f, 0.0f, 0.0f}, kRadius);
        auto* phantom = new hkpSimpleShapePhantom(capsule, hkTransform::getIdentity(), 2);
        capsule->removeReference();
        m_world->addPhantom(phantom);
        hkpCharacterProxyCinfo info;
        info.m_shapePhantom = phantom;
        // 0.87266463 radians is 50 degrees, so the 60 degree slope below is too steep to stand on.
        info.m_maxSlope = 0.87266463f;
        info.m_characterStrength = 5000.0f;
        m_proxy = new hkpCharacterProxy(info);
        // Drops the fixture's own reference; from here the phantom is reached through the proxy.
        phantom->removeReference();
    }

    // The phantom is fetched from the proxy, so it has to leave the world before the proxy is
    // released. The world goes last.
    void TearDown() override
    {
        m_world->removePhantom(m_proxy->getShapePhantom());
        m_proxy->removeReference();
        m_world->removeReference();
    }

    // A fixed box with no shell, turned by angle about z.
    hkpRigidBody* addBox(hkVector4 halfExtents, hkVector4 centre, hkReal angle = 0.0f,
                         hkpMotion::MotionType motion = hkpMotion::MOTION_FIXED)
    {
        hkpRigidBodyCinfo info;
        info.m_shape = new hkpBoxShape(halfExtents, 0.0f);
        info.m_position = centre;
        // A quaternion about z takes half the angle: 60 degrees gives z = sin 30 = 0.5 and w = cos
        // 30 = 0.866.
        info.m_rotation.m_vec = {0.0f, 0.0f, std::sin(0.5f * angle), std::cos(0.5f * angle)};
        info.m_motionType = motion;
        info.m_mass = 10.0f;
        info.m_inertiaTensor.m_col0.x = info.m_inertiaTensor.m_col1.y = info.m_inertiaTensor.m_col2.z = 10.0f;
        auto* body = new hkpRigidBody(info);
        info.m_shape->removeReference();
        m_world->addEntity(body);
        // The world keeps the body alive, so callers get a borrowed pointer and must not release
        // it.
        body->removeReference();
        return body;
    }

    void walk(hkVector4 velocity, int steps)
    {
        for (int i = 0; i < steps; ++i)
        {
            // Set again before every step because integrate changes the velocity, as the wall test
            // shows by reading it afterwards.
            m_proxy->setLinearVelocity(velocity);
            m_proxy->integrate(hkStepInfo(0.0f, kStep), m_world->getGravity());
            m_world->stepDeltaTime(kStep);
        }
    }

    hkpSurfaceInfo::SupportedState support() const
    {
        hkpSurfaceInfo info;
        // Looks straight down; the answer depends on the proxy's present position, so set that
        // first.
        m_proxy->checkSupport({0.0f, -1.0f, 0.0f, 0.0f}, info);
        return info.m_supportedState;
    }

    hkpWorld* m_world = nullptr;
    hkpCharacterProxy* m_proxy = nullptr;
};
} // namespace

TEST_F(CharacterProxyTest, SupportIsFoundOnGroundLostOnASteepSlopeAndAbsentInTheAir)
{
    // The top face is at -0.5 + 0.5 = 0, which leaves the proxy 0.02 above the ground.
    addBox({5.0f, 0.5f, 5.0f, 0.0f}, {0.0f, -0.5f, 0.0f, 0.0f});
    hkReal const angle = 1.04719755f; // 60 degrees
    addBox({5.0f, 0.5f, 5.0f, 0.0f}, {20.0f, 0.0f, 0.0f, 0.0f}, angle);
    m_proxy->setPosition({0.0f, 0.02f, 0.0f, 0.0f});
    EXPECT_EQ(support(), hkpSurfaceInfo::SUPPORTED);

    // The bottom sphere just clear of the slope's top face, whose normal is (-sin, cos, 0).
    hkVector4 const normal{-std::sin(angle), std::cos(angle), 0.0f, 0.0f};
    // Goes 0.5 + 0.4 + 0.02 = 0.92 from the box's centre along the normal, to about (19.20, 0.46).
    // The proxy's position is its lowest point, so one radius is taken off and y becomes 0.06.
    hkVector4 const centre{20.0f + normal.x * (0.5f + kRadius + 0.02f), normal.y * (0.5f + kRadius + 0.02f), 0.0f, 0.0f};
    m_proxy->setPosition({centre.x, centre.y - kRadius, 0.0f, 0.0f});
    EXPECT_EQ(support(), hkpSurfaceInfo::SLIDING);

    m_proxy->setPosition({0.0f, 3.0f, 0.0f, 0.0f});
    EXPECT_EQ(support(), hkpSurfaceInfo::UNSUPPORTED);
}

TEST_F(CharacterProxyTest, ItClimbsASmallStepAndStopsAtAWall)
{
    addBox({10.0f, 0.5f, 5.0f, 0.0f}, {0.0f, -0.5f, 0.0f, 0.0f});
    // The step covers x from 1 to 3 with its top at 0.1. The wall added next has its near face at
    // 5 - 0.5 = 4.5.
    addBox({1.0f, 0.05f, 5.0f, 0.0f}, {2.0f, 0.05f, 0.0f, 0.0f});
    addBox({0.5f, 3.0f, 5.0f, 0.0f}, {5.0f, 3.0f, 0.0f, 0.0f});
    m_proxy->setPosition({0.0f, 0.03f, 0.0f, 0.0f});
    walk({2.0f, -1.0f, 0.0f, 0.0f}, 30);
    // These bounds put the proxy on the step, where a height near 0.15 is the step's 0.1 plus a
    // small gap.
    EXPECT_GT(m_proxy->getPosition().x, 1.5f);
    EXPECT_LT(m_proxy->getPosition().x, 2.9f);
    EXPECT_NEAR(m_proxy->getPosition().y, 0.15f, 0.05f);
    walk({2.0f, -1.0f, 0.0f, 0.0f}, 60);
    // Stopped by the wall at 4.5 - 0.4 - 0.05 = 4.05, and back down on the floor beyond the step.
    EXPECT_NEAR(m_proxy->getPosition().x, 4.5f - kRadius - 0.05f, 0.05f);
    EXPECT_NEAR(m_proxy->getPosition().y, 0.05f, 0.05f);
    EXPECT_LT(m_proxy->getLinearVelocity().x, 0.1f);
}

namespace
{
// Records what the proxy reports and leaves the interaction result as it was given.
struct Interactions : hkpCharacterProxyListener
{
    void contactPointAddedCallback(hkpCharacterProxy const*, hkpRootCdPoint const&) override { ++added; }
    void objectInteractionCallback(hkpCharacterProxy*, hkpCharacterObjectInteractionEvent const& event,
                                   hkpCharacterObjectInteractionResult&) override
    {
        largest = std::max(largest, event.m_objectImpulse);
    }
    int added = 0;
    hkReal largest = 0.0f;
};
} // namespace

TEST_F(CharacterProxyTest, ItPushesABodyWithNoMoreThanItsStrength)
{
    addBox({10.0f, 0.5f, 5.0f, 0.0f}, {0.0f, -0.5f, 0.0f, 0.0f});
    // The crate's near face is at 1.5 - 0.4 = 1.1 and its underside is 0.01 above the floor.
    hkpRigidBody* crate = addBox({0.4f, 0.4f, 0.4f, 0.0f}, {1.5f, 0.41f, 0.0f, 0.0f}, 0.0f, hkpMotion::MOTION_DYNAMIC);
    Interactions listener;
    m_proxy->addCharacterProxyListener(&listener);
    hkpCharacterProxyCinfo info;
    // Reads the current settings first, so that writing them back changes the strength alone.
    m_proxy->getCinfo(info);
    info.m_characterStrength = 30.0f;
    m_proxy->updateFromCinfo(info);
    m_proxy->setPosition({0.0f, 0.03f, 0.0f, 0.0f});
    walk({3.0f, -1.0f, 0.0f, 0.0f}, 30);
    EXPECT_GT(listener.added, 0);
    EXPECT_GT(listener.largest, 0.0f);
    // Strength is a force, so one step may pass on at most strength times step time; the small
    // term allows for rounding.
    EXPECT_LE(listener.largest, 30.0f * kStep + 1e-5f);
    EXPECT_GT(crate->getPosition().x, 1.6f);
    // The listener lives on this function's stack while the proxy lasts until TearDown, so it has
    // to be taken off here.
    m_proxy->removeCharacterProxyListener(&listener);
}

namespace
{
// Counts the chunks the simulation takes from the kit's memory.
class ChunkCountingPool : public hkPoolMemory
{
public:
    // Frees are not counted, so a chunk taken and given back within one step still shows.
    void* allocateChunk(int nbytes, int memoryClass) override
    {
        ++chunks;
        return hkPoolMemory::allocateChunk(nbytes, memoryClass);
    }
    unsigned long chunks = 0;
};
} // namespace

// The proxy's capsule meets the floor and a rock through compound pairs, whose algorithms come with
// memory of their own: once warm, its steps keep them and take nothing.
TEST(CharacterProxyMemoryTest, WarmStepsTakeNoMemoryForTheProxysQueries)
{
    auto* pool = new ChunkCountingPool;
    auto* threadMemory = new (hkSystemMalloc(sizeof(hkThreadMemory), 16)) hkThreadMemory(pool);
    ASSERT_EQ(hkBaseSystem::init(pool, threadMemory, nullptr, nullptr), HK_SUCCESS);
    {
        auto* world = new hkpWorld(hkpWorldCinfo());
        for (hkVector4 const& centre : {hkVector4{0.0f, -0.5f, 0.0f, 0.0f}, hkVector4{1.2f, 0.5f, 0.0f, 0.0f}})
        {
            hkpRigidBodyCinfo info;
            // The sign of y picks the shape: the floor's centre is below zero, the rock's above.
            info.m_shape = new hkpBoxShape(centre.y < 0.0f ? hkVector4{10.0f, 0.5f, 10.0f, 0.0f}
                                                           : hkVector4{0.5f, 0.5f, 0.5f, 0.0f}, 0.0f);
            info.m_position = centre;
            info.m_motionType = hkpMotion::MOTION_FIXED;
            auto* body = new hkpRigidBody(info);
            info.m_shape->removeReference();
            world->addEntity(body);
            body->removeReference();
        }
        auto* capsule = new hkpCapsuleShape({0.0f, kRadius, 0.0f, 0.0f}, {0.0f, 1.4f, 0.0f, 0.0f}, kRadius);
        auto* phantom = new hkpSimpleShapePhantom(capsule, hkTransform::getIdentity(), 2);
        capsule->removeReference();
        world->addPhantom(phantom);
        hkpCharacterProxyCinfo info;
        info.m_shapePhantom = phantom;
        auto* proxy = new hkpCharacterProxy(info);
        phantom->removeReference();
        // The capsule's side reaches 0.25 + 0.4 = 0.65, just short of the rock's face at 1.2 - 0.5
        // = 0.7.
        proxy->setPosition({0.25f, 0.02f, 0.0f, 0.0f});
        // The world itself isn't stepped, so the count covers the proxy's integration alone.
        auto step = [&] {
            proxy->setLinearVelocity({1.0f, -1.0f, 0.0f, 0.0f});
            proxy->integrate(hkStepInfo(0.0f, kStep), world->getGravity());
        };
        for (int i = 0; i < 5; ++i)
            step();
        unsigned long const warm = pool->chunks;
        for (int i = 0; i < 20; ++i)
            step();
        EXPECT_EQ(pool->chunks, warm);
        // Guards the count above: a proxy that touched nothing could take no memory either.
        EXPECT_FALSE(proxy->getManifold().empty()) << "the proxy stands on the floor against the rock";
        world->removePhantom(phantom);
        proxy->removeReference();
        world->removeReference();
    }
    // World, proxy and phantom are gone by now, so nothing from the pool is still in use when quit
    // runs.
    threadMemory->removeReference();
    pool->removeReference();
    EXPECT_EQ(hkBaseSystem::quit(), HK_SUCCESS);
}
