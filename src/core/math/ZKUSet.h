#pragma once
#include "core/memory/ZKAllocator.h"

#include <algorithm>
#include <vector>

// A sorted set without duplicates in one vector: inserting keeps the order, clearing keeps the
// memory, so a set refilled every frame stops allocating once it has grown.
template <class T, eAllocBucket Bucket> class ZKUSet
{
public:
    void insert(T const& value)
    {
        auto const at = std::lower_bound(mItems.begin(), mItems.end(), value);
        if (at == mItems.end() || *at != value)
        {
            mItems.insert(at, value);
        }
    }
    bool contains(T const& value) const { return std::binary_search(mItems.begin(), mItems.end(), value); }
    void clear() { mItems.clear(); }
    void reserve(unsigned int count) { mItems.reserve(count); }
    unsigned int size() const { return static_cast<unsigned int>(mItems.size()); }
    bool empty() const { return mItems.empty(); }
    T const& operator[](unsigned int index) const { return mItems[index]; }
    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }

private:
    std::vector<T, ZKAllocator<T, Bucket>> mItems;
};
