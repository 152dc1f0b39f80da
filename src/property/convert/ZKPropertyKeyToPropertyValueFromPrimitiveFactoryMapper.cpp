/*
 * Finds the from-primitive factory of a key in two steps, from key to declared type and from type
 * to factory; a miss in either gives null.
 */
#include "property/convert/ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper.h"

ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::
    ~ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper()
{
    delete mpTypeMapper;
}

IZKPropertyValueFromPrimitiveFactory*
ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper::getValue(ZKPropertyKey const& key) const
{
    if (mpTypeMapper == nullptr)
    {
        return nullptr;
    }
    ZKPropertyType const* const declared = mKeyTypes.find(key);
    return declared != nullptr ? mpTypeMapper->getValue(*declared) : nullptr;
}
