#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"


// One rank of a ladder: its index from 0, its data, and the rank after it (null on the last).
class ZKARank
{
public:
    ZKARank(unsigned int index, ZKURefCountedConstPtr<IZKPropertyMap> data, ZKARank const* next)
        : mIndex(index), mData(std::move(data)), mNext(next)
    {
    }

    unsigned int getIndex() const { return mIndex; }
    ZKURefCountedConstPtr<IZKPropertyMap> getData() const { return mData; }
    ZKARank const* getNextRank() const { return mNext; }

private:
    unsigned int const mIndex;
    ZKURefCountedConstPtr<IZKPropertyMap> const mData;
    ZKARank const* const mNext;
};
