/*
 * Holds the entities from creation to deletion and announces the stages through the message
 * handler. Creation has the factory fill a group, then takes a reference to each member, puts it
 * into the world and connects attachments. Destruction has two steps: destroyEntity queues a
 * handle in mGraveyard and clears nav and instance data at once, while the next update takes the
 * entity out of the world and drops the reference in mHeld. deleteAllEntities deletes without
 * queueing, so the saved instances of those entities stay.
 */
#include "game/entity/QXEntityMgr.h"

#include "core/math/IZKTimeProvider.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKEntityMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityCollector.h"
#include "entity/ZKEntityDeletionOperator.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "game/animal/IQXAttachmentSetManager.h"
#include "game/animal/IQXEntityInstanceDataCopier.h"
#include "game/entity/IZKEntityFactory.h"
#include "game/entity/QXNavRepRemover.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/IZKWater.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

#include <algorithm>

// Gathers the entities attached to one entity, for destroying them after it.
class QXEntityMgrAttachedCollector final : public IZKEntityCollector
{
public:
    void add(IZKEntity* entity) override { entities.push_back(entity); }
    std::vector<IZKEntity*> entities;
};

QXEntityMgr::QXEntityMgr(IZKUMessageHandler& handler, IZKEntityFactory& factory, Services const& services,
                         ZKStringToken const& instanceName, IZKTimeProvider const& clock)
    : mHandler(handler), mFactory(factory), mServices(services), mOwn(handler), mInstanceName(instanceName),
      mClock(clock)
{
    mRedirect.addSubGroup(&mOwn);
}

QXEntityMgr::~QXEntityMgr()
{
    // Deletion dispatches messages and calls physics, water and attachment code, so the handler
    // and the services passed in have to outlive the manager.
    deleteAllEntities(true);
}

void QXEntityMgr::acceptPropertyVisitor(IZKPropertyVisitor& visitor) const
{
    mRedirect.acceptPropertyVisitor(visitor);
}

ZKEntityHandle QXEntityMgr::createEntity(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const& groupId,
                                         unsigned int const& parentGUID)
{
    ZKEntityVectorGroup made(mHandler);
    // The group is a throwaway that only receives the factory's output; mHeld has its own
    // references to the entities.
    return createEntityAddToGroup(std::move(description), groupId, made, parentGUID);
}

ZKEntityHandle QXEntityMgr::createEntityAddToGroup(ZKURefCountedPtr<IZKPropertyMap> description,
                                                   ZKIdentifier const& groupId, IZKEntityGroup& group,
                                                   unsigned int const& parentGUID)
{
    IZKEntity* const top = mFactory.createEntity(std::move(description), groupId, group, parentGUID, *this);
    IQXAttachmentSetManager::AttachmentList attachments;
    // Adding to the world may send messages whose receivers walk the group: the members are read first.
    std::vector<IZKEntity*> members;
    for (IZKEntity* entity = group.getFirstEntity(); entity != nullptr; entity = group.getNextEntity())
    {
        members.push_back(entity);
    }
    for (IZKEntity* const entity : members)
    {
        if (mServices.attachmentSets != nullptr)
        {
            mServices.attachmentSets->addEntityAttachments(*entity, attachments);
        }
        // The reference is taken before the entity enters the world, so it is already held when
        // message receivers hear of it.
        mHeld.emplace_back(entity);
        addEntityToWorld(*entity);
    }
    if (mServices.attachmentSets != nullptr)
    {
        // The list gathers entries from all members, so it is complete, and the whole group is in
        // the world, only after the loop.
        mServices.attachmentSets->applyAttachments(group, attachments);
    }
    for (IZKEntity* const entity : members)
    {
        if (IZKEntityAttachmentComponent* const component = attachmentsOf(*entity))
        {
            component->notifyEntityAddedToWorld();
        }
    }
    return ZKEntityHandle(top, this);
}

void QXEntityMgr::addEntityToWorld(IZKEntity& entity)
{
    // Group membership and physics come before the message, so a receiver of EntityAddedToWorld
    // can already find the entity by GUID.
    mOwn.addEntityToGroup(&entity);
    if (IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(entity))
    {
        physics->addObjectToWorld(entity.getWorldTransform());
        physics->syncIntoPhysics();
    }
    dispatch(ZKAMsg::EntityAddedToWorld, entity);
}

void QXEntityMgr::removeEntityFromWorld(IZKEntity& entity)
{
    if (IZKEntityAttachmentComponent* const component = attachmentsOf(entity))
    {
        component->notifyEntityRemovedFromWorld();
    }
    // The message goes out before water, physics and group membership are undone, so its receivers
    // can still look the entity up.
    dispatch(ZKAMsg::EntityRemovedFromWorld, entity);
    if (mServices.water != nullptr)
    {
        mServices.water->removeWaterEntity(entity.getId());
    }
    if (IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(entity))
    {
        physics->removeAllObjectsFromWorld();
    }
    mOwn.removeEntityFromGroup(&entity);
}

IZKEntity* QXEntityMgr::getEntityByGUID(unsigned int const& guid) const
{
    return mRedirect.getEntityByGUID(guid);
}

void QXEntityMgr::operateOnEntities(IZKEntityOperator& op)
{
    mRedirect.operateOnEntities(op);
}

void QXEntityMgr::findMatchingEntities(IZKEntityOperator& op, IZKEntityGroup::EntityList& out)
{
    mRedirect.findMatchingEntities(op, out);
}

ZKEntityHandle QXEntityMgr::getEntity(ZKStringToken const& name) const
{
    return ZKEntityHandle(mRedirect.getEntity(name), this);
}

void QXEntityMgr::destroyEntity(IZKEntity const* entity)
{
    if (entity == nullptr)
    {
        return;
    }
    auto* const target = const_cast<IZKEntity*>(entity);
    bool const queued = std::any_of(mGraveyard.begin(), mGraveyard.end(),
                                    [&](ZKEntityHandle const& handle) { return handle.getConst() == entity; });
    if (!queued)
    {
        ZKEntityHandle handle(target, this);
        destroyNavInfoAssociatedWithEntity(handle);
        // Queued before the message, so a receiver that destroys the same entity again finds it
        // here and does not queue it twice.
        mGraveyard.push_back(handle);
        removeFromInstanceData(*target);
        dispatch(ZKAMsg::EntityPutInGraveyard, *target);
    }
    // Runs for an already queued entity too, so anything attached since the first call is queued
    // as well. The recursion carries on through attachments of attachments.
    if (IZKEntityAttachmentComponent* const component = attachmentsOf(*target))
    {
        QXEntityMgrAttachedCollector attached;
        component->collectEntitiesAttachedTo(attached);
        for (IZKEntity* const child : attached.entities)
        {
            destroyEntity(child);
        }
    }
}

void QXEntityMgr::destroyNavInfoAssociatedWithEntity(ZKEntityHandle& entity)
{
    IZKEntity* const target = entity.operator->();
    if (target == nullptr)
    {
        return;
    }
    unsigned int const* parentGUID = target->getPropertyPointerConst<unsigned int>(kParentGUIDToken);
    // Without a parent GUID the entity stands in as its own parent. With one, say 42, the handle
    // is built from 42 before the property is set to 0, because parentGUID points at the stored
    // value.
    ZKEntityHandle parent = entity;
    if (parentGUID != nullptr)
    {
        parent = ZKEntityHandle(*parentGUID, this);
        target->setProperty(kParentGUIDToken, 0u, kAllocBucketGeneral);
    }
    if (mServices.navRepRemover != nullptr)
    {
        mServices.navRepRemover->removeEntityFromNavRep(parent, entity);
    }
}

void QXEntityMgr::update()
{
    emptyGraveyard();
}

void QXEntityMgr::emptyGraveyard()
{
    // Deletions may destroy more entities; those wait in the graveyard for the next update.
    Handles due;
    due.swap(mGraveyard);
    for (ZKEntityHandle& handle : due)
    {
        deleteEntity(handle);
    }
}

void QXEntityMgr::deleteEntity(ZKEntityHandle& handle)
{
    IZKEntity* const entity = handle.operator->();
    if (entity == nullptr)
    {
        return;
    }
    removeEntityFromWorld(*entity);
    mHandler.dispatchMessage(ZKEntityMsg(ZKAMsg::RemoveEntityFromView, entity));
    dispatch(ZKUMsg::UnregisterEntityArchetype, *entity);
    dispatch(ZKAMsg::EntityDeleting, *entity);
    // Its attachments follow it: the component may outlive it in a copy of its map (the saved
    // instance data), and attachments left registered would go on reading the deleted entity.
    if (IZKEntityAttachmentComponent* const component = attachmentsOf(*entity))
    {
        component->destroyAllAttachments();
    }
    // Giving up the reference comes last, as it may destroy the entity that the steps above use by
    // raw pointer. An entity not found in mHeld has no reference to give up.
    auto const held = std::find_if(mHeld.begin(), mHeld.end(),
                                   [entity](ZKURefCountedPtr<IZKEntity> const& e) { return e.get() == entity; });
    if (held != mHeld.end())
    {
        mHeld.erase(held);
    }
}

bool QXEntityMgr::deleteAllEntities(bool allAtOnce)
{
    emptyGraveyard();
    unsigned int const start = mClock.getCurrentTime();
    // Asking for the first entity each time works because deleteEntity takes it out of mOwn, and
    // it tolerates deletions that remove other entities meanwhile.
    while (IZKEntity* const entity = mOwn.getFirstEntity())
    {
        ZKEntityHandle handle(entity, this);
        deleteEntity(handle);
        // Checked after a deletion, so a call makes progress while entities remain. With a start
        // of 1000 the loop goes on at 1085 and stops at 1086; false tells the caller that another
        // call is needed.
        if (!allAtOnce && mClock.getCurrentTime() - start > kDeletionBudgetMs)
        {
            return false;
        }
    }
    // mOwn is empty by now, so this pass through the redirect group is for entities in its other
    // sub-groups. It is not checked against the budget.
    ZKEntityDeletionOperator deletion(*this);
    mRedirect.operateOnEntities(deletion);
    return true;
}

void QXEntityMgr::saveEntitiesToInstanceData()
{
    // Sent before the first copy, so what receivers write into entities in response is still
    // saved.
    mHandler.dispatchMessage(ZKUMessage(ZKAMsg::AboutToSaveEntities));
    for (IZKEntity* entity = mOwn.getFirstEntity(); entity != nullptr; entity = mOwn.getNextEntity())
    {
        saveToInstanceData(*entity);
    }
}

bool QXEntityMgr::takesPartInInstanceData(IZKEntity const& entity)
{
    // An absent list and an empty one both mean the entity is not saved.
    ZKURefCountedPtr<IZKPropertyVector> const keys = entity.getPropertyVector(kSaveToInstanceDataToken, nullptr);
    return keys && keys->size() > 0;
}

void QXEntityMgr::saveToInstanceData(IZKEntity& entity)
{
    if (mServices.instanceData == nullptr || mServices.instanceDataCopier == nullptr ||
        !takesPartInInstanceData(entity))
    {
        return;
    }
    if (ZKURefCountedPtr<IZKPropertyMap> copy = mServices.instanceDataCopier->copy(entity))
    {
        mServices.instanceData->addEntityInstance(mInstanceName, std::move(copy));
    }
}

void QXEntityMgr::removeFromInstanceData(IZKEntity& entity)
{
    if (mServices.instanceData == nullptr)
    {
        return;
    }
    if (takesPartInInstanceData(entity))
    {
        mServices.instanceData->removeEntityInstanceByGUID(mInstanceName, entity.getId());
    }
    // Build data is removed even for an entity that does not take part in instance data.
    mServices.instanceData->removeBuildData(entity.getId());
}

IZKEntityAttachmentComponent* QXEntityMgr::attachmentsOf(IZKEntity const& entity)
{
    // The map stores a counted pointer and the result is borrowed from it, so it is valid only
    // while something still references the component.
    auto const* held =
        entity.getCheckedPointer<ZKURefCountedPtr<IZKEntityAttachmentComponent>>(kAttachmentComponentToken);
    return held != nullptr ? held->get() : nullptr;
}

void QXEntityMgr::dispatch(unsigned int type, IZKEntity& entity)
{
    mHandler.dispatchMessage(ZKUEntityHandleMessage(type, ZKEntityHandle(&entity, this)));
}
