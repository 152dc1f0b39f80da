/*
 * Builds an operator applier from a key that lies two maps deep: the value's map holds another
 * under "PropertyMapValue", and that one holds the key.
 */
#include "property/convert/ZKOperatorApplierFromPrimitiveFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKPropertyMapOperatorApplier.h"
#include "property/convert/ZKPayload.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKOperatorApplierFromPrimitiveFactory::create(eAllocBucket bucket,
                                                               ZKPropertyValue const& value) const
{
    IZKPropertyMap* const held = getHeldPropertyMap(value);
    if (held == nullptr)
    {
        return nullptr;
    }
    // Keeps the inner map, and with it the key that the pointer below refers to, alive until the
    // applier is built.
    ZKURefCountedPtr<IZKPropertyMap> inner(held);
    ZKPropertyKey const* key = inner->getCheckedPointer<ZKPropertyKey>(kPropertyKeyToken);
    // A missing key, or one of another type, still gives an applier; null is returned just for a
    // missing inner map.
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKURefCountedPtr<IZKPropertyMapOperator>(
                    new (bucket) ZKPropertyMapOperatorApplier(key != nullptr ? *key : ZKPropertyKey())));
}
