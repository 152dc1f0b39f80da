#pragma once
#include "hkbase/hkBaseTypes.h"

// What a closest-point query takes: points further apart than the tolerance are not reported.
struct hkpCollisionInput
{
    hkReal m_tolerance = 0.1f;
};
