#pragma once
#include "property/binary/ZKUValueToPointerMapper.h"
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"
#include "property/convert/IZKPropertyValueToPrimitiveFactory.h"
#include "property/keys/ZKPropertyType.h"

class IZKErrorHandler;
class ZKPropertyMapSaverXML;
class ZKUXMLPropertyLoaderManager;

// The property types whose values binary files store as the names of an enumeration's entries,
// one enumeration each, from "eControllerFactoryTypes" to "UIStateID".
class QXEnumeratedPropertyTypes
{
public:
    using FromTypes = ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueFromPrimitiveFactory>;
    using ToTypes = ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueToPrimitiveFactory>;

    // A name-reading factory per type, in the game's registration order; errors hears unknown names.
    static void registerFromPrimitive(FromTypes& types, IZKErrorHandler& errors);
    // A name-writing factory per type but "ePropertyType", which the binary writer names itself. The
    // game saves only perception-info types by name; tools that bake files write them all.
    static void registerToPrimitive(ToTypes& types);
    // An XML loader and saver by name per type but "ePropertyType", the engine's own: for tools that
    // read and write every enumerated type. The game registers its own set, in its own order.
    static void registerXML(ZKUXMLPropertyLoaderManager& loaders, ZKPropertyMapSaverXML& saver);
};
