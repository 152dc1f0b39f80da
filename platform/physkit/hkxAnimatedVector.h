#pragma once
#include "hkbase/hkVector4.h"

// Vectors, one per frame; an edge chain's points are stored the same way.
struct hkxAnimatedVector
{
    hkVector4* m_vectors = nullptr;
    hkInt32 m_numVectors = 0;
};
