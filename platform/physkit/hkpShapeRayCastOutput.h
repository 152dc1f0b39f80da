#pragma once
#include "hkbase/hkVector4.h"

// The nearest hit of a ray: fraction 0 at the start, 1 (no hit) at the end.
struct hkpShapeRayCastOutput
{
    hkVector4 m_normal;
    hkReal m_hitFraction = 1.0f;

    bool hasHit() const { return m_hitFraction < 1.0f; }
    void reset() { *this = hkpShapeRayCastOutput(); }
};
