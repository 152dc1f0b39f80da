#include "logic/rules/ZKObjectTagComparisonFactory.h"

#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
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
    ZKEntityHandle const& entity = ZKComparisonDescription::readEntity(*description);
    IZKEntity const* const live = entity.isValid() ? entity.getConst() : nullptr;
    using ContainerPtr = ZKURefCountedPtr<ZKPerceptionInfoContainer>;
    ContainerPtr const* const container =
        live != nullptr ? live->getCheckedPointer<ContainerPtr>(kPerceptionInfoContainerToken) : nullptr;
    if (container == nullptr || !*container)
    {
        return nullptr;
    }
    ZKPropertyKey const tag =
        description->getPropertyKey(kVariableToTestToken, ZKPropertyConstant::kZeroPropertyKey);
    return new (kAllocBucketGeneral) ZKObjectTagComparison(
        *container,
        description->getPropertyConst<ePerceptionInfoTypes>(kPerceptionInfoTypeToken, ePerceptionInfo_None),
        tag, description->getBool(tag, false));
}
