#pragma once

// Where a data-driven value reads from. The animal sources are handed to entities by the
// data-source registry; kDataSourceNone is the registry's answer when it has none to give.
enum ZKDataSourceType : int
{
    kDataSourceNone = -1,
    kDataSourceGlobal = 0,
    kDataSourceFamily = 1,
    kDataSourceSetting = 2,
    kDataSourceChallenge = 3,
    kDataSourceAnimal01 = 4,
    kDataSourceAnimal02 = 5,
    kDataSourceAnimal03 = 6,
    kDataSourceAnimal04 = 7,
    kDataSourceAnimal05 = 8,
    kDataSourceAnimal06 = 9,
    kDataSourceAnimal07 = 10,
    kDataSourceAnimal08 = 11,
    kDataSourceCurrentAnimal = 12,
};
