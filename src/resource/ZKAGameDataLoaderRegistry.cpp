/*
 * Keeps one loader per block type in a map; looking up a type without a loader gives null.
 */
#include "resource/ZKAGameDataLoaderRegistry.h"

#include "resource/IZKGameDataLoader.h"

ZKAGameDataLoaderRegistry::~ZKAGameDataLoaderRegistry()
{
    if (mOwnsLoaders)
    {
        for (Entry& entry : mLoaders)
        {
            delete entry.second;
        }
    }
}

IZKGameDataLoader* ZKAGameDataLoaderRegistry::loaderForType(ZKSaveBlockIDType type) const
{
    auto const found = mLoaders.find(type);
    return found != mLoaders.end() ? found->second : nullptr;
}

void ZKAGameDataLoaderRegistry::addLoader(IZKGameDataLoader* loader)
{
    // A new type gets a null slot here, and deleting null does nothing, so first and replacing
    // loaders share one path.
    IZKGameDataLoader*& slot = mLoaders[loader->getBlockType()];
    // Adding the same loader again must not delete it, because the slot goes on holding it.
    if (mOwnsLoaders && slot != loader)
    {
        delete slot;
    }
    slot = loader;
}
