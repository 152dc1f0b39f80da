#pragma once
#include "property/convert/IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUMessageFactory;
class IZKUMessageHandler;
class IZKURandom;

// The game's table of primitive-to-live converters, one factory per property type, registered when
// the resource system is built. A type without a factory is left out of every loaded binary map.
// The types whose objects belong to subsystems not built yet are not registered: body-part
// translation tables, texture streams, property-map operator predicates, object
// dispensers, blend-space lists, the enumerations and input modes.
class ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar
    : public IZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar
{
public:
    // The services outlive the resource system; errors hears the maps that cannot be converted.
    ZKPropertyTypeToPropertyValueFromPrimitiveFactoryRegistrar(IZKUMessageHandler& handler,
                                                               IZKUMessageFactory const& messages,
                                                               IZKURandom const& random,
                                                               IZKUGUIDGenerator& guids,
                                                               IZKErrorHandler& errors);

    void
    registerCreators(ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>& types,
                     ZKPropertyKeyToPropertyValueFromPrimitiveFactoryMapper& keys,
                     IZKUResourceManager& resources) override;

private:
    IZKUMessageHandler& mHandler;
    IZKUMessageFactory const& mMessages;
    IZKURandom const& mRandom;
    IZKUGUIDGenerator& mGuids;
    IZKErrorHandler& mErrors;
};
