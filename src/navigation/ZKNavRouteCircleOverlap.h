#pragma once
#include "core/math/ZKUVector3.h"

class ZKNavRouteSnapShot;
class ZKRouteShape;

// Aims each circle of a route at the point where its rim crosses the next circle's rim on the
// animal's side, so that the animal cuts through the overlaps instead of zigzagging.
class ZKNavRouteCircleOverlap
{
public:
    void smooth(ZKNavRouteSnapShot& route, ZKUVector3 const& position) const;
    // The two crossings of the circles in the horizontal plane (heights 0); false when the rims
    // do not cross (apart, one inside the other, or the same centre).
    static bool circleToCircleIntersection(ZKUVector3 const& c1, ZKUVector3 const& c2, float r1, float r2,
                                           ZKUVector3& p1, ZKUVector3& p2);

private:
    static void processShapes(ZKRouteShape& a, ZKRouteShape const& b, ZKUVector3 const& position);
};
