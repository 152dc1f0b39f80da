#pragma once
#include "property/convert/IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar.h"

// The game's table of live-to-primitive converters used when a map is saved in binary form. Every
// other type, operators, senders, messages and textures included, is left out of the saved map.
// Of the enumerated types only perception-info types are written, by name.
class ZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar
    : public IZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar
{
public:
    void registerCreators(ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueToPrimitiveFactory>& types,
                          ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper& keys) override;
};
