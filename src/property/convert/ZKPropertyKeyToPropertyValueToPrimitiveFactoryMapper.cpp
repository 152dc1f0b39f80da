/*
 * Finds the to-primitive factory of a key through its declared type. The key map is held by
 * reference, so it must outlive this mapper.
 */
#include "property/convert/ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper.h"

ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper::~ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper()
{
    delete mpTypeMapper;
}

IZKPropertyValueToPrimitiveFactory*
ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper::getValue(ZKPropertyKey const& key) const
{
    if (mpTypeMapper == nullptr)
    {
        return nullptr;
    }
    auto const found = mKeyTypes.find(key);
    return found != mKeyTypes.end() ? mpTypeMapper->getValue(found->second) : nullptr;
}
