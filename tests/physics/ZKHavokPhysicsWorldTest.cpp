// The physics world's step rule, its broad-phase border and the kit's memory on the engine's
// buckets.
#include "physics/PhysicsTestSupport.h"
#include "physics/havok/ZKHavokManager.h"
#include "physics/havok/ZKHavokPoolMemoryManager.h"
#include "physics/havok/ZKSyncRigidBodyToEntity.h"
#include "physkit/hkBaseSystem.h"
#include "physkit/hkError.h"
#include "physkit/hkThreadMemory.h"
#include "render/scene/ZKFastSkinnerMemoryPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

TEST_F(PhysicsTest, AFrameWithGameTimeStepsOnceByTheFixedStepAndAPausedFrameNotAtAll)
{
    PhysicsMessageLog const preSteps(mBus, ZKUMsg::PrePhysicsSimStep);
    hkpWorld const& world = *mWorld.getWorld();
    struct Frame
    {
        unsigned int ms;
        // This is the running total after the frame, not the steps of that frame, because neither
        // the message count nor the world's time is reset in between.
        int steps;
    };
    // 1/60 s, 0.1 s, a paused frame, and a frame longer than the timekeeper's cap.
    Frame const frames[] = {{16, 1}, {100, 2}, {0, 2}, {250, 3}};
    for (Frame const& f : frames)
    {
        frame(f.ms);
        EXPECT_EQ(preSteps.count, f.steps) << f.ms << " ms";
        // The world's time follows the steps and not the frame lengths: after all four frames it
        // is 3/30 = 0.1 s, though the frames add up to 366 ms.
        EXPECT_NEAR(world.getCurrentTime(), f.steps * ZKHavokPhysicsWorld::kFixedStep, 1e-5f)
            << f.ms << " ms";
    }
    EXPECT_FLOAT_EQ(mWorld.getPhysicsTimeStep(), 0.033333335f);
    // The last frame was asked for 250 ms, and its total is still a single step of 1/30 s.
    EXPECT_FLOAT_EQ(mWorld.getTotalPhysicsStepAmount(), 0.033333335f);
    ZKUVector3 const gravity = mWorld.getGlobalGravity();
    EXPECT_FLOAT_EQ(gravity.x, 0.0f);
    EXPECT_FLOAT_EQ(gravity.y, -9.8f);
    EXPECT_FLOAT_EQ(gravity.z, 0.0f);
}

TEST_F(PhysicsTest, ABodyOfAnEntityLeavingTheBroadPhaseAsksForItsEntitysRemovalAndAnOwnerlessOneDoesNot)
{
    PhysicsMessageLog const removals(mBus, ZKAMsg::RemoveSpawnedEntity);
    hkpRigidBody* const owned = addSphere({499.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 1, 77);
    hkpRigidBody* const ownerless = addSphere({0.0f, 0.0f, 499.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 1);
    // At 200 units a second one step of 1/30 s moves a body by about 6.7, from 499 to nearly 506,
    // so a single frame takes both bodies past 500.
    owned->setLinearVelocity({200.0f, 0.0f, 0.0f, 0.0f});
    ownerless->setLinearVelocity({0.0f, 0.0f, 200.0f, 0.0f});
    frame(33);
    ASSERT_GT(owned->getPosition().x, 500.0f);
    ASSERT_GT(ownerless->getPosition().z, 500.0f);
    // Both bodies have left by now, so a single message means that the ownerless one sent none.
    ASSERT_EQ(removals.guids.size(), 1u);
    EXPECT_EQ(removals.guids[0], 77u);
}

TEST_F(PhysicsTest, KitMemoryComesFromTheBucketOfItsClassAndAnUnlistedClassFromBucketZero)
{
    auto* const pool = new ZKHavokPoolMemoryManager();
    EXPECT_EQ(pool->bucketOf(47), static_cast<eAllocBucket>(15));
    EXPECT_EQ(pool->bucketOf(1), static_cast<eAllocBucket>(20));
    EXPECT_EQ(pool->bucketOf(2), static_cast<eAllocBucket>(6));
    EXPECT_EQ(pool->bucketOf(12345), static_cast<eAllocBucket>(0));
    // The unlisted class is asked for twice, so that a first lookup may not change the answer of
    // the next.
    EXPECT_EQ(pool->bucketOf(12345), static_cast<eAllocBucket>(0));
    void* const chunk = pool->allocateChunk(100, 12345);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(chunk) % 32, 0u);
    // The chunk goes back with the same size and class it was asked for with.
    pool->deallocateChunk(chunk, 100, 12345);
    // The manager is reference counted, so it is let go through its count and not with delete.
    pool->removeReference();
}

TEST_F(PhysicsTest, TheKitManagerStartsTheKitOnTheEngineWithItsReportsGoingToTheErrorHandler)
{
    // Clears away an instance that may be there already, so that the one found below must come
    // from the manager.
    ZKFastSkinner::MemoryPool::DestroyInstance();
    {
        ZKHavokManager const manager(mReports);
        EXPECT_TRUE(hkBaseSystem::isInitialized());
        EXPECT_EQ(hkBaseSystem::getThreadMemory()->getStackSize(), ZKHavokManager::kStackSize);
        EXPECT_NE(ZKFastSkinner::MemoryPool::GetInstance(), nullptr);
        // A kit report reaches the engine's error handler, once, and the kit carries on; the
        // report switched off at start-up does not.
        hkError::report(0x1234, "a body was refused");
        hkError::report(ZKHavokManager::kSilencedReport, "silenced");
        // Two reports were made and one arrived, which shows that the silenced one was held back.
        ASSERT_EQ(mReports.reports.size(), 1u);
        EXPECT_NE(mReports.reports[0].find("a body was refused"), std::string::npos);
    }
    EXPECT_FALSE(hkBaseSystem::isInitialized());
    EXPECT_EQ(ZKFastSkinner::MemoryPool::GetInstance(), nullptr);
    // The handler is no longer connected once the manager is gone, so the count below stays at 1.
    hkError::report(0x1234, "after the kit stopped");
    EXPECT_EQ(mReports.reports.size(), 1u);
    // The switch is set through a static call and belongs to no object of this test, so it is put
    // back on for tests that run later in the same process.
    hkError::setEnabled(ZKHavokManager::kSilencedReport, true);
}

TEST_F(PhysicsTest, ABodyLeadingItsEntityPlacesItWhereTheBodyFellTo)
{
    IZKEntity& led = spawn(95, "Led");
    hkpRigidBody* const body = addSphere({1.0f, 5.0f, 2.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 1, led.getId());
    ZKSyncRigidBodyToEntity sync;
    // An update before initialize has neither body nor entity to work with and must pass without
    // harm.
    sync.update();
    sync.initialize(*body, led);
    frame(33);
    frame(33);
    // The sync runs after the frames, so it reads the position the body has reached. Gravity acts
    // along y alone, which is why x and z must come out as they began.
    sync.update();
    ZKUVector3 const at = led.getWorldTransform().getTranslation();
    EXPECT_FLOAT_EQ(at.x, body->getPosition().x);
    EXPECT_FLOAT_EQ(at.y, body->getPosition().y);
    EXPECT_LT(at.y, 5.0f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
}
