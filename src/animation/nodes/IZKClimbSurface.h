#pragma once
#include "hkbase/hkVector4.h"

#include <vector>

// What the behaviour component hands a graph's climb-surface node: the axis of the climbable body,
// the climb's goal and the planner's waypoints (relative to the origin), set in that order.
class IZKClimbSurface
{
public:
    virtual ~IZKClimbSurface() = default;
    virtual void setClimbOrigin(hkVector4 const& origin) = 0;
    virtual void setClimbTarget(hkVector4 const& target) = 0;
    // A plan of fewer than two waypoints is refused.
    virtual void setPlan(std::vector<hkVector4> const& points) = 0;
};
