#pragma once

class ZKUVector3;

// Small numeric helpers.
class ZKUMathUtil
{
public:
    // The nearest integer; halves go up, also for negative numbers (-2.5 gives -2).
    static int nearestInt(float x);
    // Distance in the horizontal X-Z plane (y ignored) from p to the infinite line through a and b.
    static float getClosestApproachOfLineToPoint(ZKUVector3 const& p, ZKUVector3 const& a,
                                                 ZKUVector3 const& b);
};
