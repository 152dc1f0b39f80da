/*
 * Keeps entities in a world group for lookup, in a list of references for ownership, and in a
 * graveyard of handles for deletions still to come. An entity is adopted, added to the world,
 * queued by destroyEntity and deleted by the next update(), with a message sent on the bus at each
 * of the later steps. deleteAllEntities skips the queue and deletes straight from the world.
 * Listeners run inside these calls, so the order of group changes, messages and releases matters.
 */
#pragma once
// A small entity manager for the tests, following the step order that engine code relies on. The
// game's own manager comes later; this one has no factory, attachments, navigation or instance
// data.
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKEntityMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/SAL.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityDeletionOperator.h"
#include "entity/ZKEntityRedirectGroup.h"
#include "entity/ZKEntityVectorGroup.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"

#include <algorithm>
#include <utility>
#include <vector>

class TestEntityMgr : public IZKEntityMgr
{
public:
    // Applies only to deleteAllEntities when it may spread its work over several calls.
    static constexpr unsigned int kDeletionBudgetMs = 85;

    // The bus is held by reference and must outlive the manager. The world is made a sub-group of
    // the redirect group, so operations on the redirect group reach the world's entities too.
    explicit TestEntityMgr(IZKUMessageHandler& bus) : mBus(bus), mWorld(bus)
    {
        mRedirect.addSubGroup(&mWorld);
    }

    // The manager's reference, as the factory hands an entity over.
    void adopt(ZKURefCountedPtr<IZKEntity> entity) { mOwned.push_back(std::move(entity)); }

    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override
    {
        mRedirect.acceptPropertyVisitor(visitor);
    }
    // The message goes last, so a listener can already look the entity up and finds its physics in
    // place. An entity with an empty physics pointer skips the physics step.
    void addEntityToWorld(IZKEntity& entity) override
    {
        mWorld.addEntityToGroup(&entity);
        if (auto const& physics =
                entity.getPropertyConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken))
        {
            physics->addObjectToWorld(entity.getWorldTransform());
            physics->syncIntoPhysics();
        }
        send(ZKAMsg::EntityAddedToWorld, entity);
    }
    // The reverse of adding: the message goes first, while the entity can still be found by GUID
    // or name.
    void removeEntityFromWorld(IZKEntity& entity) override
    {
        send(ZKAMsg::EntityRemovedFromWorld, entity);
        mWorld.removeEntityFromGroup(&entity);
    }
    IZKEntity* getEntityByGUID(unsigned int const& guid) const override
    {
        // Counts GUID lookups so that tests can check how often code asks; mutable because the
        // lookup is const.
        ++lookups;
        return mWorld.getEntityByGUID(guid);
    }
    void operateOnEntities(IZKEntityOperator& op) override { mWorld.operateOnEntities(op); }
    void findMatchingEntities(IZKEntityOperator& op, IZKEntityGroup::EntityList& out) override
    {
        mWorld.findMatchingEntities(op, out);
    }
    void update() override
    {
        // Deletions may queue more; those wait for the next update.
        Graveyard const due = std::exchange(mGraveyard, {});
        for (ZKEntityHandle handle : due)
        {
            // The handle is resolved only now, so an entity that has gone since it was queued is
            // skipped.
            if (IZKEntity* const entity = handle.operator->())
            {
                deleteNow(*entity);
            }
        }
    }
    ZKEntityHandle createEntity(ZKURefCountedPtr<IZKPropertyMap>, ZKIdentifier const&,
                                unsigned int const&) override
    {
        return ZKEntityHandle::Null;
    }
    ZKEntityHandle createEntityAddToGroup(ZKURefCountedPtr<IZKPropertyMap>, ZKIdentifier const&,
                                          IZKEntityGroup&, unsigned int const&) override
    {
        return ZKEntityHandle::Null;
    }
    void destroyNavInfoAssociatedWithEntity(ZKEntityHandle&) override {}
    // Only queues the entity, which stays in the world and can be found until update() runs. Null
    // and entities already in the queue are ignored, so a repeated call sends no second
    // EntityPutInGraveyard.
    void destroyEntity(IZKEntity const* entity) override
    {
        if (entity == nullptr ||
            std::any_of(mGraveyard.begin(), mGraveyard.end(),
                        [&](ZKEntityHandle const& h) { return h.getGUID() == entity->getId(); }))
        {
            return;
        }
        auto* const target = const_cast<IZKEntity*>(entity);
        mGraveyard.emplace_back(target, this);
        send(ZKAMsg::EntityPutInGraveyard, *target);
    }
    ZKEntityHandle getEntity(ZKStringToken const& name) const override
    {
        return ZKEntityHandle(mWorld.getEntity(name), this);
    }
    // Returns false when the time budget ran out, and the caller must then call again. The clock
    // is read after each deletion, so a call makes progress even when one deletion alone takes
    // longer than the budget; at exactly 85 ms it still goes on.
    bool deleteAllEntities(bool allAtOnce) override
    {
        update();
        unsigned int const start = SAL::getInstance()->getCurrentTime();
        // The first entity is fetched afresh each round because deleteNow changes the group. The
        // loop ends only because deleteNow takes the entity out of the world.
        while (IZKEntity* const entity = mWorld.getFirstEntity())
        {
            deleteNow(*entity);
            if (!allAtOnce && SAL::getInstance()->getCurrentTime() - start > kDeletionBudgetMs)
            {
                return false;
            }
        }
        // The world is empty by now, so this pass is for entities held by other sub-groups of the
        // redirect group.
        ZKEntityDeletionOperator deletion(*this);
        mRedirect.operateOnEntities(deletion);
        return true;
    }
    void saveEntitiesToInstanceData() override {}
    ZKEntityRedirectGroup& getEntityRedirectGroup() override { return mRedirect; }

    ZKEntityVectorGroup& world() { return mWorld; }

    mutable int lookups = 0;

private:
    using Graveyard = std::vector<ZKEntityHandle>;

    void send(unsigned int type, IZKEntity& entity)
    {
        mBus.dispatchMessage(ZKUEntityHandleMessage(type, ZKEntityHandle(&entity, this)));
    }
    // The messages all go out while mOwned still holds its reference, so handlers receive an
    // entity that exists. By the last three it has already left the world.
    void deleteNow(IZKEntity& entity)
    {
        removeEntityFromWorld(entity);
        mBus.dispatchMessage(ZKEntityMsg(ZKAMsg::RemoveEntityFromView, &entity));
        send(ZKUMsg::UnregisterEntityArchetype, entity);
        send(ZKAMsg::EntityDeleting, entity);
        // Dropping the reference may destroy the entity, so nothing may use it afterwards. An
        // entity that was never adopted has no entry here and just leaves the world.
        auto const owned =
            std::find_if(mOwned.begin(), mOwned.end(), [&](auto const& e) { return e.get() == &entity; });
        if (owned != mOwned.end())
        {
            mOwned.erase(owned);
        }
    }

    IZKUMessageHandler& mBus;
    ZKEntityVectorGroup mWorld;
    ZKEntityRedirectGroup mRedirect;
    Graveyard mGraveyard;
    std::vector<ZKURefCountedPtr<IZKEntity>> mOwned;
};
