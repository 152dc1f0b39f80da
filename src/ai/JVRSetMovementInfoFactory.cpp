#include "ai/JVRSetMovementInfoFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRSetMovementInfo.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "property/keys/ZKPropKeys.h"

namespace
{
ePerceptionInfoTypes JVRSetMovementInfoFactorySlot(IZKPropertyMap const& description,
                                                   ZKPropertyKey const& key, IZKErrorHandler* errors)
{
    ePerceptionInfoTypes const slot =
        description.getPropertyConst<ePerceptionInfoTypes>(key, ePerceptionInfo_None);
    bool const inRange = static_cast<unsigned int>(slot) < ZKPerceptionInfoContainer::kNumSlots;
    if (inRange || errors == nullptr)
    {
        return inRange ? slot : ePerceptionInfo_None;
    }
    ZKString text;
    text.printf("AI: \"SetMovementInfo\" \"%s\" %d is no perception slot; ignored",
                key.getToken().getStr().c_str(), static_cast<int>(slot));
    errors->report(text.c_str());
    return ePerceptionInfo_None;
}
} // namespace

IZKAction* JVRSetMovementInfoFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    return new (JVRAllocBuckets::kControllers) JVRSetMovementInfo(
        ZKComparisonDescription::readEntityComponent<IZKMovementInfo>(*description, kMovementInfoToken),
        JVRSetMovementInfoFactorySlot(*description, kTargetEntityTypeToken, mpErrors),
        JVRSetMovementInfoFactorySlot(*description, kAlignTargetEntityTypeToken, mpErrors),
        description->getPropertyConst<ZKMovementModeTypes::eMovementModes>(
            kMoveModeToken, ZKMovementModeTypes::kNoMovementMode));
}
