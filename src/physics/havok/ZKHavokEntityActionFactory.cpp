/*
 * Builds entity actions in layers: an optional specific action does the work, a wrapper ties it to
 * the world, and the returned action takes over the wrapper's reference.
 */
#include "physics/havok/ZKHavokEntityActionFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "physics/havok/ZKHavokAntiGravityEntityAction.h"
#include "physics/havok/ZKHavokEntityAction.h"
#include "physics/havok/ZKHavokUnaryActionWrapper.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKPhysicsEntityAction* ZKHavokEntityActionFactory::createEntityAction(int type, IZKPropertyMap const& description)
{
    if (type == kAntiGravityAction)
    {
        return createAntiGravityAction(description.getFloat(kAntiGravityAmountToken, kDefaultAntiGravityAmount));
    }
    // A null specific action makes this the do-nothing kind, so callers still get an object for an
    // unknown type.
    return new (kAllocBucket) ZKHavokEntityAction(new ZKHavokUnaryActionWrapper(mpWorld, nullptr));
}

ZKHavokEntityAction* ZKHavokEntityActionFactory::createAntiGravityAction(float amount)
{
    std::unique_ptr<IZKHavokSpecificAction> specific;
    // The specific action needs a world by reference; without one it stays null.
    if (mpWorld != nullptr)
    {
        specific = std::make_unique<ZKHavokAntiGravityEntityAction>(*mpWorld, amount);
    }
    return new (kAllocBucket) ZKHavokEntityAction(new ZKHavokUnaryActionWrapper(mpWorld, std::move(specific)));
}
