// The animals' character controllers over the kit's character proxy: standing, falling and
// landing, teleports and kill planes, bumps and shoves, the graph's physics commands, and the
// factory's refusal of an animal whose scene marks no proxy body.
#include "PhysicsTestSupport.h"

#include "animation/behaviour/ZKBehaviorCharacterController.h"
#include "animation/behaviour/ZKCharacterControllerMaker.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgGamePhysics.h"
#include "physics/havok/ZKHavokControllerFactory.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkAabb.h"
#include "physkit/hkpCapsuleShape.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "render/scene/IZKGSceneAnimation.h"
#include "physkit/hkpCharacterProxy.h"
#include "physkit/hkpSimpleShapePhantom.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "support/HostAllocations.h"
#include "support/NullBehaviorComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>
#include <optional>

namespace
{
constexpr float kProxyTestStep = 1.0f / 30.0f;

// The controller with its per-step halves open, so a test sees the velocity one step asks for.
class ProxyTestController final : public ZKBehaviorCharacterController
{
public:
    using ZKBehaviorCharacterController::ZKBehaviorCharacterController;

    ZKUVector3 preStep(ZKUVector3 velocity)
    {
        hkStepInfo const step(0.0f, kProxyTestStep);
        preIntegrate(velocity, step);
        return velocity;
    }

    // Where a test puts the ragdoll's root; none when unset.
    std::optional<ZKUVector3> ragdollAt;

protected:
    bool trackedRagdollPosition(ZKUVector3& out) const override
    {
        if (ragdollAt)
        {
            out = *ragdollAt;
        }
        return ragdollAt.has_value();
    }
};

class ZKCharacterControllerTest : public PhysicsTest
{
protected:
    ZKCharacterControllerTest()
    {
        addBox({0.0f, -0.5f, 0.0f, 0.0f}, {20.0f, 0.5f, 20.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    }
    ~ZKCharacterControllerTest() override
    {
        mCapsule->removeReference();
        mBump->removeReference();
    }

    // An animal of guid standing with its feet at position.
    IZKEntity& animal(unsigned int guid, ZKUVector3 const& position)
    {
        IZKEntity& entity = spawn(guid, "Animal");
        entity.setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
        place(entity, position);
        return entity;
    }
    static void place(IZKEntity& entity, ZKUVector3 const& position)
    {
        ZKUTransform transform;
        transform.setTranslation(position);
        entity.setWorldTransform(transform, false);
    }
    std::unique_ptr<ProxyTestController> controller(IZKEntity& entity, bool bump = false)
    {
        ZKEntityHandle const handle(&entity, &mManager);
        return std::make_unique<ProxyTestController>(mBus, handle, mManager, mWorld, nullptr, kControllerBehavior,
                                                     mCapsule, hkTransform::getIdentity(),
                                                     bump ? mBump : nullptr, hkTransform::getIdentity());
    }
    // One frame as the full behaviour component runs it: into the physics, one proxy step with the
    // velocity asked for, back into the entity.
    static ZKUVector3 frame(ZKBehaviorCharacterController& c, IZKEntity& entity, ZKUVector3 const& velocity,
                            float dt = kProxyTestStep)
    {
        c.syncIntoPhysics();
        ZKUVector3 const desired = entity.getWorldTransform().getTranslation() + velocity * dt;
        ZKUVector3 const reached = c.integrateProxy(desired, velocity, hkStepInfo(0.0f, dt));
        c.syncFromPhysics();
        return reached;
    }
    void command(unsigned int guid, char const* name)
    {
        ZKUMsgGamePhysics const message(ZKEntityHandle(guid, &mManager), ZKStringToken(name));
        mBus.dispatchTargetedMessage(guid, message);
    }

    hkpCapsuleShape* mCapsule = new hkpCapsuleShape({0.0f, 0.4f, 0.0f, 0.0f}, {0.0f, 1.2f, 0.0f, 0.0f}, 0.4f);
    hkpSphereShape* mBump = new hkpSphereShape(0.9f);
};

// Built on the scene's capsule: the proxy is a copy on the guidance layer carrying its entity, the
// template is left as it was, and an animal placed on the ground stands there without falling.
TEST_F(ZKCharacterControllerTest, AnAnimalOnTheGroundStandsOnItsProxy)
{
    IZKEntity& entity = animal(7, {1.0f, 0.0f, 2.0f});
    PhysicsMessageLog const falls(mBus, ZKUMsg::StartFall, 7);
    auto const c = controller(entity, true);
    ASSERT_NE(c->getGuidanceProxy(), nullptr);
    hkpSimpleShapePhantom const& phantom = *c->getGuidancePhantom();
    EXPECT_NE(phantom.getCollidable()->getShape(), mCapsule) << "a copy, never the scene's template";
    EXPECT_EQ(mCapsule->getReferenceCount(), 1);
    EXPECT_EQ(phantom.getCollidable()->getCollisionFilterInfo(), ZKCharacterControllerFoundation::kGuidanceFilterInfo);
    EXPECT_EQ(ZKHavokUtil::ownerGUID(phantom), 7u);
    ASSERT_NE(c->getBumpPhantom(), nullptr);
    EXPECT_EQ(c->getBumpPhantom()->getCollidable()->getCollisionFilterInfo(),
              ZKCharacterControllerFoundation::kBumpFilterInfo);
    for (int i = 0; i < 30; ++i)
    {
        frame(*c, entity, {});
    }
    EXPECT_TRUE(c->isSupported());
    EXPECT_EQ(falls.count, 0);
    EXPECT_NEAR(entity.getWorldTransform().getTranslation().y, 0.0f, 0.1f);
}

// Over nothing the proxy falls with -1, -1, -1.15, -1.45, -1.9 added per step and tells the start of
// the fall once; on the ground it tells the landing, and asks for a new path when it was asked for no
// vertical speed.
TEST_F(ZKCharacterControllerTest, AFallIsToldOnceAndTheLandingEndsIt)
{
    IZKEntity& entity = animal(7, {0.0f, 3.0f, 0.0f});
    PhysicsMessageLog const starts(mBus, ZKUMsg::StartFall, 7);
    PhysicsMessageLog const ends(mBus, ZKUMsg::EndFall, 7);
    PhysicsMessageLog const paths(mBus, ZKUMsg::PathNeedsReevaulation, 7);
    auto const c = controller(entity);
    c->syncIntoPhysics();
    float const expected[] = {-1.0f, -1.0f, -1.15f, -1.45f, -1.9f};
    for (float const added : expected)
    {
        EXPECT_NEAR(c->preStep({}).y, added, 1e-5f);
    }
    EXPECT_EQ(starts.count, 1);
    for (int i = 0; i < 90; ++i)
    {
        frame(*c, entity, {});
    }
    EXPECT_EQ(starts.count, 1);
    EXPECT_EQ(ends.count, 1);
    EXPECT_EQ(paths.count, 1);
    EXPECT_FLOAT_EQ(c->getFallVelocity(), ZKCharacterControllerFoundation::kFirstFallVelocity);
    // Landed: within the kit's contact tolerance of the ground, where the proxy counts as supported.
    EXPECT_NEAR(entity.getWorldTransform().getTranslation().y, 0.0f,
                hkpCharacterProxyCinfo().m_keepContactTolerance + 0.05f);
}

// Just teleported: one -10 push, no start of a fall for 120 steps, and the entity's flag cleared at
// the first synchronisation after the first five.
TEST_F(ZKCharacterControllerTest, ATeleportIsAbsorbedWithoutAFall)
{
    IZKEntity& entity = animal(7, {0.0f, 3.0f, 0.0f});
    PhysicsMessageLog const starts(mBus, ZKUMsg::StartFall, 7);
    auto const c = controller(entity);
    entity.setProperty(kJustTeleportedToken, true, kAllocBucketGeneral);
    c->syncIntoPhysics();
    EXPECT_NEAR(c->preStep({}).y, ZKCharacterControllerFoundation::kSnapDownVelocity - 1.0f, 1e-5f);
    for (int sync = 2; sync <= 5; ++sync)
    {
        c->syncIntoPhysics();
        EXPECT_TRUE(entity.getBool(kJustTeleportedToken, false)) << "sync " << sync;
    }
    c->syncIntoPhysics();
    EXPECT_FALSE(entity.getBool(kJustTeleportedToken, true));
    place(entity, {0.0f, 30.0f, 0.0f});
    for (unsigned int i = 1; i < ZKCharacterControllerFoundation::kTeleportGraceSteps; ++i)
    {
        c->preStep({});
    }
    EXPECT_EQ(starts.count, 0);
    EXPECT_TRUE(c->isInTeleportGrace());
    c->preStep({});
    EXPECT_FALSE(c->isInTeleportGrace());
}

// After the first five synchronisations, a proxy put into a kill plane asks for the animal's teleport.
TEST_F(ZKCharacterControllerTest, AKillPlaneTouchAsksForATeleport)
{
    addBox({0.0f, -20.0f, 0.0f, 0.0f}, {20.0f, 0.5f, 20.0f, 0.0f}, hkpMotion::MOTION_FIXED,
           ZKCharacterControllerFoundation::kKillPlaneFilterInfo);
    IZKEntity& entity = animal(7, {0.0f, 0.0f, 0.0f});
    PhysicsMessageLog const teleports(mBus, ZKUMsg::TeleportAgent);
    auto const c = controller(entity);
    for (unsigned int i = 0; i < ZKCharacterControllerFoundation::kSettlingSyncs; ++i)
    {
        c->syncIntoPhysics();
    }
    EXPECT_EQ(teleports.count, 0);
    place(entity, {0.0f, -20.5f, 0.0f});
    c->syncIntoPhysics();
    EXPECT_EQ(teleports.count, 1);
    EXPECT_EQ(teleports.guids, std::vector<unsigned int>{7u});
}

// A contact's bearing from the animal's forward axis, in six sectors; dead ahead is 0.
TEST_F(ZKCharacterControllerTest, BumpsFallIntoSixCategoriesFromDeadAhead)
{
    struct Case
    {
        ZKUVector3 contact;
        int category;
    };
    ZKUVector3 const forward(0.0f, 0.0f, 1.0f);
    for (Case const& c :
         {Case{{0.0f, 0.0f, 1.0f}, 0}, Case{{0.0f, 0.0f, 0.0f}, ZKCharacterControllerFoundation::kNoBumpCategory},
          Case{{0.0f, 3.0f, 2.0f}, 0}, Case{{0.3f, 0.0f, 1.0f}, 0}, Case{{1.0f, 0.0f, 1.0f}, 5},
          Case{{1.0f, 0.0f, -0.2f}, 4}, Case{{0.0f, 0.0f, -1.0f}, 3}, Case{{-1.0f, 0.0f, -0.2f}, 2},
          Case{{-1.0f, 0.0f, 1.0f}, 1}})
    {
        EXPECT_EQ(ZKCharacterControllerFoundation::bumpCategory({}, forward, c.contact), c.category)
            << c.contact.x << " " << c.contact.z;
    }
}

// An animal overlapping another animal's body is pushed away from it horizontally;
// "DisableAnimalShove" stops it, and the bump shape tells the other animal of the contact.
TEST_F(ZKCharacterControllerTest, OverlappingAnimalsShoveApartUntilTold)
{
    IZKEntity& first = animal(7, {0.0f, 0.0f, 0.0f});
    animal(8, {0.3f, 0.0f, 0.0f});
    addSphere({0.3f, 0.7f, 0.0f, 0.0f}, hkpMotion::MOTION_KEYFRAMED, 4, 8);
    PhysicsMessageLog const bumps(mBus, ZKUMsg::CollisionDetected, 8);
    auto const a = controller(first, true);
    a->syncIntoPhysics();
    ZKUVector3 const shoved = a->preStep({});
    EXPECT_LT(shoved.x, -0.1f) << "pushed away from the other animal";
    EXPECT_FLOAT_EQ(shoved.z, 0.0f);
    EXPECT_GE(bumps.count, 1);
    ASSERT_FALSE(bumps.collisions.empty());
    EXPECT_EQ(bumps.collisions[0].getFirstParty().mEntity.getGUID(), 7u);
    EXPECT_EQ(bumps.collisions[0].getFlags(), ZKUMsgCollision::kProxyMessageFlag);
    mBus.dispatchTargetedMessage(7, ZKUMessage(ZKAMsg::DisableAnimalShove));
    EXPECT_FLOAT_EQ(a->preStep({}).x, 0.0f);
}

// Two animals' proxies overlapping push each other apart, each away from the other.
TEST_F(ZKCharacterControllerTest, TwoAnimalsProxiesShoveEachOtherApart)
{
    IZKEntity& first = animal(7, {0.0f, 0.0f, 0.0f});
    IZKEntity& second = animal(8, {0.3f, 0.0f, 0.0f});
    auto const a = controller(first);
    auto const b = controller(second);
    a->syncIntoPhysics();
    b->syncIntoPhysics();
    ZKUVector3 const pushedA = a->preStep({});
    ZKUVector3 const pushedB = b->preStep({});
    EXPECT_NEAR(pushedA.x, -0.3f, 1e-4f);
    EXPECT_NEAR(pushedB.x, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(pushedA.z, 0.0f);
}

// A crowd of animals walking into each other around a rock, with their proxies and bumps,
// allocates nothing once warm: the kit's queries, proxy steps and the simulation's bookkeeping
// reuse their room, and so do the controllers' overlap lists when a crowd outgrows their inline
// room.
TEST_F(ZKCharacterControllerTest, WarmProxyStepsAllocateNothing)
{
    addBox({0.0f, 0.3f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.3f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    constexpr int kCrowd = 10;
    std::vector<IZKEntity*> animals;
    std::vector<std::unique_ptr<ProxyTestController>> controllers;
    for (int i = 0; i < kCrowd; ++i)
    {
        float const angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kCrowd;
        animals.push_back(&animal(static_cast<unsigned int>(20 + i), {1.2f * std::cos(angle), 0.0f, 1.2f * std::sin(angle)}));
        controllers.push_back(controller(*animals.back(), true));
    }
    auto const walk = [&](int frames) {
        for (int f = 0; f < frames; ++f)
        {
            for (int i = 0; i < kCrowd; ++i)
            {
                ZKUVector3 const at = animals[static_cast<std::size_t>(i)]->getWorldTransform().getTranslation();
                frame(*controllers[static_cast<std::size_t>(i)], *animals[static_cast<std::size_t>(i)],
                      ZKUVector3(-at.x, 0.0f, -at.z));
            }
        }
    };
    // Warm once they have met: their lists have grown to what the crowd needs.
    walk(60);
    unsigned long const before = hostAllocations();
    walk(20);
    EXPECT_EQ(hostAllocations(), before);
    for (IZKEntity const* a : animals)
    {
        ZKUVector3 const at = a->getWorldTransform().getTranslation();
        EXPECT_GT(at.x * at.x + at.z * at.z, 0.25f) << "the rock and the proxies keep each other from the middle";
    }
}

// A buoyant animal swims in its standing capsule carried by its root bone: asked to rise or sink
// (as in water) the capsule follows the root bone, out of it the standing capsule comes back, and a
// capsule that would sink into the ground is refused. The root bone is scaled, as a scaled animal's
// is: the first swim capsule is still where the standing one was.
TEST_F(ZKCharacterControllerTest, ABuoyantAnimalSwimsInACapsuleCarriedByItsRootBone)
{
    struct Animation final : IZKGSceneAnimation
    {
        explicit Animation(hkaSkeleton const* skeleton) : pose(skeleton) { pose.setToReferencePose(); }
        void createAnimationControllers(ZKRSkeleton::Controllers&) override {}
        hkaPose* getBasePose() override { return &pose; }
        hkaPose const* getBasePose() const override { return &pose; }
        void placeRoot(hkVector4 const& at, float rollRadians)
        {
            hkQsTransform root;
            root.setIdentity();
            root.m_translation = at;
            root.m_rotation.setAxisAngle({0.0f, 0.0f, 1.0f, 0.0f}, rollRadians);
            root.m_scale = {1.15f, 1.15f, 1.15f, 0.0f};
            pose.setBoneModelSpace(0, root);
        }
        hkaPose pose;
    };
    hkInt16 parents[1] = {-1};
    hkQsTransform reference[1];
    reference[0].setIdentity();
    hkaSkeleton skeleton;
    skeleton.m_parentIndices = parents;
    skeleton.m_numBones = skeleton.m_numParentIndices = skeleton.m_numReferencePose = 1;
    skeleton.m_referencePose = reference;
    Animation animation(&skeleton);
    animation.placeRoot({0.0f, 0.8f, 0.0f, 0.0f}, 0.0f);

    IZKEntity& entity = animal(7, {0.0f, 0.05f, 0.0f});
    entity.setProperty(kApplyBuoyancyToken, true, kAllocBucketGeneral);
    auto const c = std::make_unique<ProxyTestController>(mBus, ZKEntityHandle(&entity, &mManager), mManager, mWorld,
                                                         &animation, kControllerBehavior, mCapsule,
                                                         hkTransform::getIdentity(), nullptr,
                                                         hkTransform::getIdentity());
    hkpSimpleShapePhantom const& phantom = *c->getGuidancePhantom();
    hkpShape const* const standing = c->getCurrentShape();
    auto ends = [&] {
        EXPECT_EQ(phantom.getCollidable()->getShape(), c->getCurrentShape());
        auto const& capsule = static_cast<hkpCapsuleShape const&>(*c->getCurrentShape());
        return std::pair{capsule.getVertex(0), capsule.getVertex(1)};
    };
    auto const& standingCapsule = static_cast<hkpCapsuleShape const&>(*standing);
    hkVector4 const standingEnds[2] = {standingCapsule.getVertex(0), standingCapsule.getVertex(1)};
    c->syncIntoPhysics();
    c->preStep({});
    EXPECT_NE(c->getCurrentShape(), standing) << "the first swim capsule is made at once";
    auto const [first0, first1] = ends();
    for (auto const& [made, was] : {std::pair{first0, standingEnds[0]}, std::pair{first1, standingEnds[1]}})
    {
        EXPECT_NEAR(made.x, was.x, 1e-4f);
        EXPECT_NEAR(made.y, was.y, 1e-4f);
        EXPECT_NEAR(made.z, was.z, 1e-4f);
    }
    c->preStep({});
    EXPECT_EQ(c->getCurrentShape(), standing) << "out of the water it stands again";

    animation.placeRoot({0.0f, 0.8f, 0.0f, 0.0f}, std::numbers::pi_v<float> / 2.0f);
    c->preStep({0.0f, 1.0f, 0.0f});
    auto const [a, b] = ends();
    EXPECT_NEAR(a.x, 0.4f, 1e-4f) << "lying along the rolled root bone";
    EXPECT_NEAR(b.x, -0.4f, 1e-4f);
    EXPECT_NEAR(a.y, 0.8f, 1e-4f);
    EXPECT_NEAR(b.y, 0.8f, 1e-4f);
    c->preStep({});
    EXPECT_EQ(c->getCurrentShape(), standing);

    animation.placeRoot({0.0f, -1.0f, 0.0f, 0.0f}, std::numbers::pi_v<float> / 2.0f);
    c->preStep({0.0f, -1.0f, 0.0f});
    EXPECT_EQ(c->getCurrentShape(), standing) << "a capsule deep in the ground is refused";
}

// After the first read-back the proxy faces along the body's line from pelvis to head, turned about
// the vertical only; the entity keeps its own rotation.
TEST_F(ZKCharacterControllerTest, TheProxyTurnsAlongThePelvisToHeadLine)
{
    struct Body final : NullBehaviorComponent
    {
        bool getBoneTransform(ZKStringToken const& bone, ZKUTransform& out) const override
        {
            out = ZKUTransform::identity();
            out.setTranslation(bone == ZKStringToken("Head") ? pelvis + toHead : pelvis);
            return true;
        }
        ZKUVector3 pelvis{0.0f, 1.0f, -0.6f};
        ZKUVector3 toHead;
    };
    struct Case
    {
        ZKUVector3 toHead;
        ZKUVector3 facing;
    };
    float const h = std::sqrt(0.5f);
    unsigned int guid = 10;
    for (Case const& k : {Case{{1.0f, 0.0f, 1.0f}, {h, 0.0f, h}}, Case{{-1.0f, 0.3f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
                          Case{{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}}, Case{{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}})
    {
        // Each case its own animal, apart from the others.
        IZKEntity& entity = animal(guid, {static_cast<float>(guid) * 3.0f - 40.0f, 0.0f, 0.0f});
        ++guid;
        auto* const body = new Body;
        body->toHead = k.toHead;
        entity.setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(body), kAllocBucketGeneral);
        auto const c = controller(entity);
        frame(*c, entity, {});
        c->syncIntoPhysics();
        hkTransform const& placed = c->getGuidancePhantom()->getTransform();
        hkVector4 const ahead = placed.transformPoint({0.0f, 0.0f, 1.0f, 0.0f});
        EXPECT_NEAR(ahead.x - placed.m_translation.x, k.facing.x, 1e-4f) << k.toHead.x << " " << k.toHead.z;
        EXPECT_NEAR(ahead.y - placed.m_translation.y, 0.0f, 1e-4f);
        EXPECT_NEAR(ahead.z - placed.m_translation.z, k.facing.z, 1e-4f) << k.toHead.x << " " << k.toHead.z;
        ZKUVector3 forward;
        entity.getWorldTransform().getAxisForward(forward);
        EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
    }
}

// The graph's physics commands, each only where it changes something; a command for another
// entity is ignored.
TEST_F(ZKCharacterControllerTest, GraphCommandsSwitchTheProxy)
{
    IZKEntity& entity = animal(7, {0.0f, 0.0f, 0.0f});
    animal(8, {5.0f, 0.0f, 5.0f});
    auto const c = controller(entity);
    hkpSimpleShapePhantom const& phantom = *c->getGuidancePhantom();

    command(7, "CollisionOn");
    EXPECT_FALSE(c->isGuidanceDisabled());
    EXPECT_NE(phantom.getWorld(), nullptr);
    command(7, "CollisionOff");
    EXPECT_TRUE(c->isGuidanceDisabled());
    EXPECT_EQ(phantom.getWorld(), nullptr);
    EXPECT_FALSE(c->isApplyingGravity());
    EXPECT_FALSE(c->isProxyIntegrating());
    command(7, "CollisionOff");
    EXPECT_EQ(phantom.getWorld(), nullptr);
    command(7, "CollisionOn");
    EXPECT_NE(phantom.getWorld(), nullptr);
    EXPECT_TRUE(c->isApplyingGravity());
    EXPECT_TRUE(c->isProxyIntegrating());

    command(8, "ApplyGravityOff");
    EXPECT_TRUE(c->isApplyingGravity()) << "another entity's command";
    for (char const* const inert : {"AlignSurfaceOn", "AlignSurfaceOff", "UnMoveable", "Moveable"})
    {
        command(7, inert);
    }
    EXPECT_TRUE(c->isApplyingGravity());
    EXPECT_TRUE(c->isProxyIntegrating());
    EXPECT_FALSE(c->isGuidanceDisabled());
    command(7, "ApplyGravityOff");
    EXPECT_FALSE(c->isApplyingGravity());

    command(7, "TrackRagdollOn");
    EXPECT_TRUE(c->isTrackingRagdoll());
    command(7, "TrackRagdollOn");
    command(7, "TrackRagdollOff");
    EXPECT_FALSE(c->isTrackingRagdoll());
}

// While the ragdoll is tracked, the water is judged at the ragdoll: in only a quarter metre or more
// under a surface; the bump shape goes with the ragdoll. Untracked, the proxy's own flag decides.
TEST_F(ZKCharacterControllerTest, ATrackedRagdollIsInTheWaterOnlyWellUnderItsSurface)
{
    // A pond's surface whose underside lies at y = 2.
    addBody(new hkpBoxShape({4.0f, 0.05f, 4.0f, 0.0f}, 0.0f), {0.0f, 2.05f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED,
            kCollisionLayerWaterSurface)
        ->addProperty(kSurfaceTypeProperty, hkpPropertyValue(4));
    IZKEntity& entity = animal(7, {0.0f, 0.0f, 0.0f});
    PhysicsMessageLog const in(mBus, ZKAMsg::EntityInWater, 7);
    PhysicsMessageLog const out(mBus, ZKAMsg::EntityOutOfWater, 7);
    auto const c = controller(entity, true);
    c->syncIntoPhysics();
    c->preStep({});
    EXPECT_EQ(out.count, 1) << "the proxy's own flag, not in water";
    command(7, "TrackRagdollOn");
    struct Case
    {
        ZKUVector3 ragdoll;
        bool inWater;
    };
    for (Case const& k : {Case{{0.0f, 1.0f, 0.0f}, true}, Case{{0.0f, 1.8f, 0.0f}, false},
                          Case{{1.0f, 1.7f, 0.0f}, true}, Case{{30.0f, 1.0f, 0.0f}, false}})
    {
        c->ragdollAt = k.ragdoll;
        int const inBefore = in.count;
        int const outBefore = out.count;
        c->syncIntoPhysics();
        c->preStep({});
        EXPECT_EQ(in.count - inBefore, k.inWater ? 1 : 0) << k.ragdoll.x << " " << k.ragdoll.y;
        EXPECT_EQ(out.count - outBefore, k.inWater ? 0 : 1) << k.ragdoll.x << " " << k.ragdoll.y;
        hkVector4 const bump = c->getBumpPhantom()->getTransform().m_translation;
        EXPECT_NEAR(bump.x, k.ragdoll.x, 1e-5f);
        EXPECT_NEAR(bump.y, k.ragdoll.y, 1e-5f);
    }
}

// Dragged by hand, the proxy's speed towards a steady offset is smoothed by halves.
TEST_F(ZKCharacterControllerTest, ADraggedProxyClosesHalfTheGapEachStep)
{
    IZKEntity& entity = animal(7, {0.0f, 0.0f, 0.0f});
    auto const c = controller(entity);
    c->syncIntoPhysics();
    command(7, "ProxyOff");
    ASSERT_FALSE(c->isProxyIntegrating());
    ZKUVector3 const gap(0.3f, 0.0f, 0.0f);
    float const expected[] = {0.5f, 0.75f, 0.875f};
    for (float const share : expected)
    {
        ZKUVector3 const at = ZKHavokUtil::toEngine(c->getGuidanceProxy()->getPosition());
        c->setTrackedPosition(at + gap);
        c->integrateProxy(at, {}, hkStepInfo(0.0f, kProxyTestStep));
        EXPECT_NEAR(c->getDraggedVelocity().x, share * gap.x / kProxyTestStep, 1e-3f);
    }
}

// A climber standing still on flat ground is pressed onto it.
TEST_F(ZKCharacterControllerTest, AClimberOnFlatGroundIsPressedDown)
{
    IZKEntity& entity = animal(7, {0.0f, 0.0f, 0.0f});
    entity.setProperty(kIsClimberToken, true, kAllocBucketGeneral);
    auto const c = controller(entity);
    for (int i = 0; i < 10; ++i)
    {
        frame(*c, entity, {});
    }
    EXPECT_FLOAT_EQ(c->preStep({}).y, ZKBehaviorCharacterController::kClimberSnapVelocity);
}

// A paused frame and a velocity that is not finite move nothing and leave no NaN.
TEST_F(ZKCharacterControllerTest, APausedOrBrokenStepIntegratesNothing)
{
    IZKEntity& entity = animal(7, {0.0f, 2.0f, 0.0f});
    auto const c = controller(entity);
    frame(*c, entity, {});
    ZKUVector3 const before = ZKHavokUtil::toEngine(c->getGuidanceProxy()->getPosition());
    float const nan = std::numeric_limits<float>::quiet_NaN();
    frame(*c, entity, {1.0f, 0.0f, 0.0f}, 0.0f);
    frame(*c, entity, {nan, 0.0f, 0.0f});
    ZKUVector3 const after = ZKHavokUtil::toEngine(c->getGuidanceProxy()->getPosition());
    EXPECT_EQ(after, before);
    EXPECT_TRUE(std::isfinite(entity.getWorldTransform().getTranslation().x));
}

// The factory asks the installed maker: a Behavior animal gets its controller from its proxy body;
// one whose scene marks none gets none, with one report naming it.
TEST_F(ZKCharacterControllerTest, AnAnimalWithoutAProxyBodyIsRefusedWithAReport)
{
    IZKEntity& entity = animal(7, {0.0f, 0.0f, 0.0f});
    ZKEntityHandle handle(&entity, &mManager);
    ZKCharacterControllerMaker maker(mReports);
    ZKHavokControllerFactory::SkeletonControllerArgs args{
        mBus, mManager, handle, mWorld, nullptr, kControllerBehavior, mCapsule, hkTransform::getIdentity(),
        nullptr, hkTransform::getIdentity()};
    std::unique_ptr<ZKHavokEntityPhysicsData> const made(maker.createController(args));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->hasCharacterProxy());
    EXPECT_TRUE(mReports.reports.empty());

    args.proxyShape = nullptr;
    EXPECT_EQ(maker.createController(args), nullptr);
    ASSERT_EQ(mReports.reports.size(), 1u);
    EXPECT_NE(mReports.reports[0].find("\"Animal\""), std::string::npos) << mReports.reports[0];
}

// Walking through a trigger volume, the animal passes and the trigger's owner is told who entered,
// through which body and how fast.
TEST_F(ZKCharacterControllerTest, AnAnimalWalkingThroughATriggerPassesAndTellsItsOwner)
{
    IZKEntity& entity = animal(7, {0.0f, 0.0f, 0.0f});
    hkpRigidBody* const gate =
        addBox({1.5f, 1.0f, 0.0f, 0.0f}, {0.25f, 1.0f, 2.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15, 30);
    gate->setName("Gate");
    gate->addProperty(kTriggerShapeProperty, hkpPropertyValue(1));
    PhysicsMessageLog const triggers(mBus, ZKUMsg::TriggerHit, 30);
    auto const c = controller(entity);
    for (int i = 0; i < 45; ++i)
    {
        frame(*c, entity, {2.0f, 0.0f, 0.0f});
    }
    EXPECT_GT(entity.getWorldTransform().getTranslation().x, 2.5f);
    ASSERT_FALSE(triggers.triggers.empty());
    EXPECT_EQ(triggers.triggers[0].entity, &entity);
    EXPECT_EQ(triggers.triggers[0].bodyName, ZKStringToken("Gate"));
    EXPECT_NEAR(triggers.triggers[0].velocity.x, 2.0f, 0.1f);
}

// Standing on a slide surface starts a slide: "PhysicsSliding" and "AnimalOnSlide" for the animal.
TEST_F(ZKCharacterControllerTest, ASlideSurfaceUnderfootStartsASlide)
{
    hkpRigidBody* const surface =
        addBox({0.0f, 0.25f, 0.0f, 0.0f}, {1.0f, 0.25f, 1.0f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    surface->addProperty(kSlideSurfaceProperty, hkpPropertyValue(1));
    IZKEntity& entity = animal(7, {0.0f, 0.5f, 0.0f});
    PhysicsMessageLog const slides(mBus, ZKAMsg::AnimalOnSlide, 7);
    auto const c = controller(entity);
    EXPECT_FALSE(entity.getBool(kPhysicsSlidingToken, false));
    for (int i = 0; i < 10; ++i)
    {
        frame(*c, entity, {});
    }
    EXPECT_GT(slides.count, 0);
    EXPECT_TRUE(entity.getBool(kPhysicsSlidingToken, false));
}

// A swimmer's in-water filter: the water's flag fills a timer of half a second (twice as fast while
// asked to swim up or down) before the animal counts as in water, and empties it before it leaves;
// deep water (0.8) puts it in at once, and standing above y = 1 takes it out at once.
TEST_F(ZKCharacterControllerTest, ASwimmersInWaterTimerFillsAndEmptiesBeforeItChangesState)
{
    IZKEntity& entity = animal(7, {0.0f, 0.0f, 0.0f});
    entity.setProperty(kApplyBuoyancyToken, true, kAllocBucketGeneral);
    auto const c = controller(entity);
    hkpSimpleShapePhantom& phantom = *c->getGuidancePhantom();
    auto water = [&](int inWater, float submersion) {
        phantom.editProperty(kInWaterProperty, hkpPropertyValue(inWater));
        hkpPropertyValue value;
        value.setReal(submersion);
        phantom.editProperty(kSubmersionProperty, value);
        value.setReal(0.6f);
        phantom.editProperty(kFloatDepthProperty, value);
    };
    // The steps until the animal's state changes, at most 20.
    auto stepsUntilChange = [&](ZKUVector3 const& asked) {
        bool const was = c->isInWater();
        int steps = 0;
        while (c->isInWater() == was && steps < 20)
        {
            c->syncIntoPhysics();
            c->preStep(asked);
            ++steps;
        }
        return steps;
    };
    water(1, 0.5f);
    EXPECT_EQ(stepsUntilChange({}), 15) << "half a second of 1/30 s steps";
    water(0, 0.0f);
    EXPECT_EQ(stepsUntilChange({}), 15);
    water(1, 0.5f);
    EXPECT_EQ(stepsUntilChange({0.0f, 1.0f, 0.0f}), 8) << "twice as fast while asked to swim";
    water(0, 0.0f);
    EXPECT_EQ(stepsUntilChange({}), 15);
    water(1, 0.8f);
    EXPECT_EQ(stepsUntilChange({}), 1) << "deep water";
    place(entity, {0.0f, 1.5f, 0.0f});
    EXPECT_EQ(stepsUntilChange({}), 1) << "above y = 1";
}

// In water, a swimmer asked for no vertical speed gets the water's: four sub-steps of the pull
// g (1 - depth / float depth), clamped to 30, damped by 8 times the change of the depth error. The
// proxy stands 1.6 high; the values are worked out by hand from these rules.
TEST_F(ZKCharacterControllerTest, ASwimmersWaterVelocityFollowsItsDepth)
{
    struct Case
    {
        float depth;
        float floatDepth;
        float velocity;
    };
    Case const cases[] = {
        {1.0f, 0.6f, 0.204171f},
        {0.8f, 0.6f, 0.102085f},
        {1.0f, 0.1f, 0.939218f},
        {0.9f, 0.9f, 0.0f},
    };
    unsigned int guid = 50;
    for (Case const& c : cases)
    {
        IZKEntity& entity = animal(++guid, {0.0f, 0.0f, 0.0f});
        entity.setProperty(kApplyBuoyancyToken, true, kAllocBucketGeneral);
        auto const ctrl = controller(entity);
        hkpSimpleShapePhantom& phantom = *ctrl->getGuidancePhantom();
        hkAabb box;
        phantom.calcAabb(box);
        ASSERT_FLOAT_EQ(box.m_max.y - box.m_min.y, 1.6f);
        phantom.editProperty(kInWaterProperty, hkpPropertyValue(1));
        hkpPropertyValue value;
        value.setReal(c.depth);
        phantom.editProperty(kSubmersionProperty, value);
        value.setReal(c.floatDepth);
        phantom.editProperty(kFloatDepthProperty, value);
        ctrl->syncIntoPhysics();
        EXPECT_NEAR(ctrl->preStep({}).y, c.velocity, 1e-4f) << c.depth << " deep, floating at " << c.floatDepth;
        EXPECT_TRUE(ctrl->isInWater());
    }
}

} // namespace
