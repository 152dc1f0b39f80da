// Physics systems: an entity that follows the clone of its scene's movable bodies, with the mass
// floor, the restore of original parameters, the constrained pull, the handle rule, the food
// collision layers and the removal of an entity sunk into the terrain.
#include "PhysicsTestSupport.h"

#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaSkeleton.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUMsg.h"
#include "physics/havok/ZKControllingPhysicsSystem.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physics/havok/ZKPhysicsCollisionUtilities.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneAnimation.h"
#include "render/scene/ZKGSceneCameras.h"
#include "render/scene/ZKGSceneModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Each test first fills the scene with template bodies, then calls makeSystem, which clones the
// movable ones. Later checks read the clones through bodies(), since the templates are not what
// the system moves.
class ZKPhysicsSystemTest : public PhysicsTest
{
protected:
    // Shared by the spawned entity, the owner check on the clone and the targeted messages, so all
    // of them must use this one value.
    static constexpr unsigned int kGuid = 42;

    // A sphere of radius 0.5 in the scene, placed relative to the entity.
    hkpRigidBody* addSceneBody(hkVector4 position, hkpMotion::MotionType motion, float mass = 1.0f)
    {
        hkpRigidBodyCinfo info;
        info.m_shape = new hkpSphereShape(0.5f);
        info.m_position = position;
        info.m_motionType = motion;
        info.m_mass = mass;
        info.m_collisionFilterInfo = 4;
        auto* const body = new hkpRigidBody(info);
        // The body holds its own reference to the shape, so the one from new is given back here.
        info.m_shape->removeReference();
        // The scene must still be owned by the fixture, so bodies can only be added before
        // makeSystem. The returned pointer is the scene's template, not the system's clone.
        mScenePhysics->bodies.push_back(body);
        return body;
    }

    // The entity at (10, 0, 0) and its system over the scene, in the world.
    ZKControllingPhysicsSystem& makeSystem()
    {
        mEntity = &spawn(kGuid, "Toy");
        mEntity->setWorldTranslation({10.0f, 0.0f, 0.0f});
        auto* const models = new ZKGSceneModel(mContainer);
        // release() hands the scene physics over and leaves mScenePhysics null. makeSystem can
        // therefore run only once in a test, and everything the scene should hold must be in it by
        // now.
        ZKURefCountedPtr<ZKGScene> const scene(
            new ZKGScene(*mScenePhysics.release(), *new ZKGSceneAnimation(*models), *models,
                         *new ZKGSceneCameras(nullptr, mContainer, mFile), nullptr));
        mSystem = std::make_unique<ZKControllingPhysicsSystem>(mBus, scene, mManager);
        // Initialization comes first because it ties the system to its entity and world; only then
        // can the bodies be placed and added.
        mSystem->initializePhysics(mBus, mManager, ZKEntityHandle(mEntity, &mManager), kControllerPhysics,
                                   nullptr, nullptr, &mWorld);
        mSystem->addObjectToWorld(ZKUTransform());
        return *mSystem;
    }
    // Valid only after makeSystem, as it dereferences mSystem.
    std::vector<hkpRigidBody*> const& bodies() const { return mSystem->getBodies(); }

    // The scene parts are built on mContainer and mFile. Both are declared before mSystem, and
    // members are destroyed in reverse order, so they outlive the system.
    hkaAnimationContainer mContainer;
    hkxScene mFile;
    std::unique_ptr<PhysicsTestScene> mScenePhysics = std::make_unique<PhysicsTestScene>();
    IZKEntity* mEntity = nullptr;
    std::unique_ptr<ZKControllingPhysicsSystem> mSystem;
};
} // namespace

TEST_F(ZKPhysicsSystemTest, TheCloneOfTheMovableBodiesGetsTheMassFloorTenfoldInertiaAndItsEntity)
{
    hkpRigidBody* const post = addSceneBody({0.0f, 1.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED);
    // A mass of 0.01 lies below the floor, so the clone must come out at 0.05. A mass already
    // above the floor would not show the clamp.
    hkpRigidBody* const light = addSceneBody({0.0f, 3.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC, 0.01f);
    // What the inertia is for the floor's mass, before the system multiplies it.
    std::unique_ptr<hkpRigidBody, void (*)(hkpRigidBody*)> const probe(light->clone(), [](hkpRigidBody* b)
                                                                       { b->removeReference(); });
    // The probe is a separate clone, so setting its mass leaves the template at 0.01 for
    // makeSystem to raise.
    probe->setMass(ZKPhysicsSystem::kMinMass);
    hkMatrix3 floorInertia;
    probe->getInertiaLocal(floorInertia);
    ZKControllingPhysicsSystem& system = makeSystem();

    ASSERT_EQ(bodies().size(), 1u) << "fixed scene bodies stay out of the clone";
    hkpRigidBody const& clone = *bodies()[0];
    EXPECT_NE(&clone, light);
    EXPECT_FLOAT_EQ(clone.getMass(), 0.05f);
    hkMatrix3 inertia;
    clone.getInertiaLocal(inertia);
    EXPECT_FLOAT_EQ(inertia.m_col0.x, floorInertia.m_col0.x * 10.0f);
    EXPECT_FLOAT_EQ(clone.getPosition().x, 10.0f) << "placed at the entity, its own offset added";
    EXPECT_FLOAT_EQ(clone.getPosition().y, 3.0f);
    EXPECT_EQ(ZKHavokUtil::ownerGUID(clone), kGuid);
    EXPECT_TRUE(clone.hasProperty(kMovableBodyProperty));
    EXPECT_GT(clone.getProperty(kVolumeProperty).getReal(), 0.0f);
    EXPECT_EQ(clone.getDeactivatorType(), hkpRigidBodyDeactivator::DEACTIVATOR_NEVER);
    // The fixed body is not cloned, so the marker is looked for on the scene's own body.
    EXPECT_FLOAT_EQ(post->getProperty(kFixedBodyProperty).getReal(), 100.0f);
    EXPECT_EQ(system.getControllerType(), kControllerPhysics);

    // makeSystem has already added the system once. This second call must leave the world with the
    // one clone, not two entries.
    system.addObjectToWorld(ZKUTransform());
    EXPECT_EQ(mWorld.getWorld()->getRigidBodies().size(), 1u) << "a system enters the world once";
    system.removeAllObjectsFromWorld();
    EXPECT_TRUE(mWorld.getWorld()->getRigidBodies().empty());
}

TEST_F(ZKPhysicsSystemTest, TheFirstSyncIsSkippedAndTheOriginalParametersReturnOnThe31stSync)
{
    addSceneBody({0.0f, 3.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC);
    ZKControllingPhysicsSystem& system = makeSystem();
    hkpRigidBody& body = *bodies()[0];
    float const friction = body.getFriction();
    // Moves the body from (10, 3, 0) to (12, 4, 0) by hand. No frame is stepped, so any change in
    // the entity comes from the sync alone.
    body.setPosition({12.0f, 4.0f, 0.0f, 0.0f});
    system.syncFromPhysics();
    EXPECT_FLOAT_EQ(mEntity->getWorldTransform().getTranslation().x, 10.0f) << "the first sync moves nothing";
    system.syncFromPhysics();
    EXPECT_FLOAT_EQ(mEntity->getWorldTransform().getTranslation().x, 12.0f)
        << "then the entity follows its body";

    body.setFriction(0.9f);
    // The wait counts from this request, not from the system's creation: two syncs have already
    // passed. The loop runs 30 more, each followed by another request, and the sync after it
    // restores the friction.
    system.resetToOriginalParams();
    for (int sync = 1; sync <= 30; ++sync)
    {
        system.syncFromPhysics();
        system.resetToOriginalParams();
    }
    EXPECT_FLOAT_EQ(body.getFriction(), 0.9f) << "a second request does not restart the wait";
    system.syncFromPhysics();
    EXPECT_FLOAT_EQ(body.getFriction(), friction);
}

TEST_F(ZKPhysicsSystemTest, APullThatWouldSinkABodyPutsItAndTheBodiesBeforeItBack)
{
    // With the entity at x = 10 the clones stand at x = 10, 13, 16 and 19, far enough apart that
    // only the post can block one.
    for (float x : {0.0f, 3.0f, 6.0f, 9.0f})
    {
        addSceneBody({x, 5.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC);
    }
    ZKControllingPhysicsSystem& system = makeSystem();
    // A post just where the third body would go.
    addBox({16.0f, 5.0f, 2.0f, 0.0f}, {0.5f, 0.5f, 0.5f, 0.0f}, hkpMotion::MOTION_FIXED, 15);
    // Bodies are pulled in list order. The first two move and take the pull as velocity, then the
    // third meets the post at (16, 5, 2). All positions return to z = 0, but the first two keep a
    // velocity of 2, while the third and the unreached fourth keep 0.
    system.propagateConstraintChange({0.0f, 0.0f, 2.0f, 0.0f});
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(bodies()[static_cast<std::size_t>(i)]->getPosition().z, 0.0f) << i;
        EXPECT_FLOAT_EQ(bodies()[static_cast<std::size_t>(i)]->getLinearVelocity().z, i < 2 ? 2.0f : 0.0f)
            << i;
    }
    // The opposite direction is clear of the post, so even the last body, which the blocked pull
    // never reached, goes from z = 0 to -1.
    system.propagateConstraintChange({0.0f, 0.0f, -1.0f, 0.0f});
    EXPECT_FLOAT_EQ(bodies()[3]->getPosition().z, -1.0f) << "a free pull moves every body";
}

TEST_F(ZKPhysicsSystemTest, TheHandleIsTheBodyFurthestAlongXAndTheEarlierOnATie)
{
    // The clones stand at x = 10, 12 and 12. Indexes 1 and 2 tie for furthest, and the strict
    // order of the list picks index 1.
    for (float x : {0.0f, 2.0f, 2.0f})
    {
        addSceneBody({x, 5.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC);
    }
    ZKControllingPhysicsSystem& system = makeSystem();
    EXPECT_EQ(system.selectHandleFromRigidBodies(), bodies()[1]);
    EXPECT_FLOAT_EQ(system.getRotationRestrictionAmount(), 0.5f);
    // The bodies shift together by -10 in x: 10 becomes 0 and 12 becomes 2, so their spacing
    // survives the teleport.
    system.teleportPhysicsComponent({0.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(bodies()[0]->getPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(bodies()[2]->getPosition().x, 2.0f);
}

TEST_F(ZKPhysicsSystemTest, ASystemOfFixedBodiesHasNoHandleAndSyncsWithoutMoving)
{
    addSceneBody({0.0f, 1.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED);
    ZKControllingPhysicsSystem& system = makeSystem();
    EXPECT_TRUE(bodies().empty());
    EXPECT_EQ(system.selectHandleFromRigidBodies(), nullptr);
    system.teleportPhysicsComponent({1.0f, 2.0f, 3.0f});
    // Twelve syncs go past the skipped first one and reach a multiple of ten, where the terrain
    // check runs, so that path also meets an empty body list.
    for (int sync = 0; sync < 12; ++sync)
    {
        system.syncFromPhysics();
    }
    // Starts non-zero so that a zero length proves the call wrote to the vector even without
    // bodies.
    ZKUVector3 velocity(1.0f, 1.0f, 1.0f);
    system.getLinearVelocity(velocity);
    EXPECT_FLOAT_EQ(velocity.length(), 0.0f);
    EXPECT_FLOAT_EQ(mEntity->getWorldTransform().getTranslation().x, 10.0f);
}

TEST_F(ZKPhysicsSystemTest, FoodCollisionDisabledThenEnabledLeavesEveryBodyOnTheGameObjectLayerWithoutGroup)
{
    addSceneBody({0.0f, 5.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC);
    addSceneBody({1.0f, 5.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC);
    makeSystem();
    // Puts the first body on layer 12 in system group 7. The group sits in the upper bits of the
    // filter word, so the final comparison with exactly 4 fails if any of it is left over.
    bodies()[0]->setCollisionFilterInfo(hkpGroupFilter::calcFilterInfo(12, 7));
    mBus.dispatchTargetedMessage(kGuid, ZKUMessage(ZKUMsg::DisableFoodandAnimalCollision));
    EXPECT_EQ(bodies()[1]->getCollisionFilterInfo(), 6u);
    mBus.dispatchTargetedMessage(kGuid, ZKUMessage(ZKUMsg::EnableFoodandAnimalCollision));
    for (hkpRigidBody const* body : bodies())
    {
        EXPECT_EQ(body->getCollisionFilterInfo(), 4u);
    }
}

TEST_F(ZKPhysicsSystemTest, ABodySunkIntoTheTerrainEndsItsEntityWithABreakEffectUnlessItIsOnTheCursor)
{
    addSceneBody({0.0f, 0.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC);
    ZKControllingPhysicsSystem& system = makeSystem();
    // The box's top is at -1 + 1.2 = 0.2, while the body's centre is at y = 0, so the centre lies
    // inside the terrain. No frame is stepped, so the solver cannot push it out.
    addBox({10.0f, -1.0f, 0.0f, 0.0f}, {5.0f, 1.2f, 5.0f, 0.0f}, hkpMotion::MOTION_FIXED,
           kCollisionLayerTerrain);
    PhysicsMessageLog particles(mBus, ZKUMsg::ParticleTriggerAtTransformEvent);
    PhysicsMessageLog graveyard(mBus, ZKAMsg::EntityPutInGraveyard);

    mEntity->setProperty(kOnCursorToken, true, kAllocBucketGeneral);
    // Twenty-one syncs cover at least two multiples of ten, so the check has had its chance to
    // remove the entity while the cursor flag is set.
    for (int sync = 0; sync < 21; ++sync)
    {
        system.syncFromPhysics();
    }
    EXPECT_EQ(particles.count, 0) << "held on the cursor, it stays";

    // Once let go, the check comes with the sync counter's next multiple of ten.
    mEntity->setProperty(kOnCursorToken, false, kAllocBucketGeneral);
    // Ten syncs in a row contain exactly one multiple of ten. The loop stops at the first effect,
    // so the system is not synced again after its entity has been put in the graveyard.
    for (int sync = 0; sync < 10 && particles.count == 0; ++sync)
    {
        system.syncFromPhysics();
    }
    ASSERT_EQ(particles.count, 1);
    EXPECT_EQ(graveyard.count, 1);
    ASSERT_EQ(particles.triggers.size(), 1u);
}

TEST_F(ZKPhysicsSystemTest, ARagdollSystemHangsFromItsFixedRootAndItsEntityStandsAtTheRoot)
{
    // Two bones: a fixed hook and a toy hanging a unit below it on a limb joint.
    hkpRigidBody* const hook = addSceneBody({0.0f, 3.0f, 0.0f, 0.0f}, hkpMotion::MOTION_FIXED);
    hkpRigidBody* const toy = addSceneBody({0.0f, 2.0f, 0.0f, 0.0f}, hkpMotion::MOTION_DYNAMIC);
    auto* const joint = new hkpRagdollConstraintData();
    // The pivot is the hook's centre, a unit above the toy, with the twist axis pointing down
    // towards it. Both transforms are scene positions, before the entity's offset of 10 in x.
    joint->setInWorldSpace(toy->getTransform(), hook->getTransform(), {0.0f, 3.0f, 0.0f, 0.0f},
                           {0.0f, -1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f});
    auto* const hinge = new hkpConstraintInstance(toy, hook, joint);
    joint->removeReference();
    // Bone 0 is the root, marked by -1, and bone 1 hangs from it. The ragdoll's body list follows
    // the same order, hook then toy.
    hkInt16 parents[] = {-1, 0};
    hkaSkeleton skeleton;
    skeleton.m_parentIndices = parents;
    skeleton.m_numParentIndices = 2;
    skeleton.m_numBones = 2;
    auto* const ragdoll = new hkaRagdollInstance({hook, toy}, {hinge}, &skeleton);
    hinge->removeReference();
    // Must be set before makeSystem takes the scene away. The test drops its own reference only
    // once the system has been built.
    mScenePhysics->ragdoll = ragdoll;
    ZKControllingPhysicsSystem& system = makeSystem();
    ragdoll->removeReference();

    EXPECT_EQ(hinge->getPriority(), hkpConstraintInstance::PRIORITY_TOI);
    EXPECT_FLOAT_EQ(joint->getMaxFrictionTorque(), ZKPhysicsSystem::sMaxFrictionTorque);
    ASSERT_NE(system.getRagdoll(), nullptr);
    // Unlike a system of loose bodies, a ragdoll keeps its fixed body, so the root counts here and
    // also enters the world.
    ASSERT_EQ(bodies().size(), 2u);
    EXPECT_NE(bodies()[1], toy) << "the entity's own clone";
    EXPECT_TRUE(bodies()[1]->hasProperty(kRagdollProperty));
    // Both bodies stand at x = 10, so the tie rule alone would pick index 0. The fixed root has to
    // be passed over for index 1 to win.
    EXPECT_EQ(system.selectHandleFromRigidBodies(), bodies()[1]) << "not the fixed root";
    EXPECT_FLOAT_EQ(system.getRotationRestrictionAmount(), 0.0f);
    EXPECT_EQ(mWorld.getWorld()->getRigidBodies().size(), 2u);

    for (int i = 0; i < 30; ++i)
    {
        frame(33);
        system.syncFromPhysics();
    }
    ZKUVector3 const root = mEntity->getWorldTransform().getTranslation();
    EXPECT_FLOAT_EQ(root.x, 10.0f);
    // The entity was spawned at y = 0, so reaching 3 shows that the syncs moved it to the root
    // body.
    EXPECT_FLOAT_EQ(root.y, 3.0f) << "the entity stands at the root bone's body";
    EXPECT_NEAR(bodies()[1]->getPosition().y, 2.0f, 0.1f) << "the toy hangs on its joint";
    ASSERT_EQ(system.getStanceModelSpace().size(), 2u);
    // Stance is relative to the root: the toy at y = 2 under a root at y = 3 gives -1. The
    // tolerance leaves room for the joint to give a little over the 30 frames.
    EXPECT_NEAR(system.getStanceModelSpace()[1].m_translation.y, -1.0f, 0.1f);
    system.removeAllObjectsFromWorld();
    EXPECT_TRUE(mWorld.getWorld()->getRigidBodies().empty());
}
