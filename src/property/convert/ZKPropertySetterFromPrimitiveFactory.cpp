/*
 * Wraps the map held inside the given value in a new property setter and returns that setter as an
 * operator value, or null when there is no held map.
 */
#include "property/convert/ZKPropertySetterFromPrimitiveFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKPropertyMapPropertySetter.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertySetterFromPrimitiveFactory::create(eAllocBucket bucket,
                                                              ZKPropertyValue const& value) const
{
    IZKPropertyMap* const held = getHeldPropertyMap(value);
    if (held == nullptr)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> inner(held);
    // The pointer is typed as the operator interface, not as the concrete setter, and that type
    // selects the payload the value is made with.
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKURefCountedPtr<IZKPropertyMapOperator>(new (bucket) ZKPropertyMapPropertySetter(inner)));
}
