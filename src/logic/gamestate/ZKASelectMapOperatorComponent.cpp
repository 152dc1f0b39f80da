/*
 * Swaps the incoming map for another one found under mKey. operate() guards against a null map,
 * select() picks the lookup by the key's declared type, and the log entry is made even when
 * nothing was selected.
 */
#include "logic/gamestate/ZKASelectMapOperatorComponent.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "logic/gamestate/IZKAGameStateOperatorLogger.h"
#include "property/keys/ZKPropKeys.h"

// mType is looked up from mKey, so mKey must stay declared before mType in the class: members are
// initialised in declaration order.
ZKASelectMapOperatorComponent::ZKASelectMapOperatorComponent(IZKPropertyMap const& description,
                                                             IZKAGameStateOperatorLogger& logger,
                                                             ZKAOperatorComponentServices const& services)
    : mLogger(logger), mKey(description.getPropertyKey(kPropertyKeyToken)), mType(services.declaredType(mKey))
{
}

ZKURefCountedConstPtr<IZKPropertyMap>
ZKASelectMapOperatorComponent::operate(ZKURefCountedConstPtr<IZKPropertyMap> const& map, IZKGameStateTracker&)
{
    ZKURefCountedConstPtr<IZKPropertyMap> selected = map ? select(*map) : nullptr;
    mLogger.appendSelectMapMessage(mKey);
    return selected;
}

ZKURefCountedConstPtr<IZKPropertyMap> ZKASelectMapOperatorComponent::select(IZKPropertyMap const& map) const
{
    IZKEntity* entity = nullptr;
    switch (mType)
    {
    case kPropertyType_propertymap:
        return map.getPropertyMapConst(mKey);
    case kPropertyType_EntityPointer:
        entity = map.getPropertyConst<IZKEntity*>(mKey, nullptr);
        break;
    // The braces scope handle; without them the jump to default would cross its initialisation,
    // which does not compile.
    case kPropertyType_EntityHandle:
    {
        ZKEntityHandle handle = map.getEntityHandle(mKey);
        entity = handle.operator->();
        break;
    }
    // entity is still null here, so a key of another type selects nothing.
    default:
        break;
    }
    return entity != nullptr ? ZKURefCountedConstPtr<IZKPropertyMap>(entity->getInstancePropertyMap())
                             : nullptr;
}
