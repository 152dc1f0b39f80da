/*
 * Turns a stored name into a number through the converter's table and wraps it as a signed int
 * value.
 */
#include "property/convert/ZKEnumeratedValueStringConverterFromPrimitiveFactory.h"

#include "core/string/StringToEnumConverter.h"
#include "core/string/ZKString.h"
#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyValueFactory.h"

ZKPropertyValue*
ZKEnumeratedValueStringConverterFromPrimitiveFactory::create(eAllocBucket bucket,
                                                             ZKPropertyValue const& value) const
{
    ZKString const* const name = getPayload<ZKString>(value);
    if (name == nullptr)
    {
        return nullptr;
    }
    unsigned int const number = mConverter.convertStringToEnum(ZKStringToken(name->c_str()));
    // The cast decides the payload type, which readers must match exactly; an unsigned 4294967295
    // from the table becomes -1.
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, static_cast<int>(number));
}
