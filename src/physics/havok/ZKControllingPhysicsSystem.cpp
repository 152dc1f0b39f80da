/*
 * Gives an entity its simulated bodies from a clone of either a template ragdoll or a template
 * physics system. Initialization picks one of the two, and from then on whether mpRagdoll is null
 * decides the branch taken when entering the world, leaving it and syncing. A ragdoll drives the
 * entity's base pose, while a plain system drives the entity through a single body. Syncs are also
 * where sunken bodies are looked for, ahead of the copying.
 */
#include "physics/havok/ZKControllingPhysicsSystem.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUParticleAtTransformEventMessage.h"
#include "entity/IZKEntity.h"
#include "physics/IZKCollisionGroup.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physics/havok/ZKPhysicsCollisionUtilities.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKPropKeys.h"
#include "render/scene/ZKGScene.h"

ZKControllingPhysicsSystem::ZKControllingPhysicsSystem(IZKUMessageHandler& bus,
                                                       ZKURefCountedPtr<ZKGScene> scene,
                                                       IZKEntityMgr& entities)
    : ZKPhysicsSystem(bus, std::move(scene)), mEntities(entities)
{
}

ZKControllingPhysicsSystem::~ZKControllingPhysicsSystem()
{
    // Has to come before the references are dropped, because leaving the world still hands
    // mpRagdoll or mpSystem to the kit.
    removeAllObjectsFromWorld();
    if (mpRagdoll != nullptr)
    {
        mpRagdoll->removeReference();
        mpRagdoll = nullptr;
    }
    if (mpSystem != nullptr)
    {
        mpSystem->removeReference();
        mpSystem = nullptr;
    }
}

void ZKControllingPhysicsSystem::initialize()
{
    IZKEntity* const owner = getOwningEntity().operator->();
    // The property stores a pointer to the group pointer, so either level may be null; the bodies
    // are then set up with a null group.
    IZKCollisionGroup* const* const group =
        owner != nullptr ? owner->getCheckedPointer<IZKCollisionGroup*>(kCollisionGroupPtrToken) : nullptr;
    IZKCollisionGroup const* const collisionGroup = group != nullptr ? *group : nullptr;
    if (hkaRagdollInstance* const ragdoll = getTemplateRagdoll())
    {
        // A template ragdoll wins over a template system: the early return below leaves mpSystem
        // null. The clone's reference belongs to this object until the destructor.
        mpRagdoll = ragdoll->clone(hkaRagdollInstance::CLONE_INSTANCES_ONLY);
        setRigidBodies(collisionGroup, mpRagdoll);
        addParentToRigidBodies();
        if (hkaPose* const pose = getScene().getBasePose())
        {
            mPoseSync.initialize(*this, *pose);
        }
        return;
    }
    mpSystem = getTemplateSystem()->clone();
    setRigidBodies(collisionGroup, nullptr);
    addParentToRigidBodies();
    // A system of fixed bodies only has nothing to follow.
    if (!getBodies().empty() && owner != nullptr)
    {
        mBodySync.initialize(*getBodies().back(), *owner);
    }
}

void ZKControllingPhysicsSystem::addObjectToWorld(ZKUTransform const&)
{
    // Without a kit world mInWorld stays false, so a later call can still add the bodies.
    if (mInWorld || getKitWorld() == nullptr)
    {
        return;
    }
    if (mpRagdoll != nullptr)
    {
        mpRagdoll->addToWorld(getKitWorld(), true);
    }
    else if (mpSystem != nullptr)
    {
        getKitWorld()->addPhysicsSystem(mpSystem);
    }
    mInWorld = true;
}

void ZKControllingPhysicsSystem::removeAllObjectsFromWorld()
{
    // Done ahead of the mInWorld test, so constraints and actions are cleared even when the bodies
    // were never added.
    clearConstraints();
    clearActions();
    if (!mInWorld)
    {
        return;
    }
    if (mpRagdoll != nullptr)
    {
        mpRagdoll->removeFromWorld();
    }
    else if (mpSystem != nullptr)
    {
        getKitWorld()->removePhysicsSystem(mpSystem);
    }
    mInWorld = false;
}

void ZKControllingPhysicsSystem::updateSynchronizers()
{
    IZKEntity const* const owner = getOwningEntity().getConst();
    bool const onCursor = owner != nullptr && owner->getBool(kOnCursorToken, false);
    // While the entity is on the cursor the count is not reset here, so after release the check
    // waits for the next multiple of the period.
    if (!onCursor && getSyncCount() % kVerificationPeriod == 0)
    {
        resetSyncCount();
        if (verifyBodies())
        {
            // Skips this sync, since the entity has just been asked to go.
            return;
        }
    }
    if (mpRagdoll != nullptr)
    {
        mPoseSync.update();
    }
    else
    {
        mBodySync.update();
    }
}

bool ZKControllingPhysicsSystem::verifyBodies()
{
    if (ZKPhysicsCollisionUtilities::isDisabled())
    {
        return false;
    }
    // Stops at the first embedded body, so one call gives at most one effect and one removal,
    // however many bodies have sunk.
    for (hkpRigidBody* body : getBodies())
    {
        if (!ZKPhysicsCollisionUtilities::isObjectEmbedded(body, kCollisionLayerTerrain))
        {
            continue;
        }
        // The body is read before its entity is asked to go; the entity goes after the sync.
        ZKUTransform at = ZKHavokUtil::toEngine(body->getTransform());
        at.setTranslation(at.getTranslation() + ZKUVector3(0.0f, kParticleLift, 0.0f));
        bool const forceIdentity = false;
        getMessageHandler().dispatchMessage(
            ZKUParticleAtTransformEventMessage(at, ZKUResourceName(kBreakParticles), forceIdentity));
        ZKPhysicsCollisionUtilities::removeExistingEmbeddedObject(body, mEntities);
        return true;
    }
    return false;
}
