/*
 * Keeps mNextFree at the lowest clear bit: acquiring takes it at once and then scans upward, while
 * releasing can only lower it.
 */
#include "core/math/ZKUUniqueID.h"

unsigned int ZKUUniqueID::callbackID(bool acquire, unsigned int id)
{
    if (!acquire)
    {
        mInUse.clearBit(id);
        if (id < mNextFree)
        {
            mNextFree = id;
        }
        return id;
    }
    unsigned int const taken = mNextFree;
    if (!mInUse.setBit(taken))
    {
        return kInvalidID;
    }
    ++mNextFree;
    while (mInUse.isBitSet(mNextFree))
    {
        ++mNextFree;
    }
    return taken;
}
