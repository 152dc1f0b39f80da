#pragma once
#include "core/math/ZKUVector3.h"

class ZKUTransform;

// A segment from an origin along a delta (end minus origin), with the delta's unit direction.
// Distances along it (the t of the intersection tests) are measured along the direction.
class ZKULineSegment
{
public:
    ZKULineSegment() = default;
    // delta is the vector from the origin to the end, not the end point. A zero delta gives a NaN
    // direction.
    ZKULineSegment(ZKUVector3 const& origin, ZKUVector3 const& delta);

    ZKUVector3 const& getOrigin() const { return mOrigin; }
    ZKUVector3 const& getDelta() const { return mDelta; }
    ZKUVector3 const& getDirection() const { return mDirection; }

    float length() const;
    // The point of the segment nearest to p; the origin for a zero-length segment.
    void getClosestPoint(ZKUVector3 const& p, ZKUVector3& out) const;
    float dist(ZKUVector3 const& p) const;

    // Whether the segment, going forward from its origin, meets the triangle (either face, edges
    // included). On a hit t, when given, receives the distance from the origin and weights, when
    // given, the barycentric weights of a, b and c of the hit point.
    bool intersectTri(ZKUVector3 const& a, ZKUVector3 const& b, ZKUVector3 const& c, float* t,
                      ZKUVector3* weights) const;
    // The quad a-b-c-d as the triangles a-b-d and b-d-c.
    bool intersectQuad(ZKUVector3 const& a, ZKUVector3 const& b, ZKUVector3 const& c, ZKUVector3 const& d,
                       float* t) const;
    // This segment seen in the local frame of the world transform m.
    void convertToModelSpace(ZKUTransform const& m, ZKULineSegment& out) const;

private:
    ZKUVector3 mOrigin;
    ZKUVector3 mDelta;
    ZKUVector3 mDirection;
};
