#pragma once
#include "hkbase/hkVector4.h"

// A ray through the world; it meets what the world's filter lets its filter info meet.
struct hkpWorldRayCastInput
{
    hkVector4 m_from;
    hkVector4 m_to;
    bool m_enableShapeCollectionFilter = false;
    hkUint32 m_filterInfo = 0;
};
