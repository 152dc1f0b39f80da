#pragma once
#include "hkbase/hkVector4.h"

// A rotation as a unit quaternion: (x, y, z) imaginary, w real.
struct hkQuaternion
{
    hkVector4 m_vec{0.0f, 0.0f, 0.0f, 1.0f};

    void setIdentity() { m_vec = {0.0f, 0.0f, 0.0f, 1.0f}; }
    // A turn of angle radians about the unit axis.
    void setAxisAngle(hkVector4 const& axis, hkReal angle);
    // this = a * b: b turns first, then a.
    void setMul(hkQuaternion const& a, hkQuaternion const& b);
    // this = a^-1 * b.
    void setInverseMul(hkQuaternion const& a, hkQuaternion const& b);
    void setInverse(hkQuaternion const& q);
    // Unit length again; a zero quaternion becomes the identity.
    void normalize();
    // Normalised linear blend from a (t = 0) to b (t = 1) along the shorter arc.
    void setSlerp(hkQuaternion const& a, hkQuaternion const& b, hkReal t);
    // this = twist * rest, where twist turns angleOut radians about the unit axis and rest turns
    // about an axis perpendicular to it.
    void decomposeRestAxis(hkVector4 const& axis, hkQuaternion& restOut, hkReal& angleOut) const;
    // The fraction gain (0 to 1) of the shortest turn that takes unit direction from onto to.
    void setShortestRotationDamped(hkReal gain, hkVector4 const& from, hkVector4 const& to);
    // The direction v turned by this rotation (w of the result is 0).
    hkVector4 rotate(hkVector4 const& v) const;
    hkVector4 rotateInverse(hkVector4 const& v) const;
    hkReal dot(hkQuaternion const& other) const;
};
