#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/value/IZKVisitablePropertyContainer.h"

#include <vector>

class IZKEntity;
class IZKEntityOperator;
class ZKStringToken;
class ZKUnicodeStringToken;

// A set of entities. Iteration runs on a cursor kept inside the group: getFirstEntity resets it,
// getNextEntity advances it, one walk at a time.
class IZKEntityGroup : public IZKVisitablePropertyContainer
{
public:
    static constexpr eAllocBucket kAllocBucketMatches = static_cast<eAllocBucket>(13);
    using EntityList = std::vector<IZKEntity*, ZKAllocator<IZKEntity*, kAllocBucketMatches>>;

    ~IZKEntityGroup() override = default;

    virtual IZKEntity* getEntity(ZKStringToken const& name) const = 0;
    virtual void addEntityToGroup(IZKEntity* entity) = 0;
    virtual void removeEntityFromGroup(IZKEntity* entity) = 0;
    virtual void removeEntityFromGroupByGUID(unsigned int const& guid) = 0;
    virtual unsigned int getNumEntities() const = 0;
    virtual IZKEntity* getFirstEntity() = 0;
    virtual IZKEntity* getNextEntity() = 0;
    // The first member with a body of that id that is not driven by a character proxy.
    virtual IZKEntity* getEntityWithRigidBody(unsigned int const& rigidBodyId) const = 0;
    virtual IZKEntity* getEntityWithDescription(ZKUnicodeStringToken const& description) const = 0;
    virtual IZKEntity* getEntityByGUID(unsigned int const& guid) const = 0;

    // Both walks visit the members the group had when they began, in iteration order, each once
    // and only while it is alive: the operator may add or remove members, or send messages whose
    // receivers do.
    // Appends every member the operator accepts; out is not cleared.
    virtual void findMatchingEntities(IZKEntityOperator& op, EntityList& out);
    // Applies the operator to every member.
    virtual void operateOnEntities(IZKEntityOperator& op);
};
