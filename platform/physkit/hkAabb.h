#pragma once
#include "hkbase/hkVector4.h"

// An axis-aligned box.
struct hkAabb
{
    hkVector4 m_min;
    hkVector4 m_max;
};
