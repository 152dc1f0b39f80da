/*
 * Builds a dispenser from configuration data and wraps it as a property value. The first overload
 * takes the map out of a property value and hands it to the second, which does the building.
 * Failures are reported and give null, so callers must expect a null result.
 */
#include "game/tools/QXObjectDispenserFromPrimitiveFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/tools/QXObjectDispenser.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* QXObjectDispenserFromPrimitiveFactory::create(eAllocBucket bucket,
                                                               ZKPropertyValue const& value) const
{
    auto const* const map = getPayload<ZKURefCountedPtr<IZKPropertyMap>>(value);
    // Null means that the value holds no map payload; the second test catches a payload whose
    // pointer is empty.
    if (map == nullptr || !*map)
    {
        mErrors.report("An object dispenser without a configuration map is left out.");
        return nullptr;
    }
    return create(bucket, *map);
}

ZKPropertyValue* QXObjectDispenserFromPrimitiveFactory::create(
    eAllocBucket bucket, ZKURefCountedPtr<IZKPropertyMap> const& configuration) const
{
    // Fetched at each call, since the manager may not exist yet when the factory is made.
    IZKSettingManager const* const settings = mSettings.get();
    if (settings == nullptr || !configuration)
    {
        mErrors.report("An object dispenser read before the setting manager stands is left out.");
        return nullptr;
    }
    // Only reported: the dispenser is still created, and its pool receives a null list of
    // descriptions.
    if (!configuration->getPropertyVector(kDescriptionsToken, nullptr))
    {
        mErrors.report("An object dispenser without \"Descriptions\" hands out nothing.");
    }
    ZKURefCountedPtr<IZKPropertyMapOperator> const dispenser(
        new (bucket) QXObjectDispenser(configuration, mHandler, mRandom, *settings, mTime));
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, dispenser);
}
