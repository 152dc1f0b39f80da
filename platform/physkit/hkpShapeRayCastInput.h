#pragma once
#include "hkbase/hkVector4.h"

// A ray in a shape's own frame.
struct hkpShapeRayCastInput
{
    hkVector4 m_from;
    hkVector4 m_to;
};
