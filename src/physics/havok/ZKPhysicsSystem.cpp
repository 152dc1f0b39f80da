/*
 * Runs an entity's physics over bodies taken from its scene, either as a ragdoll or as a plain
 * system of bodies. initializePhysics prepares the scene's bodies as templates and then calls
 * initialize(); the later methods work on whatever getBodies() returns at that moment.
 * syncFromPhysics carries results back: the entity follows the ragdoll's root bone, and a pending
 * restore is counted down there. mWorldFromModel is shared by body placement, the stance and
 * handle selection. Constraints and actions are held as raw pointers and detached in the
 * destructor.
 */
#include "physics/havok/ZKPhysicsSystem.h"

#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "physics/IZKCollisionGroup.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/IZKPhysicsShapePool.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokConstraintFactory.h"
#include "physics/havok/ZKHavokEntityAction.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physics/havok/ZKRigidBody.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpFirstCdBodyPairCollector.h"
#include "physkit/hkpGroupFilter.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpRagdollConstraintData.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"
#include "render/scene/ZKGScene.h"

#include <algorithm>

namespace
{
// Lets getBodies() return a reference even when there is neither a ragdoll nor a system.
std::vector<hkpRigidBody*> const sPhysicsSystemNoBodies;

// The first value wins: a key that is already present keeps its value, so preparing the same scene
// bodies again adds no duplicates.
void physicsSystemAddProperty(hkpRigidBody& body, int key, hkpPropertyValue value)
{
    if (!body.hasProperty(static_cast<hkUint32>(key)))
    {
        body.addProperty(static_cast<hkUint32>(key), value);
    }
}

hkpPropertyValue physicsSystemReal(float value)
{
    hkpPropertyValue out;
    out.setReal(value);
    return out;
}
} // namespace

ZKPhysicsSystem::ZKPhysicsSystem(IZKUMessageHandler& bus, ZKURefCountedPtr<ZKGScene> scene)
    : ZKUListener(bus), mScene(std::move(scene))
{
}

ZKPhysicsSystem::~ZKPhysicsSystem()
{
    // Constraints and actions are detached before the template references are dropped, while the
    // objects they work on can still be reached.
    clearConstraints();
    clearActions();
    if (mpTemplateRagdoll != nullptr)
    {
        mpTemplateRagdoll->removeReference();
    }
    if (mpTemplateSystem != nullptr)
    {
        mpTemplateSystem->removeReference();
    }
    // Set only at the end of initializePhysics, so a system that returned early there has nothing
    // to unsubscribe.
    if (mSubscribed)
    {
        getMessageHandler().unsubscribeToTargetedMessage(mEntity.getGUID(),
                                                         ZKUMsg::DisableFoodandAnimalCollision, this);
        getMessageHandler().unsubscribeToTargetedMessage(mEntity.getGUID(),
                                                         ZKUMsg::EnableFoodandAnimalCollision, this);
    }
}

// A ragdoll takes precedence over a plain system. With neither, the list is empty, so callers can
// loop without a null check.
std::vector<hkpRigidBody*> const& ZKPhysicsSystem::getBodies() const
{
    if (mpRagdoll != nullptr)
    {
        return mpRagdoll->getRigidBodyArray();
    }
    return mpSystem != nullptr ? mpSystem->getRigidBodies() : sPhysicsSystemNoBodies;
}

bool ZKPhysicsSystem::fixed(hkpRigidBody const* body)
{
    return body->getMotionType() == hkpMotion::MOTION_FIXED;
}

IZKGScenePhysics const* ZKPhysicsSystem::getScenePhysics() const
{
    return mScene.get();
}

IZKGSceneCameras const* ZKPhysicsSystem::getSceneCameras() const
{
    return mScene.get();
}

void ZKPhysicsSystem::createAnimationControllersFromScene(ZKRSkeleton::Controllers& out)
{
    if (mScene)
    {
        mScene->createAnimationControllers(out);
    }
}

// Without a scene or a world this stops after storing the entity and world, leaving no templates
// and no subscriptions. Otherwise the order matters: templates are prepared and mWorldFromModel is
// set before initialize(), and the sizes that depend on the bodies are taken after it.
void ZKPhysicsSystem::initializePhysics(IZKUMessageHandler&, IZKEntityMgr&, ZKEntityHandle const& entity,
                                        eControllerType, IZKPhysicsShapePool* shapePool, IZKWater*,
                                        IZKHavokPhysicsWorld* world)
{
    mEntity = entity;
    mpWorld = world != nullptr ? world->getWorld() : nullptr;
    if (!mScene || mpWorld == nullptr)
    {
        return;
    }
    if (hkaRagdollInstance* const ragdoll = mScene->getRagdollInstance())
    {
        mpTemplateRagdoll = ragdoll;
        // The scene's ragdoll is shared, so a reference is added here, whereas the new system in
        // the other branch starts with one of its own. Either way the destructor releases exactly
        // one.
        ragdoll->addReference();
        for (hkpConstraintInstance* constraint : ragdoll->getConstraintArray())
        {
            // Time-of-impact priority has the joints solved during continuous collision steps too,
            // which keeps limbs from being pulled apart by fast impacts.
            constraint->setPriority(hkpConstraintInstance::PRIORITY_TOI);
            if (auto* const joint = dynamic_cast<hkpRagdollConstraintData*>(constraint->getData()))
            {
                joint->setMaxFrictionTorque(sMaxFrictionTorque);
            }
        }
        // One slot per bone, since syncEntityPositionToPhysical has the whole pose written
        // straight into this buffer.
        mStance.resize(static_cast<std::size_t>(ragdoll->getNumBones()));
    }
    else
    {
        mpTemplateSystem = new hkpPhysicsSystem();
        for (unsigned int i = 0; i < mScene->getRigidBodyCount(); ++i)
        {
            // Fixed bodies are left out of the template system, though prepareSceneBodies still
            // marks them.
            if (hkpRigidBody* const body = mScene->getRigidBody(i); notFixed(body))
            {
                mpTemplateSystem->addRigidBody(body);
            }
        }
    }
    prepareSceneBodies();
    processSceneForInteractableShapes(shapePool);
    if (IZKEntity const* const owner = mEntity.getConst())
    {
        mWorldFromModel = ZKHWorldToHavok(owner->getWorldTransform());
    }
    initialize();
    // Sized once the bodies are known; propagateConstraintChange writes to it by body index
    // without checking the range.
    mRecordedPositions.resize(getBodies().size());
    getMessageHandler().subscribeToTargetedMessage(mEntity.getGUID(), ZKUMsg::DisableFoodandAnimalCollision,
                                                   this);
    getMessageHandler().subscribeToTargetedMessage(mEntity.getGUID(), ZKUMsg::EnableFoodandAnimalCollision,
                                                   this);
    mSubscribed = true;
}

// The scene's bodies are the templates the clones copy, so these settings reach every clone.
void ZKPhysicsSystem::prepareSceneBodies()
{
    for (unsigned int i = 0; i < mScene->getRigidBodyCount(); ++i)
    {
        hkpRigidBody& body = *mScene->getRigidBody(i);
        body.setDeactivator(hkpRigidBodyDeactivator::DEACTIVATOR_NEVER);
        if (fixed(&body))
        {
            physicsSystemAddProperty(body, kFixedBodyProperty, physicsSystemReal(kFixedBodyValue));
            // Fixed bodies do not move, so the velocity limit, the critical quality and the volume
            // are set only for the others.
            continue;
        }
        body.setMaxLinearVelocity(kMaxLinearVelocity);
        body.setQualityType(HK_COLLIDABLE_QUALITY_CRITICAL);
        physicsSystemAddProperty(body, kMovableBodyProperty, hkpPropertyValue(1));
        ZKRigidBody::addVolume(body);
    }
}

void ZKPhysicsSystem::processSceneForInteractableShapes(IZKPhysicsShapePool* pool)
{
    IZKGScenePhysics::ShapeMap interactables;
    if (pool != nullptr && mScene->getShapeList(interactables, kCollisionLayerInteractableShapes))
    {
        // Only the shape with the lowest key is registered: keys 7, 3 and 5 give the one under 3.
        // The dereference needs at least one entry in the map.
        auto const lowest =
            std::ranges::min_element(interactables, {}, [](auto const& entry) { return entry.key; });
        pool->registerShape(lowest->value, nullptr, mEntity);
    }
}

// Gives the bodies one shared group id, taken from the group if there is one, else from the
// world's group filter. With neither, the id stays 0.
void ZKPhysicsSystem::setRigidBodies(IZKCollisionGroup const* group, hkaRagdollInstance* ragdoll)
{
    unsigned int groupId = 0;
    if (group != nullptr)
    {
        groupId = group->getCollisionGroupID();
    }
    else if (auto* const filter = dynamic_cast<hkpGroupFilter*>(mpWorld->getCollisionFilter()))
    {
        // A system group of the system's own, as a collision group made for it would give.
        groupId = static_cast<unsigned int>(filter->getNewSystemGroup()) + 1;
    }
    for (hkpRigidBody* body : getBodies())
    {
        setRigidBodyProperties(*body, groupId, ragdoll);
    }
}

// Run this once for a given set of bodies: both the placement and the inertia scaling build on the
// body's current values, so a second call would apply them again.
void ZKPhysicsSystem::setRigidBodyProperties(hkpRigidBody& body, unsigned int groupId,
                                             hkaRagdollInstance* ragdoll)
{
    if (notFixed(&body))
    {
        body.setMass(std::max(body.getMass(), kMinMass));
        // The group goes in the upper 16 bits and only the old layer is kept below: group 3 with
        // layer 2 gives 196610.
        body.setCollisionFilterInfo(
            (groupId << 16) |
            static_cast<hkUint32>(hkpGroupFilter::getLayerFromFilterInfo(body.getCollisionFilterInfo())));
    }
    hkTransform entity;
    // Scale is dropped because a rigid body's transform can hold only rotation and translation.
    mWorldFromModel.copyToTransformNoScale(entity);
    hkTransform placed;
    placed.setMul(entity, body.getTransform());
    hkVector4 const& own = body.getTransform().m_translation;
    // Replaces the translation from setMul with a plain sum, so the body's own offset is not
    // turned by the entity's rotation: (5, 0, 0) and (1, 0, 0) give (6, 0, 0).
    placed.m_translation = {mWorldFromModel.m_translation.x + own.x, mWorldFromModel.m_translation.y + own.y,
                            mWorldFromModel.m_translation.z + own.z, 0.0f};
    body.setTransform(placed);
    hkMatrix3 inertia;
    body.getInertiaLocal(inertia);
    for (int column = 0; column < 3; ++column)
    {
        hkVector4& c = inertia.getColumn(column);
        c = {c.x * kInertiaScale, c.y * kInertiaScale, c.z * kInertiaScale, 0.0f};
    }
    body.setInertiaLocal(inertia);
    if (ragdoll != nullptr && !body.hasProperty(kRagdollProperty))
    {
        // Lets code that holds only the body find its ragdoll; an existing value is left alone.
        hkpPropertyValue value;
        value.setPtr(ragdoll);
        body.addProperty(kRagdollProperty, value);
    }
    mOriginal = {body.getAngularVelocity(), body.getFriction(), body.getAngularDamping(), inertia};
}

// Tags the bodies with the entity's GUID. ZKPhysicsShapePool reads the same key to find out whose
// body overlaps a query shape, and passes over bodies without it.
void ZKPhysicsSystem::addParentToRigidBodies()
{
    for (hkpRigidBody* body : getBodies())
    {
        physicsSystemAddProperty(*body, kOwningEntityProperty,
                                 hkpPropertyValue(static_cast<int>(mEntity.getGUID())));
    }
}

void ZKPhysicsSystem::syncFromPhysics()
{
    // The first call does nothing else, so neither the restore count nor the sync count advances
    // on it.
    if (mFirstSync)
    {
        mFirstSync = false;
        return;
    }
    // The bone count is checked because the root position is read from bone 0.
    if (mpRagdoll != nullptr && mpRagdoll->getNumBones() > 0)
    {
        syncEntityPositionToPhysical();
    }
    // The count is raised before the test, so with a delay of 2 the restore would come on the
    // third sync.
    if (mRestore && ++mRestoreCount > kRestoreDelay)
    {
        restoreOriginalParams();
        mRestore = false;
        mRestoreCount = 0;
    }
    ++mSyncCount;
    updateSynchronizers();
}

// The entity stands where the ragdoll's root bone is; the stance follows the bodies.
void ZKPhysicsSystem::syncEntityPositionToPhysical()
{
    hkVector4 const& root = mpRagdoll->getRigidBodyOfBone(0)->getPosition();
    if (IZKEntity* const owner = mEntity.operator->())
    {
        owner->setWorldTranslation(ZKHavokUtil::toEngine(root));
    }
    // The new root position must be in place before the pose is read, as the stance is worked out
    // relative to this transform. Its rotation is left as it was.
    mWorldFromModel.m_translation = root;
    mpRagdoll->getPoseModelSpace(mStance.data(), mWorldFromModel);
}

void ZKPhysicsSystem::restoreOriginalParams()
{
    for (hkpRigidBody* body : getBodies())
    {
        body->activate();
        body->setAngularVelocity(mOriginal.angularVelocity);
        body->setFriction(mOriginal.friction);
        body->setAngularDamping(mOriginal.angularDamping);
        body->setInertiaLocal(mOriginal.inertia);
    }
}

// Fixed bodies are moved as well, but only the others have their velocities cleared, so that they
// do not carry their old motion to the new place.
void ZKPhysicsSystem::translatePhysicsEntity(hkVector4 const& offset)
{
    for (hkpRigidBody* body : getBodies())
    {
        hkVector4 const& p = body->getPosition();
        body->setPosition({p.x + offset.x, p.y + offset.y, p.z + offset.z, 0.0f});
        if (notFixed(body))
        {
            body->setLinearVelocity({});
            body->setAngularVelocity({});
        }
    }
}

void ZKPhysicsSystem::teleportPhysicsComponent(ZKUVector3 const& position)
{
    if (!getBodies().empty())
    {
        // The offset is measured from the first body, which lands on the position while the rest
        // keep their layout. With bodies at x 1 and 2 and a target of 5, they end at 5 and 6.
        translatePhysicsEntity(
            ZKHavokUtil::toKit(position - ZKHavokUtil::toEngine(getBodies().front()->getPosition())));
    }
}

void ZKPhysicsSystem::applyImpulse(ZKUVector3 const& impulse)
{
    for (hkpRigidBody* body : getBodies())
    {
        if (notFixed(body))
        {
            body->activate();
            // Multiplying by mass makes the argument a velocity change shared by all movable
            // bodies: 2 on a body of mass 3 becomes an impulse of 6, which adds 2 to its speed.
            body->applyLinearImpulse(ZKHavokUtil::toKit(impulse * body->getMass()));
        }
    }
}

// A plain average, not weighted by mass, in which fixed bodies count too: velocities of 2 and 0
// give 1. The test for an empty list avoids dividing by zero.
void ZKPhysicsSystem::getLinearVelocity(ZKUVector3& out) const
{
    out = ZKUVector3();
    for (hkpRigidBody const* body : getBodies())
    {
        out += ZKHavokUtil::toEngine(body->getLinearVelocity());
    }
    if (!getBodies().empty())
    {
        out *= 1.0f / static_cast<float>(getBodies().size());
    }
}

void ZKPhysicsSystem::getAngularVelocity(ZKUVector3& out) const
{
    out = ZKUVector3();
    for (hkpRigidBody const* body : getBodies())
    {
        out += ZKHavokUtil::toEngine(body->getAngularVelocity());
    }
    if (!getBodies().empty())
    {
        out *= 1.0f / static_cast<float>(getBodies().size());
    }
}

// The first overlapping pair settles the answer, at any depth. A body outside a world has nothing
// to overlap and gives false.
bool ZKPhysicsSystem::penetrates(hkpRigidBody const& body) const
{
    hkpWorld const* const world = body.getWorld();
    if (world == nullptr)
    {
        return false;
    }
    hkpFirstCdBodyPairCollector collector;
    world->getPenetrations(body.getCollidable(), *world->getCollisionInput(), collector);
    return collector.hasHit();
}

// Moves the bodies one by one and stops at the first that would overlap something, so a blocked
// move leaves no body displaced.
void ZKPhysicsSystem::propagateConstraintChange(hkVector4 const& offset)
{
    std::vector<hkpRigidBody*> const& bodies = getBodies();
    for (std::size_t i = 0; i < bodies.size(); ++i)
    {
        hkpRigidBody& body = *bodies[i];
        hkVector4 const p = body.getPosition();
        mRecordedPositions[i] = p;
        body.setPosition({p.x + offset.x, p.y + offset.y, p.z + offset.z, 0.0f});
        if (penetrates(body))
        {
            // Bodies from the first to the current one go back to their recorded positions; if the
            // third is blocked, those at 0, 1 and 2 are restored and later ones were not yet
            // touched.
            for (std::size_t back = 0; back <= i; ++back)
            {
                bodies[back]->setPosition(mRecordedPositions[back]);
            }
            return;
        }
        body.activate();
        hkVector4 const v = body.getLinearVelocity();
        body.setLinearVelocity({v.x + offset.x, v.y + offset.y, v.z + offset.z, 0.0f});
    }
}

// Picks the movable body whose centre of mass has the greatest x. Equal values keep the earlier
// body: x values of 1, 4 and 4 select the second. It also brings mWorldFromModel up to date with
// the entity.
hkpRigidBody* ZKPhysicsSystem::selectHandleFromRigidBodies()
{
    std::vector<hkpRigidBody*> const& bodies = getBodies();
    if (IZKEntity const* const owner = mEntity.getConst())
    {
        mWorldFromModel = ZKHWorldToHavok(owner->getWorldTransform());
    }
    // One leading fixed body is skipped if others follow. An empty list, a lone fixed body or a
    // second fixed body in a row gives null.
    std::size_t first = bodies.size() > 1 && fixed(bodies[0]) ? 1 : 0;
    if (first >= bodies.size() || fixed(bodies[first]))
    {
        return nullptr;
    }
    hkpRigidBody* candidate = bodies[first];
    for (std::size_t i = first + 1; i < bodies.size(); ++i)
    {
        if (notFixed(bodies[i]) && ZKHavokConstraintFactory::centreOfMass(*bodies[i]).x >
                                       ZKHavokConstraintFactory::centreOfMass(*candidate).x)
        {
            candidate = bodies[i];
        }
    }
    return candidate;
}

float ZKPhysicsSystem::getRotationRestrictionAmount()
{
    return mpRagdoll != nullptr ? 0.0f : 0.5f;
}

void ZKPhysicsSystem::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKUMsg::DisableFoodandAnimalCollision)
    {
        setFoodCollision(kCollisionLayerAllCollisionsExceptAnimal);
    }
    else if (message.getTypeId() == ZKUMsg::EnableFoodandAnimalCollision)
    {
        setFoodCollision(kCollisionLayerGameObject);
    }
}

void ZKPhysicsSystem::setFoodCollision(unsigned int filterInfo)
{
    for (hkpRigidBody* body : getBodies())
    {
        body->setCollisionFilterInfo(filterInfo);
        // The world keeps earlier filter results for existing pairs, so it has to check them again
        // before the new info takes effect. A body outside a world needs no such update.
        if (hkpWorld* const world = body->getWorld())
        {
            world->updateCollisionFilterOnEntity(body, HK_UPDATE_FILTER_ON_ENTITY_FULL_CHECK,
                                                 HK_UPDATE_COLLECTION_FILTER_PROCESS_SHAPE_COLLECTIONS);
        }
    }
}

// The constraint is recorded but not owned: it must outlive its entry here, since clearConstraints
// and the destructor still call it.
void ZKPhysicsSystem::applyConstraint(IZKPhysicsConstraint& constraint)
{
    mConstraints.push_back(&constraint);
    constraint.applyToConstrainable(*this);
}

void ZKPhysicsSystem::removeConstraint(IZKPhysicsConstraint& constraint)
{
    if (auto const found = std::ranges::find(mConstraints, &constraint); found != mConstraints.end())
    {
        mConstraints.erase(found);
    }
    // Called even when the constraint was not in the list.
    constraint.removeConstraint();
}

void ZKPhysicsSystem::clearConstraints()
{
    // The list is walked directly, so removeConstraint must not add to or erase from it.
    for (IZKPhysicsConstraint* constraint : mConstraints)
    {
        constraint->removeConstraint();
    }
    mConstraints.clear();
}

// Actions of another type are ignored. Fixed bodies are not handed over, and bodies that appear
// later are not added to actions already recorded.
void ZKPhysicsSystem::addAction(IZKPhysicsEntityAction& action)
{
    auto* const kitAction = dynamic_cast<ZKHavokEntityAction*>(&action);
    if (kitAction == nullptr)
    {
        return;
    }
    for (hkpRigidBody* body : getBodies())
    {
        if (notFixed(body))
        {
            kitAction->addEntity(body);
        }
    }
    mActions.push_back(kitAction);
}

void ZKPhysicsSystem::removeAction(IZKPhysicsEntityAction& action)
{
    // A failed cast searches for null, which addAction never stores, so an action of another type
    // is simply not found.
    auto const found = std::ranges::find(mActions, dynamic_cast<ZKHavokEntityAction*>(&action));
    if (found == mActions.end())
    {
        return;
    }
    // Goes over fixed bodies too, although addAction skipped them, so removeEntity also gets
    // bodies that were never added.
    for (hkpRigidBody* body : getBodies())
    {
        (*found)->removeEntity(body);
    }
    mActions.erase(found);
}

// Detaches the current bodies from the actions before forgetting them; the actions themselves are
// not deleted.
void ZKPhysicsSystem::clearActions()
{
    for (ZKHavokEntityAction* action : mActions)
    {
        for (hkpRigidBody* body : getBodies())
        {
            action->removeEntity(body);
        }
    }
    mActions.clear();
}
