#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKStringToken;

// Makes the instance data of animals from their family's data.
class IQXAnimalInstanceGenerator
{
public:
    virtual ~IQXAnimalInstanceGenerator() = default;
    // A new animal of the family: a copy of its instance data over its appearance data, complete.
    virtual ZKURefCountedPtr<IZKPropertyMap> createInstanceDataForNewAnimal(ZKStringToken const& family) = 0;
    // instanceData itself when it is complete; else the family's instance data is copied under it
    // and a map is returned that reads the family's appearance data beneath it. Null when the family
    // has no manifest: such an animal has no look to be made with.
    virtual ZKURefCountedPtr<IZKPropertyMap> addAppearanceData(ZKStringToken const& family,
                                                               IZKPropertyMap& instanceData) = 0;
};
