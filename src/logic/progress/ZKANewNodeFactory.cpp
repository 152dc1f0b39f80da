/*
 * Builds a marker node from one data entry, looking its parent up in the manager at that moment,
 * and hands the new node to the caller as a raw pointer.
 */
#include "logic/progress/ZKANewNodeFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/progress/IZKNewManager.h"
#include "logic/progress/ZKANewNode.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKANewNode* ZKANewNodeFactory::createNewNode(ZKURefCountedConstPtr<IZKPropertyMap> const& entry) const
{
    if (!entry)
    {
        return nullptr;
    }
    ZKIdentifier const parent =
        entry->getPropertyConst<ZKIdentifier>(kParentIDToken, ZKIdentifier::sInvalidIdentifier);
    // The manager is asked only for a valid parent id; without one the node gets a null parent.
    return new (kAllocBucketGeneral) ZKANewNode(
        parent.isValid() ? mManager.getNode(parent) : nullptr,
        entry->getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier));
}
