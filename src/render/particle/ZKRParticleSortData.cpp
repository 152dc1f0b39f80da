#include "render/particle/ZKRParticleSortData.h"

#include "render/particle/ZKRParticleStream.h"

#include <algorithm>

bool ZKRParticleSortData::bind(ZKRParticleStream* stream)
{
    mpStream = stream;
    mpPosition = stream != nullptr ? stream->getAsOutput<ZKUVector3>("position") : nullptr;
    // Room for a small system's particles up front, so that sorting while drawing does not grow
    // the lists frame by frame as a new system fills.
    mItems.reserve(kReservedItems);
    mWhere.reserve(kReservedItems);
    return mpPosition != nullptr;
}

bool ZKRParticleSortData::sort(int count, ZKUVector3 const& cameraPosition)
{
    if (mpPosition == nullptr)
    {
        return false;
    }
    pack(count, cameraPosition);
    if (count < 2)
    {
        return true;
    }
    std::sort(mItems.begin(), mItems.end(), [](SortItem const& a, SortItem const& b) { return a.key > b.key; });
    unpack();
    return true;
}

void ZKRParticleSortData::pack(int count, ZKUVector3 const& cameraPosition)
{
    std::size_t const size = static_cast<std::size_t>(std::max(count, 0));
    mItems.resize(size);
    mWhere.resize(size);
    for (int i = 0; i < count; ++i)
    {
        ZKUVector3 const d = cameraPosition - (*mpPosition)[i];
        mItems[static_cast<std::size_t>(i)] = {i, d.x * d.x + d.y * d.y + d.z * d.z};
    }
}

void ZKRParticleSortData::unpack()
{
    int const count = static_cast<int>(mItems.size());
    for (int k = 0; k < count; ++k)
    {
        mWhere[static_cast<std::size_t>(mItems[static_cast<std::size_t>(k)].index)] = k;
    }
    for (int j = 0; j < count; ++j)
    {
        auto const uj = static_cast<std::size_t>(j);
        int const b = mItems[uj].index;
        if (b == j)
        {
            continue;
        }
        auto const ub = static_cast<std::size_t>(b);
        // Record j goes to b; the entry that wanted the record at j now finds it at b.
        mpStream->swapAllChannels(j, b);
        mItems[static_cast<std::size_t>(mWhere[uj])].index = b;
        mWhere[ub] = mWhere[uj];
        mItems[uj].index = j;
        mWhere[uj] = j;
    }
}
