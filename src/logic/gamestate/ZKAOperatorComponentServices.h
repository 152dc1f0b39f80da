#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

class IZKDataSourceContainer;
class IZKErrorHandler;
class IZKGameStateOperatorComponentFactory;

// What component factories need beyond a description: the factory of children, the declared key
// types, the variables of the data sources, and where faults in the data are reported.
struct ZKAOperatorComponentServices
{
    IZKGameStateOperatorComponentFactory& components;
    ZKPropertyKeyToTypeMap const& keyTypes;
    IZKDataSourceContainer const& dataSources;
    IZKErrorHandler& errors;

    // Unknown for a key that was never registered.
    ZKPropertyType declaredType(ZKPropertyKey const& key) const
    {
        auto const found = keyTypes.find(key);
        return found != keyTypes.end() ? found->second : kPropertyType_Unknown;
    }
};
