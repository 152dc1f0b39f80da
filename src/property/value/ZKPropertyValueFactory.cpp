/*
 * Has the payload itself allocate the storage for the copy and then clone itself into it; no
 * payload means no allocation.
 */
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertyValueFactory::private_create_calledFromMacro(eAllocBucket,
                                                                        ZKPropertyValue const& source)
{
    ZKPropertyValue::BaseValue const* const body = source.getBaseValue();
    return body != nullptr ? body->clone(body->allocateMemoryForPropertyValueAndBaseValue()) : nullptr;
}
