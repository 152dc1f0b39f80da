#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

// Registers the types of the game library's keys (QXPropKeys). The game registers before every
// other library, so its keys keep their types whatever a later library or data file declares.
class QXRegisterPropertyTypes
{
public:
    // A key already in the map keeps its type.
    static void registerPropertyTypes(ZKPropertyKeyToTypeMap& map);
};
