#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"

#include <algorithm>
#include <utility>
#include <vector>

// The (layer name, texture description name) pairs that an animal's texture options switch on:
// filled unsorted, sorted once, then searched. A pair may occur more than once.
class QXActiveTextureLayerSet
{
public:
    using Layer = std::pair<ZKStringToken, ZKStringToken>;

    void addUnsorted(ZKStringToken const& layer, ZKStringToken const& description)
    {
        mLayers.emplace_back(layer, description);
    }
    void sort() { std::sort(mLayers.begin(), mLayers.end()); }
    // After sort().
    bool contains(ZKStringToken const& layer, ZKStringToken const& description) const
    {
        return std::binary_search(mLayers.begin(), mLayers.end(), Layer(layer, description));
    }
    unsigned long size() const { return static_cast<unsigned long>(mLayers.size()); }

private:
    std::vector<Layer, ZKAllocator<Layer, static_cast<eAllocBucket>(12)>> mLayers;
};
