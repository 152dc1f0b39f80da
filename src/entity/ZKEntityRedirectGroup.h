#pragma once
#include "entity/IZKEntityGroup.h"

// Several groups seen as one, in the order they were added. Membership belongs to the
// sub-groups: adding and removing through the redirect group does nothing.
class ZKEntityRedirectGroup : public IZKEntityGroup
{
public:
    static constexpr eAllocBucket kAllocBucketSubGroups = static_cast<eAllocBucket>(50);

    // Not owned: the sub-group must outlive this group.
    void addSubGroup(IZKEntityGroup* group);

    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override;
    IZKEntity* getEntity(ZKStringToken const& name) const override;
    void addEntityToGroup(IZKEntity*) override {}
    void removeEntityFromGroup(IZKEntity*) override {}
    void removeEntityFromGroupByGUID(unsigned int const&) override {}
    unsigned int getNumEntities() const override;
    IZKEntity* getFirstEntity() override;
    IZKEntity* getNextEntity() override;
    IZKEntity* getEntityWithRigidBody(unsigned int const& rigidBodyId) const override;
    IZKEntity* getEntityWithDescription(ZKUnicodeStringToken const& description) const override;
    IZKEntity* getEntityByGUID(unsigned int const& guid) const override;

private:
    // The first non-null answer of the sub-groups.
    template <class Query> IZKEntity* firstAnswer(Query const& query) const;

    std::vector<IZKEntityGroup*, ZKAllocator<IZKEntityGroup*, kAllocBucketSubGroups>> mSubGroups;
    unsigned int mCursor = 0;
};
