#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "flashkit/GFxImageLoader.h"

#include <utility>
#include <vector>

class IZKGUIURLImageLoader;

// Serves "img:/type/..." URLs through the game's URL image loaders, which it owns. The first loader
// of a type wins; a later one of the same type is deleted. Parts that would leave the disc ("..")
// are refused, like every resource name.
class ZKGFxImageLoader : public GFxImageLoader
{
public:
    static constexpr eAllocBucket kAllocBucketUI = static_cast<eAllocBucket>(64);

    ZKGFxImageLoader() = default;
    ~ZKGFxImageLoader() override;

    // Takes ownership.
    void addUrlImageLoader(IZKGUIURLImageLoader* loader);
    GImageInfoBase* LoadImage(char const* url) override;
    unsigned long getLoaderCount() const { return mLoaders.size(); }

private:
    using Entry = std::pair<ZKStringToken, IZKGUIURLImageLoader*>;

    std::vector<Entry, ZKAllocator<Entry, kAllocBucketUI>> mLoaders;
};
