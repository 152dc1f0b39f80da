#pragma once
#include "hkbase/hkBaseTypes.h"

// Float values, one per frame; a value list of a fixed length (a bounding volume's numbers) is
// stored the same way.
struct hkxAnimatedFloat
{
    hkReal* m_floats = nullptr;
    hkInt32 m_numFloats = 0;
};
