#include "physics/havok/ZKHavokEntityActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "physics/havok/ZKHavokAntiGravityEntityAction.h"
#include "physics/havok/ZKHavokEntityAction.h"
#include "physics/havok/ZKHavokUnaryActionWrapper.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKPhysicsEntityAction* ZKHavokEntityActionFactory::createEntityAction(int type, IZKPropertyMap const& description)
{
    std::unique_ptr<IZKHavokSpecificAction> specific;
    if (type == kAntiGravityAction && mpWorld != nullptr)
    {
        float const fallback = kDefaultAntiGravityAmount;
        specific = std::make_unique<ZKHavokAntiGravityEntityAction>(
            *mpWorld, description.getFloat(kAntiGravityAmountToken, fallback));
    }
    return new (static_cast<eAllocBucket>(16))
        ZKHavokEntityAction(new ZKHavokUnaryActionWrapper(mpWorld, std::move(specific)));
}
