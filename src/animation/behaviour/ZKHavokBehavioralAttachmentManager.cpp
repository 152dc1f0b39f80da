/*
 * Mirrors the attachments of the kit's manager in three parallel lists of held entities, bodies
 * and saved inertias. Each update with a real physics step advances the kit first, then compares
 * its attachments with the lists: entries no longer held are restored and erased, new ones are
 * saved, calmed and added. The attacher and attachee queries read the kit's attachments directly,
 * so they can run ahead of the lists until the next update. init has to supply the entity manager
 * before a side can resolve to an entity.
 */
#include "animation/behaviour/ZKHavokBehavioralAttachmentManager.h"

#include "behaviour/hkbAttachmentManager.h"
#include "core/memory/eAllocBucket.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpRigidBody.h"
#include "property/keys/ZKUPropKeys.h"

#include <cmath>

namespace
{
constexpr float kNoStep = 0.0001f;
// A carried body turns as if heavy (inverse inertia 0.1), so the jaw does not spin it.
constexpr float kCalmInertia = 10.0f;
constexpr auto kAllocBucketAttachedFlag = kAllocBucketLoading;
} // namespace

ZKHavokBehavioralAttachmentManager::ZKHavokBehavioralAttachmentManager(IZKHavokPhysicsWorld const& world,
                                                                       IZKUMessageHandler& handler)
    : ZKUListener(handler), mWorld(world), mpKit(new hkbAttachmentManager())
{
    handler.subscribeToMessage(ZKUMsg::AttachmentCleanup, this);
}

ZKHavokBehavioralAttachmentManager::~ZKHavokBehavioralAttachmentManager()
{
    mpKit->removeReference();
}

void ZKHavokBehavioralAttachmentManager::init(IZKEntityMgr* entities)
{
    mpEntities = entities;
}

void ZKHavokBehavioralAttachmentManager::update()
{
    float const step = mWorld.getTotalPhysicsStepAmount();
    // A frame without a physics step leaves both the kit and the lists as they were; a step of
    // 0.00005 counts as none, one of 0.016 does not.
    if (std::fabs(step) <= kNoStep)
    {
        return;
    }
    mpKit->update(step);
    updateAttachedEntities();
}

hkpRigidBody* ZKHavokBehavioralAttachmentManager::sideBody(hkbHandle const& side)
{
    if (side.m_character == nullptr)
    {
        return side.m_rigidBody;
    }
    // A character's side names the bone it is attached at, but the owner is looked up through the
    // root body, so a copy of the handle is set to bone 0 and the caller's stays as it is.
    hkbHandle root = side;
    root.m_boneIndex = 0;
    return hkbAttachmentManager::getHandleBody(root);
}

ZKEntityHandle ZKHavokBehavioralAttachmentManager::sideEntity(hkbHandle const& side) const
{
    // Without a body, or before init, the result is an empty handle.
    hkpRigidBody const* const body = sideBody(side);
    if (body == nullptr || mpEntities == nullptr)
    {
        return ZKEntityHandle();
    }
    return ZKEntityHandle(ZKHavokUtil::ownerGUID(*body), mpEntities);
}

bool ZKHavokBehavioralAttachmentManager::entityIsAttacher(ZKEntityHandle const& attacher,
                                                          ZKEntityHandle& attachee) const
{
    // The first matching attachment wins, so an entity that holds several others reports just one
    // of them.
    for (hkbAttachmentInstance const* const instance : mpKit->getAttachments())
    {
        if (sideEntity(instance->m_attacherHandle).getGUID() == attacher.getGUID())
        {
            attachee = sideEntity(instance->m_attacheeHandle);
            return true;
        }
    }
    attachee = ZKEntityHandle();
    return false;
}

bool ZKHavokBehavioralAttachmentManager::entityIsAttachee(ZKEntityHandle const& attachee,
                                                          ZKEntityHandle& attacher) const
{
    for (hkbAttachmentInstance const* const instance : mpKit->getAttachments())
    {
        if (sideEntity(instance->m_attacheeHandle).getGUID() == attachee.getGUID())
        {
            attacher = sideEntity(instance->m_attacherHandle);
            return true;
        }
    }
    attacher = ZKEntityHandle();
    return false;
}

bool ZKHavokBehavioralAttachmentManager::attachmentExists(ZKEntityHandle const& attacher,
                                                          ZKEntityHandle const& attachee) const
{
    for (hkbAttachmentInstance const* const instance : mpKit->getAttachments())
    {
        if (sideEntity(instance->m_attacherHandle).getGUID() == attacher.getGUID() &&
            sideEntity(instance->m_attacheeHandle).getGUID() == attachee.getGUID())
        {
            return true;
        }
    }
    return false;
}

bool ZKHavokBehavioralAttachmentManager::isAttachee(unsigned int guid) const
{
    ZKEntityHandle holder;
    return entityIsAttachee(ZKEntityHandle(guid, mpEntities), holder);
}

void ZKHavokBehavioralAttachmentManager::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != ZKUMsg::AttachmentCleanup)
    {
        return;
    }
    // Runs from the back, so an erase shifts only entries already checked: with three entries the
    // order is 2, 1, 0. Only the lists change here; the body and "IsAttached" are not touched.
    for (std::size_t entry = mAttached.size(); entry-- > 0;)
    {
        if (!isAttachee(mAttached[entry].getGUID()))
        {
            erase(entry);
        }
    }
}

void ZKHavokBehavioralAttachmentManager::updateAttachedEntities()
{
    // An entity handed from one holder to another between two updates is still an attachee, so it
    // keeps its entry and its first saved inertia.
    detachFreedEntities();
    attachNewEntities();
}

// An entity that is gone stays listed: its body may still be held until the graph lets go.
void ZKHavokBehavioralAttachmentManager::detachFreedEntities()
{
    // The index moves on only when the entry stays. With A, B, C listed and B free, the erase at 1
    // brings C to 1, and the next round checks it there.
    std::size_t entry = 0;
    while (entry < mAttached.size())
    {
        IZKEntity* const entity = mAttached[entry].operator->();
        if (entity == nullptr || isAttachee(mAttached[entry].getGUID()))
        {
            ++entry;
            continue;
        }
        entity->setProperty(kIsAttachedToken, false, kAllocBucketAttachedFlag);
        // restoreBody reads the saved inertia at this index, so it has to run before erase.
        restoreBody(*entity, *mBodies[entry], entry);
        erase(entry);
    }
}

void ZKHavokBehavioralAttachmentManager::attachNewEntities()
{
    for (hkbAttachmentInstance const* const instance : mpKit->getAttachments())
    {
        ZKEntityHandle attachee = sideEntity(instance->m_attacheeHandle);
        hkpRigidBody* const body = sideBody(instance->m_attacheeHandle);
        IZKEntity* const entity = attachee.operator->();
        if (entity == nullptr || body == nullptr)
        {
            continue;
        }
        // An entity is taken up once, even when two attachments hold it. A second entry would save
        // the calmed inertia, 10 on the diagonal, as if it were the original.
        bool known = false;
        for (ZKEntityHandle const& held : mAttached)
        {
            known = known || held.getGUID() == attachee.getGUID();
        }
        if (known)
        {
            continue;
        }
        mAttached.push_back(attachee);
        // The inertia is read before calmAttachmentBody overwrites it. The three lists grow
        // together so that one index fits them all.
        hkMatrix3 inertia;
        body->getInertiaLocal(inertia);
        mInertias.push_back(inertia);
        mBodies.push_back(body);
        if (!body->hasProperty(kRagdollProperty))
        {
            calmAttachmentBody(*body);
            body->activate();
            body->setAngularVelocity(hkVector4{});
        }
        entity->setProperty(kIsAttachedToken, true, kAllocBucketAttachedFlag);
    }
}

// A ragdoll gets its saved inertia back on every body; a plain body its own, and a physics system
// its original parameters.
void ZKHavokBehavioralAttachmentManager::restoreBody(IZKEntity& entity, hkpRigidBody& body, std::size_t entry)
{
    if (!body.hasProperty(kRagdollProperty))
    {
        body.setInertiaLocal(mInertias[entry]);
        if (IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(entity))
        {
            physics->resetToOriginalParams();
        }
        return;
    }
    // The property holds an untyped pointer, so the cast relies on kRagdollProperty being set with
    // a hkaRagdollInstance.
    auto const* const ragdoll =
        static_cast<hkaRagdollInstance const*>(body.getProperty(kRagdollProperty).getPtr());
    for (hkpRigidBody* const part : ragdoll->getRigidBodyArray())
    {
        part->setInertiaLocal(mInertias[entry]);
    }
}

void ZKHavokBehavioralAttachmentManager::calmAttachmentBody(hkpRigidBody& body)
{
    // Forces do not turn fixed or keyframed bodies, so their inertia is left alone.
    if (body.isFixedOrKeyframed())
    {
        return;
    }
    hkMatrix3 calm;
    calm.m_col0.x = kCalmInertia;
    calm.m_col1.y = kCalmInertia;
    calm.m_col2.z = kCalmInertia;
    body.setInertiaLocal(calm);
}

void ZKHavokBehavioralAttachmentManager::erase(std::size_t entry)
{
    // entry must be below the list size. All three lists lose the same index, otherwise later
    // entries would pair an entity with another's body and inertia.
    auto const at = static_cast<std::ptrdiff_t>(entry);
    mAttached.erase(mAttached.begin() + at);
    mBodies.erase(mBodies.begin() + at);
    mInertias.erase(mInertias.begin() + at);
}
