#pragma once

class ZKBaseNavShape;
class ZKUVector3;

// Circle geometry shared by the navigation classes.
class ZKNavUtilities
{
public:
    // Spheres come from content and from saves. The widest circle an exhibit floor needs is a few
    // metres; one wider than this is damaged data, and cutting it would tile it down to the
    // smallest fillers along the whole cut.
    static constexpr float kMaxSphereRadius = 100.0f;

    // A finite centre and a radius from 0 to kMaxSphereRadius.
    static bool isPlaceableSphere(ZKUVector3 const& centre, float radius);
    static float horizontalDistanceSqr(ZKUVector3 const& a, ZKUVector3 const& b);
    // The area two circles share, measured in the horizontal plane: 0 when they do not cross, the
    // smaller circle's area when one holds the other (also for equal centres).
    static float approximateAreaofCircleIntersection(ZKUVector3 const& c1, float r1, ZKUVector3 const& c2, float r2);
    // weight receives the squared centre distance; true when the circles touch or overlap.
    static bool determineNavShapeOverlap(ZKBaseNavShape const& a, ZKBaseNavShape const& b, float& weight);
};
