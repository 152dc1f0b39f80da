#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

// Registers the types of the animal-behaviour layer's keys (JVRPropKeys), after every other
// library's.
class JVRRegisterPropertyTypes
{
public:
    // A key already in the map keeps its type.
    static void registerPropertyTypes(ZKPropertyKeyToTypeMap& map);
    static unsigned int getKeyCount();
};
