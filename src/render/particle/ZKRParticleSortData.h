#pragma once
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "render/particle/ZKRParticleChannel.h"

#include <vector>

class ZKRParticleStream;

// Reorders a simulator's particle records from the farthest to the nearest seen from the camera,
// so that blended particles draw back to front. Small (index, key) entries are sorted, and the
// permutation is then applied to the records in place with at most count - 1 swaps.
class ZKRParticleSortData
{
public:
    struct SortItem
    {
        int index;
        float key;
    };

    static constexpr std::size_t kReservedItems = 64;

    virtual ~ZKRParticleSortData() = default;
    // Requests the positions as an output, so a sorting renderer always has them.
    virtual bool bind(ZKRParticleStream* stream);
    // False without positions.
    bool sort(int count, ZKUVector3 const& cameraPosition);
    void pack(int count, ZKUVector3 const& cameraPosition);
    void unpack();

private:
    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
    ZKRParticleStream* mpStream = nullptr;
    std::vector<SortItem, ZKAllocator<SortItem, static_cast<eAllocBucket>(50)>> mItems;
    std::vector<int, ZKAllocator<int, static_cast<eAllocBucket>(13)>> mWhere;
};
