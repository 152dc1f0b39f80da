#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// Where a data-driven value reads from: the data sources of game-state variables. The animal
// sources are handed to entities by the data-source registry; kDataSourceNone is the registry's
// answer when it has none to give (it has no name in data).
enum ZKDataSourceType : int
{
    kDataSourceNone = -1,
    kDataSourceTypeGlobal = 0,
    kDataSourceTypeFamily = 1,
    kDataSourceTypeSetting = 2,
    kDataSourceTypeChallenge = 3,
    kDataSourceTypeAnimal01 = 4,
    kDataSourceTypeAnimal02 = 5,
    kDataSourceTypeAnimal03 = 6,
    kDataSourceTypeAnimal04 = 7,
    kDataSourceTypeAnimal05 = 8,
    kDataSourceTypeAnimal06 = 9,
    kDataSourceTypeAnimal07 = 10,
    kDataSourceTypeAnimal08 = 11,
    kDataSourceTypeCurrentAnimal = 12,
};

template <>
ZKUPropertyTraits<ZKDataSourceType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKDataSourceType>::getEnumDesc();
