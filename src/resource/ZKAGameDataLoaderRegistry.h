#pragma once
#include "core/memory/ZKAllocator.h"
#include "resource/IZKGameDataLoaderRegistry.h"

#include <functional>
#include <map>

// The loaders of one file's blocks, by block type. An owning registry destroys its loaders,
// including one that a later loader of the same type replaces.
class ZKAGameDataLoaderRegistry : public IZKGameDataLoaderRegistry
{
public:
    explicit ZKAGameDataLoaderRegistry(bool ownsLoaders) : mOwnsLoaders(ownsLoaders) {}
    ~ZKAGameDataLoaderRegistry() override;
    ZKAGameDataLoaderRegistry(ZKAGameDataLoaderRegistry const&) = delete;
    ZKAGameDataLoaderRegistry& operator=(ZKAGameDataLoaderRegistry const&) = delete;

    IZKGameDataLoader* loaderForType(ZKSaveBlockIDType type) const override;
    void addLoader(IZKGameDataLoader* loader) override;

private:
    using Entry = std::pair<ZKSaveBlockIDType const, IZKGameDataLoader*>;

    std::map<ZKSaveBlockIDType, IZKGameDataLoader*, std::less<ZKSaveBlockIDType>,
             ZKAllocator<Entry, kAllocBucketGeneral>>
        mLoaders;
    bool mOwnsLoaders;
};
