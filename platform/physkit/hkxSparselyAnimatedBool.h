#pragma once
#include "hkbase/hkBaseTypes.h"

// A bool value keyed at times (one byte each); the first key is the value at rest.
struct hkxSparselyAnimatedBool
{
    hkBool* m_bools = nullptr;
    hkInt32 m_numBools = 0;
    hkReal* m_times = nullptr;
    hkInt32 m_numTimes = 0;
};
