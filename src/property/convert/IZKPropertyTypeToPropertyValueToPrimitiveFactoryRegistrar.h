#pragma once
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"
#include "property/keys/ZKPropertyType.h"

class ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper;

// Fills the to-primitive type mapper with the factory of every type written in binary form.
class IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar
{
public:
    virtual ~IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar() = default;
    virtual void
    registerCreators(ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueToPrimitiveFactory>& types,
                     ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper& keys) = 0;
};
