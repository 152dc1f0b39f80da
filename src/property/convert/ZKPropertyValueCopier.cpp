/*
 * Makes a new value from the given one in the requested bucket, with one override serving both
 * conversion interfaces.
 */
#include "property/convert/ZKPropertyValueCopier.h"

#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue* ZKPropertyValueCopier::create(eAllocBucket bucket, ZKPropertyValue const& value) const
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, value);
}
