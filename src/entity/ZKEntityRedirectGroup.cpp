/*
 * Answers for several groups as if they were one. Lookups ask the sub-groups in order and stop at
 * the first that finds something. A walk combines mCursor, the index of the current sub-group,
 * with that sub-group's own position, so it has to begin with getFirstEntity, and starting a
 * second walk disturbs the first.
 */
#include "entity/ZKEntityRedirectGroup.h"

void ZKEntityRedirectGroup::addSubGroup(IZKEntityGroup* group)
{
    // Null is kept out here, which is why the loops below use the pointers untested.
    if (group != nullptr)
    {
        mSubGroups.push_back(group);
    }
}

void ZKEntityRedirectGroup::acceptPropertyVisitor(IZKPropertyVisitor& visitor) const
{
    for (IZKEntityGroup const* group : mSubGroups)
    {
        group->acceptPropertyVisitor(visitor);
    }
}

template <class Query> IZKEntity* ZKEntityRedirectGroup::firstAnswer(Query const& query) const
{
    for (IZKEntityGroup const* group : mSubGroups)
    {
        if (IZKEntity* const found = query(*group))
        {
            return found;
        }
    }
    return nullptr;
}

IZKEntity* ZKEntityRedirectGroup::getEntity(ZKStringToken const& name) const
{
    return firstAnswer([&](IZKEntityGroup const& group) { return group.getEntity(name); });
}

unsigned int ZKEntityRedirectGroup::getNumEntities() const
{
    unsigned int count = 0;
    for (IZKEntityGroup const* group : mSubGroups)
    {
        // An entity that belongs to two sub-groups is counted twice.
        count += group->getNumEntities();
    }
    return count;
}

IZKEntity* ZKEntityRedirectGroup::getFirstEntity()
{
    mCursor = 0;
    if (mSubGroups.empty())
    {
        return nullptr;
    }
    IZKEntity* const first = mSubGroups.front()->getFirstEntity();
    // When the first sub-group has nothing to give, getNextEntity moves on to the later ones.
    return first != nullptr ? first : getNextEntity();
}

IZKEntity* ZKEntityRedirectGroup::getNextEntity()
{
    // Past the end the cursor stays at the size, so further calls keep returning null until
    // getFirstEntity resets it.
    if (mCursor >= mSubGroups.size())
    {
        return nullptr;
    }
    if (IZKEntity* const next = mSubGroups[mCursor]->getNextEntity())
    {
        return next;
    }
    // A sub-group is entered through getFirstEntity, which starts its own walk, and empty ones are
    // passed over. With {A, B}, {} and {C}, the call after B moves the cursor to 1, finds nothing,
    // moves to 2 and returns C.
    while (++mCursor < mSubGroups.size())
    {
        if (IZKEntity* const first = mSubGroups[mCursor]->getFirstEntity())
        {
            return first;
        }
    }
    return nullptr;
}

IZKEntity* ZKEntityRedirectGroup::getEntityWithRigidBody(unsigned int const& rigidBodyId) const
{
    return firstAnswer([&](IZKEntityGroup const& group)
                       { return group.getEntityWithRigidBody(rigidBodyId); });
}

IZKEntity* ZKEntityRedirectGroup::getEntityWithDescription(ZKUnicodeStringToken const& description) const
{
    return firstAnswer([&](IZKEntityGroup const& group)
                       { return group.getEntityWithDescription(description); });
}

IZKEntity* ZKEntityRedirectGroup::getEntityByGUID(unsigned int const& guid) const
{
    return firstAnswer([&](IZKEntityGroup const& group) { return group.getEntityByGUID(guid); });
}
