#pragma once
#include "hkbase/hkBaseTypes.h"

// "hk.RangeRealAttribute": the values a real member may take, and those an editor offers.
struct hkRangeRealAttribute
{
    hkReal m_absmin;
    hkReal m_absmax;
    hkReal m_softmin;
    hkReal m_softmax;
};
