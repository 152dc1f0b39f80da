#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;

// Copies what an entity saves of itself (the animals subsystem's instance-data copier).
class IQXEntityInstanceDataCopier
{
public:
    virtual ~IQXEntityInstanceDataCopier() = default;
    // A new map with the entity's "DescriptionName" and the properties whose keys its
    // "SaveToInstanceData" vectors list.
    virtual ZKURefCountedPtr<IZKPropertyMap> copy(IZKPropertyMap const& entity) = 0;
};
