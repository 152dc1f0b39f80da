/*
 * Gathers what a tag test needs: the container from the entity, then the slot, the tag and the
 * expected value from the description.
 */
#include "logic/rules/ZKObjectTagComparisonFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKObjectTagComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyConstant.h"

IZKComparison* ZKObjectTagComparisonFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    ZKURefCountedPtr<ZKPerceptionInfoContainer> const container =
        ZKComparisonDescription::readEntityComponent<ZKPerceptionInfoContainer>(
            *description, kPerceptionInfoContainerToken);
    // The comparison uses its container without a null check, so it must not be built without one.
    if (!container)
    {
        return nullptr;
    }
    // This key serves twice: as the tag to look up on the object and, below, as the key of the
    // expected value. If VariableToTest names a key that the description itself sets to true, the
    // test passes for objects where that key is true.
    ZKPropertyKey const tag =
        description->getPropertyKey(kVariableToTestToken, ZKPropertyConstant::kZeroPropertyKey);
    return new (kAllocBucketGeneral) ZKObjectTagComparison(
        container,
        description->getPropertyConst<ePerceptionInfoTypes>(kPerceptionInfoTypeToken, ePerceptionInfo_None),
        tag, description->getBool(tag, false));
}
