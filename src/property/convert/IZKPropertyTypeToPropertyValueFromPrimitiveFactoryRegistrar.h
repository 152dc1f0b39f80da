#pragma once
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/keys/ZKPropertyType.h"

class IZKUResourceManager;
class ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper;

// Fills the from-primitive type mapper with the factory of every convertible type, once the
// resource manager exists.
class IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar
{
public:
    virtual ~IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar() = default;
    virtual void
    registerCreators(ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>& types,
                     ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper& keys,
                     IZKUResourceManager& resources) = 0;
};
