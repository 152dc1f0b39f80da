#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

// Registers the types of the engine library's keys (ZKPropKeys).
class ZKRegisterPropertyTypes
{
public:
    // A key already in the map keeps its type.
    static void registerPropertyTypes(ZKPropertyKeyToTypeMap& map);
};
