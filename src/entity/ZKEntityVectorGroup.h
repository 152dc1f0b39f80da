#pragma once
#include "entity/ZKSafeEntityGroup.h"

#include <functional>
#include <map>

// The members of a world, in the order they were added, with a look-up by GUID. It owns no
// entity. The same entity added twice is a member twice but is found once by GUID.
class ZKEntityVectorGroup : public ZKSafeEntityGroup
{
public:
    static constexpr eAllocBucket kAllocBucketMembers = static_cast<eAllocBucket>(50);

    explicit ZKEntityVectorGroup(IZKUMessageHandler& handler) : ZKSafeEntityGroup(handler) {}

    // Reports one "Entities" vector holding every member's saved map.
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override;
    IZKEntity* getEntity(ZKStringToken const& name) const override;
    // Appends; the GUID then finds this entity, replacing any other under it.
    void addEntityToGroup(IZKEntity* entity) override;
    // Drops the first entry of the entity and its GUID.
    void removeEntityFromGroup(IZKEntity* entity) override;
    void removeEntityFromGroupByGUID(unsigned int const& guid) override;
    unsigned int getNumEntities() const override { return static_cast<unsigned int>(mMembers.size()); }
    IZKEntity* getFirstEntity() override;
    IZKEntity* getNextEntity() override;
    IZKEntity* getEntityWithRigidBody(unsigned int const& rigidBodyId) const override;
    IZKEntity* getEntityWithDescription(ZKUnicodeStringToken const& description) const override;
    IZKEntity* getEntityByGUID(unsigned int const& guid) const override;

private:
    using Members = std::vector<IZKEntity*, ZKAllocator<IZKEntity*, kAllocBucketMembers>>;
    using ByGUID = std::map<unsigned int, IZKEntity*, std::less<>,
                            ZKAllocator<std::pair<unsigned int const, IZKEntity*>, kAllocBucketMembers>>;

    IZKEntity* memberAtCursor() const { return mCursor < mMembers.size() ? mMembers[mCursor] : nullptr; }

    Members mMembers;
    unsigned int mCursor = 0;
    ByGUID mByGUID;
};
