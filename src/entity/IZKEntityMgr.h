#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSafeHandled.h"
#include "entity/IZKEntityGroup.h"
#include "property/value/IZKVisitablePropertyContainer.h"

class IZKEntity;
class IZKPropertyMap;
class ZKEntityRedirectGroup;
class ZKIdentifier;
class ZKStringToken;

// The owner of the loaded setting's entities. Engine code never creates or deletes an entity
// itself: it asks the manager, finds entities through it and follows their lives by the messages
// it dispatches synchronously, so listeners run inside these operations:
//   addEntityToWorld: joins the world group, adds its bodies, then "EntityAddedToWorld".
//   removeEntityFromWorld: attachments are told, "EntityRemovedFromWorld" while the entity is still
//     a member with bodies, then it leaves the water volumes, physics and the world group.
//   destroyEntity: queues (once) with "EntityPutInGraveyard"; the entity stays findable until the
//     next update, which removes it from the world, then sends "RemoveEntityFromView",
//     "UnregisterEntityArchetype" and "EntityDeleting" and lets go of it.
// Being safe-handled lets handles notice that the manager is gone.
class IZKEntityMgr : public IZKVisitablePropertyContainer, public ZKUSafeHandled
{
public:
    ~IZKEntityMgr() override = default;

    // Visits the world's entities as one "Entities" vector.
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override = 0;
    virtual void addEntityToWorld(IZKEntity& entity) = 0;
    virtual void removeEntityFromWorld(IZKEntity& entity) = 0;
    // The world member with that GUID, or null.
    virtual IZKEntity* getEntityByGUID(unsigned int const& guid) const = 0;
    virtual void operateOnEntities(IZKEntityOperator& op) = 0;
    virtual void findMatchingEntities(IZKEntityOperator& op, IZKEntityGroup::EntityList& out) = 0;
    // Completes the deletions queued by destroyEntity; once a frame.
    virtual void update() = 0;
    // Builds the entity (and its sub-entities) in a group of its own and adds them to the world.
    virtual ZKEntityHandle createEntity(ZKURefCountedPtr<IZKPropertyMap> description,
                                        ZKIdentifier const& settingId, unsigned int const& parentGUID) = 0;
    virtual ZKEntityHandle createEntityAddToGroup(ZKURefCountedPtr<IZKPropertyMap> description,
                                                  ZKIdentifier const& settingId, IZKEntityGroup& group,
                                                  unsigned int const& parentGUID) = 0;
    virtual void destroyNavInfoAssociatedWithEntity(ZKEntityHandle& entity) = 0;
    // Queues the entity and the entities attached to it for deletion at the next update.
    virtual void destroyEntity(IZKEntity const* entity) = 0;
    // A handle on the first world member of that name, or on no entity.
    virtual ZKEntityHandle getEntity(ZKStringToken const& name) const = 0;
    // Deletes the queued entities, then the world's members without queuing. Unless allAtOnce, it
    // stops after the deletion that ends more than 85 ms after the call began and answers false,
    // to be called again on a later frame; true once the world is empty.
    virtual bool deleteAllEntities(bool allAtOnce) = 0;
    // "AboutToSaveEntities", then every member that asks to be saved goes to the instance data.
    virtual void saveEntitiesToInstanceData() = 0;
    virtual ZKEntityRedirectGroup& getEntityRedirectGroup() = 0;
};
