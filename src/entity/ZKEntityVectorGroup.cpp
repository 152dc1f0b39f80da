/*
 * Keeps a vector of members in the order of adding beside a map from GUID to entity, and adding
 * and removing touch both. Look-ups by name, description and rigid body scan the vector and give
 * the first match, while a look-up by GUID asks the map. getFirstEntity resets a cursor that
 * getNextEntity advances, so a group carries one walk at a time. A visitor gets the members' saved
 * maps gathered into a single vector value.
 */
#include "entity/ZKEntityVectorGroup.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "entity/IZKEntity.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyVector.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavedEntities = static_cast<eAllocBucket>(13);

// Destroys the pooled value when the visit is over.
struct ValueDeleter
{
    void operator()(ZKPropertyValue* value) const { delete value; }
};
} // namespace

void ZKEntityVectorGroup::acceptPropertyVisitor(IZKPropertyVisitor& visitor) const
{
    ZKURefCountedPtr<IZKPropertyVector> const entities(new (kAllocBucketSavedEntities) ZKPropertyVector);
    if (!entities)
    {
        return;
    }
    for (IZKEntity* member : mMembers)
    {
        // A member whose value could not be made is left out, so the vector can be shorter than
        // the group.
        ZKPropertyValue* const saved = ZKPropertyValueFactory::private_create_calledFromMacro(
            kAllocBucketSavedEntities, member->getSavedPropertyMap());
        if (saved != nullptr)
        {
            entities->addPropertyWithXMLFilename(
                mMembers.size(), kPropertyType_propertymap, saved,
                member->getUnicodeString(kXMLRefFileNameToken, ZKUnicodeString::kEmpty));
        }
    }
    // The value is deleted on leaving the function, so the reference given to the visitor is good
    // only during handleProperty.
    std::unique_ptr<ZKPropertyValue, ValueDeleter> const value(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSavedEntities, entities));
    if (value)
    {
        visitor.handleProperty(kEntitiesToken, kPropertyType_propertyvector, *value);
    }
}

IZKEntity* ZKEntityVectorGroup::getEntity(ZKStringToken const& name) const
{
    auto const found =
        std::find_if(mMembers.begin(), mMembers.end(), [&](IZKEntity* e) { return e->getName() == name; });
    return found != mMembers.end() ? *found : nullptr;
}

void ZKEntityVectorGroup::addEntityToGroup(IZKEntity* entity)
{
    // Refusing null keeps every member non-null, which the scans rely on when they dereference
    // without a check.
    if (entity == nullptr)
    {
        return;
    }
    mMembers.push_back(entity);
    mByGUID[entity->getId()] = entity;
}

void ZKEntityVectorGroup::removeEntityFromGroup(IZKEntity* entity)
{
    if (entity == nullptr)
    {
        return;
    }
    if (auto const found = std::find(mMembers.begin(), mMembers.end(), entity); found != mMembers.end())
    {
        mMembers.erase(found);
    }
    // The id is read from the entity, so it must still be alive when it is removed.
    mByGUID.erase(entity->getId());
}

void ZKEntityVectorGroup::removeEntityFromGroupByGUID(unsigned int const& guid)
{
    // Matches on the ids the members report, so the vector entry goes even when the map holds
    // nothing under this GUID.
    auto const found =
        std::find_if(mMembers.begin(), mMembers.end(), [&](IZKEntity* e) { return e->getId() == guid; });
    if (found != mMembers.end())
    {
        mMembers.erase(found);
    }
    mByGUID.erase(guid);
}

IZKEntity* ZKEntityVectorGroup::getFirstEntity()
{
    mCursor = 0;
    return memberAtCursor();
}

IZKEntity* ZKEntityVectorGroup::getNextEntity()
{
    // Beyond the last member memberAtCursor gives null, which ends the walk until getFirstEntity
    // restarts it.
    ++mCursor;
    return memberAtCursor();
}

IZKEntity* ZKEntityVectorGroup::getEntityWithRigidBody(unsigned int const& rigidBodyId) const
{
    for (IZKEntity* member : mMembers)
    {
        ZKURefCountedPtr<IZKPhysicsComponent> const& physics =
            member->getPropertyConst<ZKURefCountedPtr<IZKPhysicsComponent>>(kPhysicsComponentToken);
        // The empty test comes first because the others dereference. A member with a character
        // proxy is passed over even if it contains the body.
        if (physics && !physics->hasCharacterProxy() && physics->containsRigidBodyID(rigidBodyId))
        {
            return member;
        }
    }
    return nullptr;
}

IZKEntity* ZKEntityVectorGroup::getEntityWithDescription(ZKUnicodeStringToken const& description) const
{
    for (IZKEntity* member : mMembers)
    {
        if (ZKUnicodeStringToken(member->getUnicodeString(kDescriptionNameToken, ZKUnicodeString::kEmpty)) ==
            description)
        {
            return member;
        }
    }
    return nullptr;
}

IZKEntity* ZKEntityVectorGroup::getEntityByGUID(unsigned int const& guid) const
{
    auto const found = mByGUID.find(guid);
    return found != mByGUID.end() ? found->second : nullptr;
}
