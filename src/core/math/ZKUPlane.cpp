/*
 * Builds planes and intersects them with segments or with each other. Both constructor and setter
 * scale the normal and d together, because the signed distance that the segment test relies on is
 * a true distance only for a unit normal.
 */
#include "core/math/ZKUPlane.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKFastMath.h"
#include "core/math/ZKULineSegment.h"

#include <cmath>

ZKUPlane::ZKUPlane(ZKUVector3 const& point, ZKUVector3 const& normal) : mNormal(normal.normalized())
{
    mD = -point.dot(mNormal);
}

void ZKUPlane::set(float a, float b, float c, float d, float minLength)
{
    mNormal = {a, b, c};
    float length = ZKFastMath::Sqrt(mNormal.lengthSqr());
    // The floor keeps the division away from zero; a normal shorter than minLength ends up shorter
    // than unit length.
    if (length < minLength)
    {
        length = minLength;
    }
    float const scale = ZKFastMath::Inverse(length);
    mNormal *= scale;
    mD = d * scale;
}

float ZKUPlane::signedDist(ZKUVector3 const& p) const
{
    return mNormal.dot(p) + mD;
}

bool ZKUPlane::intersect(ZKULineSegment const& s, float* t) const
{
    float const s0 = signedDist(s.getOrigin());
    if (std::fabs(s0) <= kEpsilon)
    {
        if (t != nullptr)
        {
            *t = 0.0f;
        }
        return true;
    }
    float const s1 = signedDist(s.getOrigin() + s.getDelta());
    if (std::fabs(s1) <= kEpsilon)
    {
        if (t != nullptr)
        {
            *t = s.length();
        }
        return true;
    }
    // Ends on the same side do not cross. With normal (0, 1, 0), d = 0, origin height 3 and delta
    // (0, -4, 0), the distances are 3 and -1, and t is |3 / -1| = 3.
    if (s0 * s1 >= 0.0f)
    {
        return false;
    }
    if (t != nullptr)
    {
        *t = std::fabs(std::fabs(s0) / s.getDirection().dot(mNormal));
    }
    return true;
}

bool ZKUPlane::calculateIntersectionPoint(ZKUVector3* out, ZKUPlane const& p1, ZKUPlane const& p2,
                                          ZKUPlane const& p3)
{
    ZKUVector3 const n23 = p2.mNormal.cross(p3.mNormal);
    // This is Cramer's rule: det is the determinant of the three normals and shrinks to zero as
    // they become coplanar. The planes x = 1, y = 2 and z = 3 have d of -1, -2 and -3 and give (1,
    // 2, 3).
    float const det = p1.mNormal.dot(n23);
    if (std::fabs(det) < kEpsilon)
    {
        return false;
    }
    if (out != nullptr)
    {
        ZKUVector3 const n31 = p3.mNormal.cross(p1.mNormal);
        ZKUVector3 const n12 = p1.mNormal.cross(p2.mNormal);
        *out = (n23 * -p1.mD - n31 * p2.mD - n12 * p3.mD) * ZKFastMath::Inverse(det);
    }
    return true;
}
