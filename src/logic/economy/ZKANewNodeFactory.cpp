/*
 * Creates a node from an entry's parent and unlockable ids; a null entry creates none.
 */
#include "logic/economy/ZKANewNodeFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/economy/IZKNewManager.h"
#include "logic/economy/ZKANewNode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKANewNode* ZKANewNodeFactory::createNewNode(ZKURefCountedConstPtr<IZKPropertyMap> const& entry) const
{
    if (!entry)
    {
        return nullptr;
    }
    // An entry without a parent id gets the invalid identifier, and its node a null parent.
    ZKIdentifier const parent =
        entry->getPropertyConst<ZKIdentifier>(kParentIDToken, ZKIdentifier::sInvalidIdentifier);
    // The parent is looked up now, at creation, not when the node is used.
    return new (kAllocBucketGeneral) ZKANewNode(
        parent.isValid() ? mManager.getNode(parent) : nullptr,
        entry->getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier));
}
