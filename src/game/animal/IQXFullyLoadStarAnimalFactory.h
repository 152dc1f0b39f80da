#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMapOperator;
class ZKStringToken;

// Makes the operator that completes stripped star animals from their data files and loads their
// thumbnails; with a family it passes over animals of other families.
class IQXFullyLoadStarAnimalFactory
{
public:
    virtual ~IQXFullyLoadStarAnimalFactory() = default;
    // An empty family takes every star animal; null when none can be made.
    virtual ZKURefCountedPtr<IZKPropertyMapOperator> create(ZKStringToken const& family) = 0;
};
