#pragma once
#include "property/keys/ZKDataSourceType.h"

class IZKPropertyMap;
class ZKEntityDataSourceRegistry;
class ZKPropertyKey;

// Reads a data-source entry of a description (default Global) and puts in place of CurrentAnimal
// the animal source the registry handed out last: the choice is fixed when a comparison is built.
class ZKDataSourceReader
{
public:
    static ZKDataSourceType read(IZKPropertyMap const& description, ZKPropertyKey const& entry,
                                 ZKEntityDataSourceRegistry const& registry);
};
