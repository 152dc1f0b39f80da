#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

// Registers the types of the rendering library's keys (ZKRPropKeys), after the game's and the
// utility library's and before the engine's.
class ZKRRegisterPropertyTypes
{
public:
    // A key already in the map keeps its type.
    static void registerPropertyTypes(ZKPropertyKeyToTypeMap& map);
};
