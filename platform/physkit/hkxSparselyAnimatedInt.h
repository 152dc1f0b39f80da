#pragma once
#include "hkbase/hkBaseTypes.h"

// An int value keyed at times; the first key is the value at rest.
struct hkxSparselyAnimatedInt
{
    hkInt32* m_ints = nullptr;
    hkInt32 m_numInts = 0;
    hkReal* m_times = nullptr;
    hkInt32 m_numTimes = 0;
};
