/*
 * Builds, combines and applies rotations held as (x, y, z, w) with w real. Rotating a vector and
 * splitting off a twist both reduce to setMul with an inverse, and setInverse merely flips the
 * imaginary part, so results are right for unit quaternions alone. Blending and splitting
 * renormalise their intermediate results; setMul does not, so long chains of products need
 * normalize from the caller.
 */
#include "animkit/hkQuaternion.h"

#include <cmath>

void hkQuaternion::setAxisAngle(hkVector4 const& axis, hkReal angle)
{
    hkReal const s = std::sin(angle * 0.5f);
    m_vec = {axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f)};
}

// The full product is built before m_vec is assigned, so this object may also be qa or qb; rotate
// relies on that.
void hkQuaternion::setMul(hkQuaternion const& qa, hkQuaternion const& qb)
{
    hkVector4 const& a = qa.m_vec;
    hkVector4 const& b = qb.m_vec;
    m_vec = {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
             a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void hkQuaternion::setInverseMul(hkQuaternion const& a, hkQuaternion const& b)
{
    hkQuaternion inverse;
    inverse.setInverse(a);
    setMul(inverse, b);
}

// The conjugate equals the inverse only at unit length; otherwise the result is off by the squared
// length.
void hkQuaternion::setInverse(hkQuaternion const& q)
{
    m_vec = {-q.m_vec.x, -q.m_vec.y, -q.m_vec.z, q.m_vec.w};
}

void hkQuaternion::normalize()
{
    hkReal const length = std::sqrt(dot(*this));
    // Written as a negated test so that a NaN length also ends in the identity, as zero and
    // infinite lengths do.
    if (!(length > 0.0f) || !std::isfinite(length))
    {
        setIdentity();
        return;
    }
    hkReal const inverse = 1.0f / length;
    m_vec = {m_vec.x * inverse, m_vec.y * inverse, m_vec.z * inverse, m_vec.w * inverse};
}

void hkQuaternion::setSlerp(hkQuaternion const& a, hkQuaternion const& b, hkReal t)
{
    hkReal cosine = a.dot(b);
    // q and -q are the same rotation, so a negative cosine flips b to take the shorter arc. With
    // cosine -0.5 and t 0.5, the angle becomes acos(0.5), 60 degrees, and the weights are 0.577
    // and -0.577.
    hkReal const sign = cosine < 0.0f ? -1.0f : 1.0f;
    cosine *= sign;
    hkReal wa = 1.0f - t;
    hkReal wb = t * sign;
    // Near-equal rotations blend linearly: the sine below would lose its precision.
    if (cosine < 0.9995f)
    {
        hkReal const angle = std::acos(cosine);
        hkReal const inverseSine = 1.0f / std::sin(angle);
        wa = std::sin((1.0f - t) * angle) * inverseSine;
        wb = std::sin(t * angle) * inverseSine * sign;
    }
    hkVector4 const& p = a.m_vec;
    hkVector4 const& q = b.m_vec;
    m_vec = {p.x * wa + q.x * wb, p.y * wa + q.y * wb, p.z * wa + q.z * wb, p.w * wa + q.w * wb};
    normalize();
}

void hkQuaternion::decomposeRestAxis(hkVector4 const& axis, hkQuaternion& restOut, hkReal& angleOut) const
{
    // Projecting the imaginary part onto the axis and keeping w leaves the twist about that axis
    // once normalised. For a half turn about a perpendicular axis both are zero, so normalize
    // gives the identity and the angle is 0.
    hkReal const along = m_vec.x * axis.x + m_vec.y * axis.y + m_vec.z * axis.z;
    hkQuaternion twist;
    twist.m_vec = {axis.x * along, axis.y * along, axis.z * along, m_vec.w};
    twist.normalize();
    angleOut = 2.0f * std::atan2(twist.m_vec.x * axis.x + twist.m_vec.y * axis.y + twist.m_vec.z * axis.z,
                                 twist.m_vec.w);
    // Twice atan2 spans two full turns, so it is wrapped into plus or minus pi: a twist with sine
    // 0.866 and w -0.5 gives 4.189, which becomes -2.094.
    if (angleOut > 3.14159265f)
        angleOut -= 6.28318531f;
    else if (angleOut < -3.14159265f)
        angleOut += 6.28318531f;
    restOut.setInverseMul(twist, *this);
}

void hkQuaternion::setShortestRotationDamped(hkReal gain, hkVector4 const& from, hkVector4 const& to)
{
    hkReal const cosine = from.x * to.x + from.y * to.y + from.z * to.z;
    hkVector4 axis{from.y * to.z - from.z * to.y, from.z * to.x - from.x * to.z,
                   from.x * to.y - from.y * to.x, 0.0f};
    hkReal length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    // Taken before length is replaced below, so opposite directions still give an angle of pi.
    // atan2 stays accurate near 0 and pi, where acos would not.
    hkReal const fullAngle = std::atan2(length, cosine);
    if (length < 1e-6f)
    {
        if (cosine > 0.0f)
        {
            setIdentity();
            return;
        }
        // Opposite directions: any axis across from is a shortest one.
        axis = std::fabs(from.x) < 0.9f ? hkVector4{0.0f, from.z, -from.y, 0.0f}
                                        : hkVector4{-from.z, 0.0f, from.x, 0.0f};
        length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    }
    hkReal const angle = fullAngle * gain;
    setAxisAngle({axis.x / length, axis.y / length, axis.z / length, 0.0f}, angle);
}

// Computes q * v * q^-1 with v as a quaternion of zero real part.
hkVector4 hkQuaternion::rotate(hkVector4 const& v) const
{
    hkQuaternion point;
    point.m_vec = {v.x, v.y, v.z, 0.0f};
    hkQuaternion conjugate;
    conjugate.setInverse(*this);
    hkQuaternion turned;
    turned.setMul(*this, point);
    turned.setMul(turned, conjugate);
    return {turned.m_vec.x, turned.m_vec.y, turned.m_vec.z, 0.0f};
}

hkVector4 hkQuaternion::rotateInverse(hkVector4 const& v) const
{
    hkQuaternion inverse;
    inverse.setInverse(*this);
    return inverse.rotate(v);
}

hkReal hkQuaternion::dot(hkQuaternion const& other) const
{
    return m_vec.x * other.m_vec.x + m_vec.y * other.m_vec.y + m_vec.z * other.m_vec.z +
           m_vec.w * other.m_vec.w;
}
