/*
 * Steps two indices into the SKU list like an odometer, the leaf turning fastest: with three SKUs
 * the pairs run 0,0 then 0,1 then 0,2 then 1,0 and end at 2,2.
 */
#include "resource/SKUManagerFilePermutations.h"

void SKUManagerFilePermutations::begin()
{
    mOuter = 0;
    mInner = 0;
}

void SKUManagerFilePermutations::next()
{
    unsigned long const count = mManager.SKUs().size();
    if (mOuter >= count || mInner >= count)
    {
        // Past the last pair the indices stay put, so done() keeps holding until begin().
        return;
    }
    if (++mInner == count)
    {
        mInner = 0;
        ++mOuter;
    }
}

void SKUManagerFilePermutations::apply(ZKUnicodeString const& name, ZKUnicodeString& candidate)
{
    if (done())
    {
        candidate.clear();
        return;
    }
    IZKUSKUManager::StringList const& skus = mManager.SKUs();
    mManager.constructFilenameUsingSKUs(name, skus[mOuter], skus[mInner], candidate);
}
