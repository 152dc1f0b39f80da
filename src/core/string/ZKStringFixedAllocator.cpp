/*
 * Lends its one buffer whole, raising count to the full capacity, until dealloc gets that same
 * address back.
 */
#include "core/string/ZKStringFixedAllocator.h"

void* ZKStringFixedAllocator::alloc(unsigned long& count, unsigned long unitSize)
{
    if (mInUse || unitSize != mUnitSize || count > mCapacity)
    {
        return nullptr;
    }
    mInUse = true;
    count = mCapacity;
    return mpBuffer;
}

void ZKStringFixedAllocator::dealloc(void* p)
{
    if (p == mpBuffer)
    {
        mInUse = false;
    }
}
