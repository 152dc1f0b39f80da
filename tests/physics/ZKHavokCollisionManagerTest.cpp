// The setting's collision rules: the group filter from "CollisionMatrix", collision groups,
// triggers, the kill plane and collision messages.
#include "physics/havok/ZKHavokCollisionManager.h"
#include "physics/IZKCollisionCallbackHandler.h"
#include "physics/IZKCollisionGroup.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/PhysicsTestSupport.h"
#include "physics/havok/ZKHavokCollisionGroupFactory.h"
#include "physics/havok/ZKPhysicsCollisionUtilities.h"
#include "hkbase/hkMonitorStream.h"
#include "physkit/hkpGroupFilter.h"
#include "property/value/ZKPropertyLists.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Sets up a collision manager over the test world and checks what it makes of contacts. A test
// builds a setting map, passes it to makeManager, adds bodies owned by spawned entities and runs
// frames; the results arrive as bus messages, handler calls or changes to the world's filter.
// Message logs must exist before the frames whose messages they are to collect. The filter, too,
// can be read only after makeManager, which gives the world its group filter.
class CollisionManagerTest : public PhysicsTest
{
protected:
    // A setting map whose matrix has count entries of 1 but for the zeros; no matrix for count < 0.
    ZKURefCountedConstPtr<IZKPropertyMap> setting(int count, std::vector<int> const& zeros = {})
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        // A negative count leaves the property out altogether, which is a different case from an
        // empty list. The zeros must lie below count, as nothing checks them here.
        if (count >= 0)
        {
            ZKPropertyIntList matrix(static_cast<std::size_t>(count), 1);
            for (int zero : zeros)
            {
                matrix[static_cast<std::size_t>(zero)] = 0;
            }
            map->setProperty(kCollisionMatrixToken, matrix, kAllocBucketGeneral);
        }
        return map;
    }
    void makeManager(ZKURefCountedConstPtr<IZKPropertyMap> const& map)
    {
        // When a manager already exists, the new one is built before the assignment destroys the
        // old, so both are briefly attached to the same world and bus.
        mManagerOfCollisions =
            std::make_unique<ZKHavokCollisionManager>(mBus, mManager, mWorld, map, mReports);
    }
    hkpGroupFilter const& filter() const
    {
        // The cast holds only once a manager has installed its filter.
        return *static_cast<hkpGroupFilter const*>(mWorld.getWorld()->getCollisionFilter());
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            frame(33);
        }
    }

    // As a member of the derived fixture it is destroyed before the base's world, bus and entity
    // manager, to which it was given references.
    std::unique_ptr<ZKHavokCollisionManager> mManagerOfCollisions;
};
} // namespace

TEST_F(CollisionManagerTest, TheMatrixStopsExactlyThePairsOfItsZeroEntriesAndAShortOneLetsTheRestCollide)
{
    struct Case
    {
        int count;
        std::vector<int> zeros;
        // Lower layer first, since the search below builds its pairs with j <= k.
        std::vector<std::pair<int, int>> stopped;
        int reports;
    };
    // Layers 1 to 31 make 31 * 32 / 2 = 496 unordered pairs, stored row by row. Entries 0 to 30
    // are (1,1) to (1,31), entry 31 is (2,2) and entry 495 is (31,31). The ten entries of the
    // short matrix thus cover (1,1) to (1,10).
    Case const cases[] = {
        {496, {}, {}, 0},
        {496, {0}, {{1, 1}}, 0},
        {496, {30}, {{1, 31}}, 0},
        {496, {495}, {{31, 31}}, 0},
        {496, {0, 30, 495}, {{1, 1}, {1, 31}, {31, 31}}, 0},
        // Short and missing matrices: what is missing collides, with one report.
        {10, {0}, {{1, 1}}, 1},
        {-1, {}, {}, 1},
    };
    for (Case const& c : cases)
    {
        // Cleared so that the count below belongs to this case alone.
        mReports.reports.clear();
        makeManager(setting(c.count, c.zeros));
        for (int j = 1; j <= 31; ++j)
        {
            for (int k = j; k <= 31; ++k)
            {
                bool const stopped =
                    std::find(c.stopped.begin(), c.stopped.end(), std::pair{j, k}) != c.stopped.end();
                EXPECT_EQ(filter().isLayerPairEnabled(j, k), !stopped)
                    << c.count << " entries, pair " << j << "," << k;
            }
        }
        // One report per matrix, not per missing entry: the short one lacks 486 entries and still
        // gives a single report.
        EXPECT_EQ(mReports.reports.size(), static_cast<std::size_t>(c.reports)) << c.count << " entries";
    }
}

TEST_F(CollisionManagerTest, CollisionGroupsAreTwoThreeOnAfterTheFilterAndRefusedWithoutOne)
{
    ZKHavokCollisionGroupFactory const groups(*mWorld.getWorld(), mReports);
    // There is no group filter yet to hand out a group, so the id reads 0 and the refusal is
    // reported.
    std::unique_ptr<IZKCollisionGroup> const early(groups.createCollisionGroup());
    EXPECT_EQ(early->getCollisionGroupID(), 0u);
    EXPECT_EQ(mReports.reports.size(), 1u);

    makeManager(setting(496));
    std::unique_ptr<IZKCollisionGroup> const first(groups.createCollisionGroup());
    std::unique_ptr<IZKCollisionGroup> const second(groups.createCollisionGroup());
    EXPECT_EQ(first->getCollisionGroupID(), 2u);
    EXPECT_EQ(second->getCollisionGroupID(), 3u);
    // Asking again must return the same id and not draw the next one.
    EXPECT_EQ(first->getCollisionGroupID(), 2u);
    // Asked again once there is a filter, the refused group gets one.
    EXPECT_EQ(early->getCollisionGroupID(), 4u);
    // Still the one report from the refusal: getting a group later adds none.
    EXPECT_EQ(mReports.reports.size(), 1u);
}

TEST_F(CollisionManagerTest, ABodyFallingThroughATriggerTellsItsOwnerOnceAndPassesThrough)
{
    IZKEntity& owner = spawn(10, "Trigger");
    IZKEntity& ball = spawn(20, "Ball");
    makeManager(setting(496));
    PhysicsMessageLog const triggers(mBus, ZKUMsg::TriggerHit, 10);
    // Listens for id 10, the owner of the trigger, which is the one to be told.
    PhysicsMessageLog const collisions(mBus, ZKUMsg::CollisionDetected);
    hkpRigidBody* const trigger = addBox({0.0f, 0.0f, 0.0f, 0.0f}, {1.5f, 0.5f, 1.5f, 0.0f},
                                         hkpMotion::MOTION_FIXED, 20, owner.getId());
    trigger->setName("GroundTrigger");
    trigger->addProperty(kTriggerShapeProperty, hkpPropertyValue(2));
    hkpRigidBody* const falling =
        addSphere({0.0f, 2.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, ball.getId());
    frames(40);

    // The trigger's underside is at -0.5, so the ball has gone through and was not held up.
    EXPECT_LT(falling->getPosition().y, -1.0f);
    ASSERT_EQ(triggers.triggers.size(), 1u);
    EXPECT_EQ(triggers.triggers[0].entity, &ball);
    EXPECT_EQ(triggers.triggers[0].bodyName, ZKStringToken("GroundTrigger"));
    EXPECT_LT(triggers.triggers[0].velocity.y, -1.0f);
    // The ball overlaps the trigger for several frames and may send a message in each, so the
    // new-contact flag is what tells one entry from many.
    int newContacts = 0;
    for (ZKUMsgCollision const& c : collisions.collisions)
    {
        newContacts += (c.getFlags() & ZKUMsgCollision::kNewContactFlag) != 0 ? 1 : 0;
    }
    EXPECT_EQ(newContacts, 1);
    ASSERT_FALSE(collisions.collisions.empty());
    // An exact comparison: the first message carries the new-contact flag and no other.
    EXPECT_EQ(collisions.collisions[0].getFlags(), ZKUMsgCollision::kNewContactFlag);
    EXPECT_TRUE(collisions.collisions[0].isTrigger());
}

// Dropped from 3 m a small ball is fast enough for the simulation to sweep it; it must not stop there.
TEST_F(CollisionManagerTest, ABallDroppedFromThreeMetresPassesThroughATriggerWithOneHit)
{
    IZKEntity& owner = spawn(10, "Trigger");
    IZKEntity& ball = spawn(20, "Ball");
    makeManager(setting(496));
    PhysicsMessageLog const triggers(mBus, ZKUMsg::TriggerHit, 10);
    hkpRigidBody* const trigger = addBox({0.0f, 0.0f, 0.0f, 0.0f}, {1.5f, 0.5f, 1.5f, 0.0f},
                                         hkpMotion::MOTION_FIXED, 20, owner.getId());
    trigger->addProperty(kTriggerShapeProperty, hkpPropertyValue(2));
    // The ball's underside starts at 3.6 - 0.1 = 3.5, which is 3 above the trigger's top at 0.5.
    // Under a gravity of about 9.8 it arrives at roughly sqrt(2 * 9.8 * 3) = 7.7, hence the limit
    // of -7 below.
    hkpRigidBody* const falling = addBody(new hkpSphereShape(0.1f), {0.0f, 3.6f, 0.0f, 0.0f},
                                          hkpMotion::MOTION_DYNAMIC, 4, ball.getId());
    frames(30);

    // The trigger's bottom at -0.5 less the radius of 0.1: below this the ball is wholly out.
    EXPECT_LT(falling->getPosition().y, -0.6f);
    ASSERT_EQ(triggers.triggers.size(), 1u);
    EXPECT_EQ(triggers.triggers[0].entity, &ball);
    EXPECT_LT(triggers.triggers[0].velocity.y, -7.0f);
}

TEST_F(CollisionManagerTest, ContactsBetweenEntitiesAreReportedAndWithinOneEntityNot)
{
    IZKEntity& a = spawn(30, "A");
    IZKEntity& b = spawn(31, "B");
    makeManager(setting(496));
    PhysicsMessageLog const collisions(mBus, ZKUMsg::CollisionDetected);
    // A sphere of A resting on a box of A, and a sphere of B beside it on a box without owner.
    addBox({0.0f, -0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15, a.getId());
    addSphere({0.0f, 0.6f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, a.getId());
    addBox({10.0f, -0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    hkpRigidBody* const other = addSphere({10.0f, 0.6f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, b.getId());
    frames(10);
    ASSERT_FALSE(collisions.collisions.empty());
    for (ZKUMsgCollision const& c : collisions.collisions)
    {
        // B may be either party of the message, so its side is looked up first. A message about
        // A's own two bodies would name B nowhere and fail the next check.
        bool const bFirst = c.getFirstParty().mEntity.getGUID() == b.getId();
        ZKUMsgCollision::CollisionEntityData const& ball = bFirst ? c.getFirstParty() : c.getSecondParty();
        EXPECT_EQ(ball.mEntity.getGUID(), b.getId());
        EXPECT_EQ(ball.mBodyId, other->getUid());
        EXPECT_FLOAT_EQ(ball.mMass, 1.0f);
        EXPECT_GE(c.getImpact(), 0.0f);
    }
    // At rest on the box: slow contacts whose point stands still.
    EXPECT_EQ(collisions.collisions.back().getCollisionType(), ZKUMsgCollision::kCollisionSlowStill);
}

TEST_F(CollisionManagerTest, EachEntitysCollisionHandlersSeeItsContactsWithItAsTheSecondParty)
{
    struct Handler : IZKCollisionCallbackHandler
    {
        // Keeps copies, as the message need not outlive the call.
        void handleCollision(ZKUMsgCollision const& collision) override { seen.push_back(collision); }
        std::vector<ZKUMsgCollision> seen;
    };
    IZKEntity& ball = spawn(40, "Ball");
    IZKEntity& ground = spawn(41, "Ground");
    makeManager(setting(496));
    PhysicsMessageLog const collisions(mBus, ZKUMsg::CollisionDetected);
    Handler ofBall;
    Handler ofGround;
    Handler gone;
    IZKPhysicsComponent::of(ball)->addCollisionCallback(&ofBall);
    // Registered a second time on purpose; were it stored twice, ofBall would see double the
    // number of messages.
    IZKPhysicsComponent::of(ball)->addCollisionCallback(&ofBall);
    IZKPhysicsComponent::of(ground)->addCollisionCallback(&ofGround);
    IZKPhysicsComponent::of(ground)->addCollisionCallback(&gone);
    IZKPhysicsComponent::of(ground)->removeCollisionCallback(&gone);
    addBox({0.0f, -0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15, ground.getId());
    addSphere({0.0f, 0.6f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, ball.getId());
    frames(10);

    ASSERT_FALSE(collisions.collisions.empty());
    EXPECT_EQ(ofBall.seen.size(), collisions.collisions.size()) << "registered once, told once a contact";
    EXPECT_EQ(ofGround.seen.size(), collisions.collisions.size());
    EXPECT_TRUE(gone.seen.empty());
    // Bounded by both sizes because a failed EXPECT above does not stop the test, and unequal
    // lists would otherwise be read past their end.
    for (std::size_t i = 0; i < ofBall.seen.size() && i < ofGround.seen.size(); ++i)
    {
        EXPECT_EQ(ofBall.seen[i].getSecondParty().mEntity.getGUID(), ball.getId());
        EXPECT_EQ(ofBall.seen[i].getFirstParty().mEntity.getGUID(), ground.getId());
        EXPECT_EQ(ofGround.seen[i].getSecondParty().mEntity.getGUID(), ground.getId());
        // Each sees the contact's normal from its own side.
        EXPECT_FLOAT_EQ(ofBall.seen[i].getNormal().y, -ofGround.seen[i].getNormal().y);
    }
}

TEST_F(CollisionManagerTest, TheKillPlaneDestroysWhatTouchesItAfterTheStepAndSendsNoCollision)
{
    IZKEntity& doomed = spawn(40, "Doomed");
    IZKEntity& grouped = spawn(41, "Grouped");
    makeManager(setting(496));
    PhysicsMessageLog const collisions(mBus, ZKUMsg::CollisionDetected);
    // Notes who is sent to the graveyard and whether the world was in the middle of a step at that
    // moment. It unsubscribes in its destructor because the bus belongs to the fixture and
    // outlives this local.
    struct Graveyard : ZKUListener
    {
        Graveyard(IZKUMessageHandler& bus, hkpWorld const& world) : ZKUListener(bus), mWorld(world)
        {
            bus.subscribeToMessage(ZKAMsg::EntityPutInGraveyard, this);
        }
        ~Graveyard() override
        {
            getMessageHandler().unsubscribeToMessage(ZKAMsg::EntityPutInGraveyard, this);
        }
        void processMessage(ZKUMessage const& message) override
        {
            guids.push_back(static_cast<ZKUEntityHandleMessage const&>(message).getEntity().getGUID());
            // Stays true once set, so a single message during a step is enough to fail the test.
            duringStep = duringStep || mWorld.isSimulating();
        }
        hkpWorld const& mWorld;
        std::vector<unsigned int> guids;
        bool duringStep = false;
    } graveyard(mBus, *mWorld.getWorld());
    // Filter info of exactly 12, with no system group, is what makes this box a kill plane.
    addBox({0.0f, -0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f, 0.0f}, hkpMotion::MOTION_FIXED, 12);
    addSphere({0.0f, 0.6f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, doomed.getId());
    // Layer 12 with a system group is no kill plane.
    addBox({10.0f, -0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f, 0.0f}, hkpMotion::MOTION_FIXED,
           hkpGroupFilter::calcFilterInfo(12, 1));
    addSphere({10.0f, 0.6f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4, grouped.getId());
    frames(5);
    ASSERT_EQ(graveyard.guids.size(), 1u);
    EXPECT_EQ(graveyard.guids[0], doomed.getId());
    EXPECT_FALSE(graveyard.duringStep);
    for (ZKUMsgCollision const& c : collisions.collisions)
    {
        EXPECT_NE(c.getFirstParty().mEntity.getGUID(), doomed.getId());
        EXPECT_NE(c.getSecondParty().mEntity.getGUID(), doomed.getId());
    }
    // The sphere on the grouped box does send collisions, so the loop above had messages to check.
    EXPECT_FALSE(collisions.collisions.empty());
}

// Calls the classification directly with velocities, contact point and impact speed. The bodies
// never enter a world, so no manager is needed and the test releases them itself.
TEST_F(CollisionManagerTest, ASlowContactUpToOneIsNoImpact)
{
    hkpRigidBodyCinfo info;
    info.m_shape = new hkpSphereShape(0.5f);
    hkpRigidBody& a = *new hkpRigidBody(info);
    hkpRigidBody& b = *new hkpRigidBody(info);
    info.m_shape->removeReference();
    ZKUVector3 const rest;
    ZKUVector3 const at(0.0f, 0.5f, 0.0f);
    // The limit belongs to the slow side: 1.0 is still a slow contact, while 1.01 is an impact.
    EXPECT_EQ(ZKHavokCollisionManager::calculateCollisionType(rest, rest, a, b, at, 1.0f),
              ZKUMsgCollision::kCollisionSlowStill);
    EXPECT_EQ(ZKHavokCollisionManager::calculateCollisionType(rest, rest, a, b, at, 1.01f),
              ZKUMsgCollision::kCollisionImpact);
    a.setLinearVelocity({0.5f, 0.0f, 0.0f, 0.0f});
    // The sideways speed of 0.5 is given both on the body and as its velocity argument. The
    // contact is still slow, but its point now moves.
    EXPECT_EQ(ZKHavokCollisionManager::calculateCollisionType({0.5f, 0.0f, 0.0f}, rest, a, b, at, 0.5f),
              ZKUMsgCollision::kCollisionSlowMoving);
    a.removeReference();
    b.removeReference();
}

TEST_F(CollisionManagerTest, ABodySunkIntoTheLayerIsEmbeddedOnlyWhilePenetrationKillIsEnabled)
{
    IZKEntity& sunk = spawn(60, "Sunk");
    addBox({0.0f, -0.5f, 0.0f, 0.0f}, {2.0f, 0.5f, 2.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    // Its centre lies level with the box's top at y = 0, so it is sunk in by its full radius. The
    // other sphere is 1 beyond the box's edge at x = 2 and 0.55 above its top.
    hkpRigidBody* const deep = addSphere({0.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4, sunk.getId());
    hkpRigidBody* const shallow = addSphere({3.0f, 0.55f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED, 4);
    bool enabled = true;
    // The utilities are given the flag's address, not its value, so the later assignments to
    // enabled take effect without another call.
    ZKPhysicsCollisionUtilities::setEnableFlag(&enabled);
    EXPECT_TRUE(ZKPhysicsCollisionUtilities::isObjectEmbedded(deep, kCollisionLayerTerrain));
    EXPECT_FALSE(ZKPhysicsCollisionUtilities::isObjectEmbedded(deep, kCollisionLayerAll));
    EXPECT_FALSE(ZKPhysicsCollisionUtilities::isObjectEmbedded(shallow, kCollisionLayerTerrain));

    enabled = false;
    EXPECT_FALSE(ZKPhysicsCollisionUtilities::isObjectEmbedded(deep, kCollisionLayerTerrain));
    // With the flag off this must leave the entity alone, even though its body is still just as
    // deep.
    ZKPhysicsCollisionUtilities::removeExistingEmbeddedObject(deep, mManager);
    EXPECT_EQ(mManager.getEntityByGUID(60), &sunk);
    enabled = true;
    PhysicsMessageLog const graveyard(mBus, ZKAMsg::EntityPutInGraveyard);
    ZKPhysicsCollisionUtilities::removeExistingEmbeddedObject(deep, mManager);
    EXPECT_EQ(graveyard.count, 1);
    // The flag is a local, so its address is withdrawn before the test ends; otherwise later users
    // of this shared state would read a dead variable.
    ZKPhysicsCollisionUtilities::setEnableFlag(nullptr);
}

// With room on the thread's timer stream, each contact pair the step processes is timed as one
// closed section under the manager's name; without room nothing is written.
TEST_F(CollisionManagerTest, ContactProcessingIsTimedWhileTheTimerStreamHasRoom)
{
    makeManager(setting(496));
    addBox({0.0f, -0.5f, 0.0f, 0.0f}, {1.0f, 0.5f, 1.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    addSphere({0.0f, 0.45f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 4);
    hkMonitorStream& stream = hkMonitorStream::getInstance();
    frames(1);
    // The stream has been given no room yet, so the frame above leaves no markers.
    EXPECT_TRUE(stream.getMarkers().empty());
    stream.resize(64);
    frames(3);
    // Copied before resize(0) takes the room away again, which puts the thread's shared stream
    // back for other tests.
    std::vector<hkMonitorStream::Marker> const markers = stream.getMarkers();
    stream.resize(0);
    ASSERT_GE(markers.size(), 2u);
    // The loop reads i + 1, so an odd number of markers has to stop the test here.
    ASSERT_EQ(markers.size() % 2, 0u);
    for (std::size_t i = 0; i < markers.size(); i += 2)
    {
        // Begin and End must alternate, meaning one section is closed before the next opens and
        // none are nested.
        ASSERT_EQ(markers[i].kind, hkMonitorStream::Kind::Begin);
        EXPECT_STREQ(markers[i].name, "TtZK ZKHavokCollisionManager");
        EXPECT_EQ(markers[i + 1].kind, hkMonitorStream::Kind::End);
        EXPECT_LE(markers[i].ticks, markers[i + 1].ticks);
    }
}
