#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

// Registers the types of the utility library's keys (ZKUPropKeys).
class ZKURegisterPropertyTypes
{
public:
    // A key already in the map keeps its type.
    static void registerPropertyTypes(ZKPropertyKeyToTypeMap& map);
};
