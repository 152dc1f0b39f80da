#pragma once
#include "core/math/ZKUVector3.h"

class ZKULineSegment;

// The plane normal . p + d = 0 with a unit normal; normal . p + d is a point's signed distance.
class ZKUPlane
{
public:
    ZKUPlane() = default;
    // The plane through point with the direction of normal, which need not be of unit length.
    ZKUPlane(ZKUVector3 const& point, ZKUVector3 const& normal);

    // The plane a x + b y + c z + d = 0 divided by the length of (a, b, c), but by no less than
    // minLength.
    void set(float a, float b, float c, float d, float minLength);

    ZKUVector3 const& getNormal() const { return mNormal; }
    float getD() const { return mD; }
    float signedDist(ZKUVector3 const& p) const;

    // Whether the segment touches or crosses the plane; t, when given, receives the distance along
    // the segment's direction. An end within kEpsilon of the plane counts as touching.
    bool intersect(ZKULineSegment const& s, float* t) const;
    // The one point the three planes share; false when they share none or a line (their normals
    // are nearly coplanar). out may be null.
    static bool calculateIntersectionPoint(ZKUVector3* out, ZKUPlane const& p1, ZKUPlane const& p2,
                                           ZKUPlane const& p3);

private:
    ZKUVector3 mNormal = ZKUVector3::kVectorAxisX;
    float mD = 0.0f;
};
