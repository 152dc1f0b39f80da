/*
 * Lengths here are exact, but normalizing uses the fast reciprocal root, so a result may be
 * slightly off unit length. Yaw works for a vector of other than unit length, while pitch and the
 * interior angle need unit input. calcAngleOfRotation joins the interior angle with the normalized
 * cross product.
 */
#include "core/math/ZKUVector3.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKFastMath.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUNormalizeAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ZKUVector3& ZKUVector3::operator+=(ZKUVector3 const& o)
{
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
}

ZKUVector3& ZKUVector3::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

float ZKUVector3::length() const
{
    return std::sqrt(lengthSqr());
}

ZKUVector3 ZKUVector3::cross(ZKUVector3 const& o) const
{
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
}

void ZKUVector3::normalize()
{
    *this *= ZKFastMath::invsqrtf<1>(lengthSqr());
}

ZKUVector3 ZKUVector3::normalized() const
{
    return *this * ZKFastMath::invsqrtf<1>(lengthSqr());
}

bool ZKUVector3::isPreciselyZero() const
{
    return x == 0.0f && y == 0.0f && z == 0.0f;
}

void ZKUVector3::safeNormalize()
{
    if (!isPreciselyZero())
    {
        normalize();
    }
}

float ZKUVector3::getYaw() const
{
    // +X gives atan2(0, -1) - pi/2 = pi/2. The raw difference can reach -3pi/2, so it is wrapped:
    // (1, 0, -1) gives -5pi/4, which becomes 3pi/4.
    return ZKUNormalizeAngle(std::atan2(z, -x) - std::numbers::pi_v<float> / 2.0f);
}

float ZKUVector3::getPitch() const
{
    return std::asin(y);
}

float ZKUVector3::getInteriorAngle(ZKUVector3 const& o) const
{
    // Rounding can push the dot product just past 1, where acos would return NaN.
    return std::acos(std::clamp(dot(o), -1.0f, 1.0f));
}

void ZKUVector3::calcAngleOfRotation(ZKUVector3 const& to, ZKUVector3& axis, float& angle) const
{
    // Handled before the cross product, which nearly vanishes for opposite directions and would
    // give no dependable axis.
    if (VectorEqual(*this, -to, kEpsilon))
    {
        angle = std::numbers::pi_v<float>;
        axis = kVectorAxisY;
        return;
    }
    if (VectorEqual(*this, to, kEpsilon))
    {
        angle = 0.0f;
        axis = kVectorAxisY;
        return;
    }
    angle = getInteriorAngle(to);
    axis = cross(to);
    // Normalizing an exactly zero axis would produce NaN.
    if (axis.isPreciselyZero())
    {
        angle = 0.0f;
        axis = kVectorAxisY;
        return;
    }
    axis.normalize();
}

void ZKUVector3::transform(ZKUMatrix const& m)
{
    // The copy is needed because x is overwritten before y and z are computed from it.
    ZKUVector3 const p = *this;
    float const w = p.x * m(0, 3) + p.y * m(1, 3) + p.z * m(2, 3) + m(3, 3);
    x = (p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0)) / w;
    y = (p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1)) / w;
    z = (p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2)) / w;
}

bool VectorEqual(ZKUVector3 const& a, ZKUVector3 const& b, float tolerance)
{
    return FloatEqual(a.x, b.x, tolerance) && FloatEqual(a.y, b.y, tolerance) &&
           FloatEqual(a.z, b.z, tolerance);
}
