#pragma once
#include "resource/ZKSaveBlockIDType.h"

class IZKGameDataLoader;

// The loaders of save blocks by block type.
class IZKGameDataLoaderRegistry
{
public:
    virtual ~IZKGameDataLoaderRegistry() = default;
    // Null when no loader is registered for the type.
    virtual IZKGameDataLoader* loaderForType(ZKSaveBlockIDType type) const = 0;
    // Registers the loader under the type it reports itself.
    virtual void addLoader(IZKGameDataLoader* loader) = 0;
};
