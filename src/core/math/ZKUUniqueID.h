#pragma once
#include "core/math/ZKUBitArray.h"

// Hands out small integer ids, always the lowest free one, and takes them back.
class ZKUUniqueID
{
public:
    static constexpr unsigned int kInvalidID = ~0u;

    // Acquiring returns a new id (kInvalidID when no memory can be had for its bit); releasing
    // gives id back and returns it.
    unsigned int callbackID(bool acquire, unsigned int id = kInvalidID);
    bool isInUse(unsigned int id) const { return mInUse.isBitSet(id); }

private:
    ZKUBitArray mInUse;
    unsigned int mNextFree = 0;
};
