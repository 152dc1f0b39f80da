/*
 * Turns one entry of the unlock data into a new unlockable, or into null when the entry is
 * missing, has no valid id or would be open from the start. The entry does not hold its price: it
 * names a key, which cost() looks up in the token constants.
 */
#include "logic/progress/ZKAUnlockableFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/progress/ZKAUnlockable.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/ZKATokenConstants.h"

ZKAUnlockableFactory::ZKAUnlockableFactory(ZKATokenConstants const& tokenConstants)
    : mTokenConstants(tokenConstants)
{
}

IZKUnlockable* ZKAUnlockableFactory::createUnlockable(ZKURefCountedPtr<IZKPropertyMap> const& entry) const
{
    if (!entry)
    {
        return nullptr;
    }
    ZKIdentifier const id =
        entry->getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier);
    if (!id.isValid())
    {
        return nullptr;
    }
    ZKIdentifier const requirement =
        entry->getPropertyConst<ZKIdentifier>(kUnlockRequirementToken, ZKIdentifier::sInvalidIdentifier);
    unsigned int const price = cost(*entry);
    // The same condition by which ZKAUnlockable::reset() starts unlocked, so objects made here
    // start locked. Keep the two in step.
    if (!requirement.isValid() && price == 0)
    {
        return nullptr;
    }
    ZKStringToken const title = entry->getPropertyConst<ZKStringToken>(kTitleLocIDToken, ZKStringToken());
    return new (kAllocBucketGeneral) ZKAUnlockable(id, requirement, title, price);
}

unsigned int ZKAUnlockableFactory::cost(IZKPropertyMap const& entry) const
{
    ZKPropertyKey const key = entry.getPropertyConst<ZKPropertyKey>(kTokenCostKeyToken, ZKPropertyKey());
    // An entry without a cost key is free, so it needs a valid requirement to become an object.
    if (key.getToken().empty())
    {
        return 0;
    }
    // A negative constant costs nothing rather than wrapping round to a huge price.
    int const value = mTokenConstants.getTokenValue(key);
    return value > 0 ? static_cast<unsigned int>(value) : 0;
}
