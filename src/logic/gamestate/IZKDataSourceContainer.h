#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKDataSourceType.h"

class IZKPropertyMap;

// Read access to the game-state variables of each data source.
class IZKDataSourceContainer
{
public:
    virtual ~IZKDataSourceContainer() = default;
    // The variables of the source's tracker; null when the source has none.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getData(ZKDataSourceType source) const = 0;
};
