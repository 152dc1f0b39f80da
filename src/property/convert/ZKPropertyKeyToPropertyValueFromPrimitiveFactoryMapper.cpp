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
    auto const found = mKeyTypes.find(key);
    return found != mKeyTypes.end() ? mpTypeMapper->getValue(found->second) : nullptr;
}
