/*
 * Answers closest-point, distance and hit queries for a segment. The distance query builds on the
 * closest point, and the quad test runs the triangle test on one half and, if that misses, on the
 * other. The triangle test first finds where the line meets the plane, then checks barycentric
 * weights. Conversion to a local frame recomputes the direction so that it still matches the
 * delta.
 */
#include "core/math/ZKULineSegment.h"

#include "core/math/ZKFastMath.h"
#include "core/math/ZKUTransform.h"

#include <cmath>

namespace
{
// Below this |normal . direction| the segment runs parallel to a triangle.
constexpr float kParallelTolerance = 0.0001f;
} // namespace

ZKULineSegment::ZKULineSegment(ZKUVector3 const& origin, ZKUVector3 const& delta)
    : mOrigin(origin), mDelta(delta), mDirection(delta.normalized())
{
}

float ZKULineSegment::length() const
{
    return ZKFastMath::Sqrt(mDelta.lengthSqr());
}

void ZKULineSegment::getClosestPoint(ZKUVector3 const& p, ZKUVector3& out) const
{
    float const deltaSqr = mDelta.lengthSqr();
    // u is the projection of p as a fraction of the delta. With origin 0, delta (4, 0, 0) and p
    // (6, 1, 0) it is 24 / 16 = 1.5, so the end (4, 0, 0) is returned.
    float const u = deltaSqr > 0.0f ? (p - mOrigin).dot(mDelta) / deltaSqr : 0.0f;
    if (u < 0.0f)
    {
        out = mOrigin;
    }
    else if (u > 1.0f)
    {
        out = mOrigin + mDelta;
    }
    else
    {
        out = mOrigin + mDelta * u;
    }
}

float ZKULineSegment::dist(ZKUVector3 const& p) const
{
    ZKUVector3 closest;
    getClosestPoint(p, closest);
    return ZKFastMath::Sqrt((p - closest).lengthSqr());
}

bool ZKULineSegment::intersectTri(ZKUVector3 const& a, ZKUVector3 const& b, ZKUVector3 const& c, float* t,
                                  ZKUVector3* weights) const
{
    ZKUVector3 const e1 = b - a;
    ZKUVector3 const e2 = c - a;
    ZKUVector3 const n = e1.cross(e2);
    if (n.isPreciselyZero())
    {
        return false;
    }
    float const dn = n.dot(mDirection);
    if (std::fabs(dn) < kParallelTolerance)
    {
        return false;
    }
    float const k = -n.dot(mOrigin - a);
    // Opposite signs of k and dn put the plane behind the origin; k = 0 passes, as the origin then
    // lies on the plane.
    if ((k < 0.0f && dn > 0.0f) || (k > 0.0f && dn < 0.0f))
    {
        return false;
    }
    float const s = k / dn;
    if (mDelta.lengthSqr() < s * s)
    {
        return false;
    }
    ZKUVector3 const w = mOrigin + mDirection * s - a;
    float const uu = e1.dot(e1);
    float const uv = e1.dot(e2);
    float const vv = e2.dot(e2);
    float const wu = w.dot(e1);
    float const wv = w.dot(e2);
    // The denominator equals minus the squared length of n, so the zero-normal test must come
    // first. For e1 = (1, 0, 0), e2 = (0, 1, 0) and w = (0.25, 0.5, 0), m is -1, beta 0.25 and
    // gamma 0.5.
    float const m = 1.0f / (uv * uv - uu * vv);
    float const beta = m * (uv * wv - vv * wu);
    if (beta < 0.0f || beta > 1.0f)
    {
        return false;
    }
    float const gamma = m * (uv * wu - uu * wv);
    if (gamma < 0.0f || beta + gamma > 1.0f)
    {
        return false;
    }
    if (t != nullptr)
    {
        *t = s;
    }
    if (weights != nullptr)
    {
        *weights = {1.0f - beta - gamma, beta, gamma};
    }
    return true;
}

bool ZKULineSegment::intersectQuad(ZKUVector3 const& a, ZKUVector3 const& b, ZKUVector3 const& c,
                                   ZKUVector3 const& d, float* t) const
{
    return intersectTri(a, b, d, t, nullptr) || intersectTri(b, d, c, t, nullptr);
}

void ZKULineSegment::convertToModelSpace(ZKUTransform const& m, ZKULineSegment& out) const
{
    ZKUTransform inverse = m;
    inverse.invert();
    out.mOrigin = inverse.transformPosition(mOrigin);
    out.mDelta = inverse.transformDirection(mDelta);
    // Scale in m changes the delta's length, so distances measured on out are in model units.
    out.mDirection = out.mDelta.normalized();
}
