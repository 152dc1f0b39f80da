#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"

class IZKDataSourceContainer;
class IZKErrorHandler;
class ZKAGameStateOperatorComponentFactory;

// Registers one factory for each of the 23 component types in the component factory.
class ZKAOperatorComponentFactoryRegistrar
{
public:
    ZKAOperatorComponentFactoryRegistrar(ZKAGameStateOperatorComponentFactory& componentFactory,
                                         ZKPropertyKeyToTypeMap const& keyToTypeMap,
                                         IZKDataSourceContainer const& dataSourceContainer,
                                         IZKErrorHandler& errors);
};
