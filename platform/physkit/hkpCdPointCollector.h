#pragma once
#include "physkit/hkpCdPoint.h"

#include <limits>

// Receives the points of a closest-point query; points further than the early-out distance are
// not reported.
class hkpCdPointCollector
{
public:
    virtual ~hkpCdPointCollector() = default;
    virtual void addCdPoint(hkpCdPoint const& point) = 0;

    hkReal m_earlyOutDistance = std::numeric_limits<hkReal>::max();
};
