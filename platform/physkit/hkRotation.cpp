/*
 * Builds a rotation matrix from a quaternion and makes its columns orthonormal again after drift.
 */
#include "physkit/hkRotation.h"

#include <cmath>

namespace
{
hkVector4 normalized(hkVector4 v)
{
    hkReal const length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.0f)
        v = {v.x / length, v.y / length, v.z / length, 0.0f};
    return v;
}

hkVector4 cross(hkVector4 const& a, hkVector4 const& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
} // namespace

void hkRotation::set(hkQuaternion const& quaternion)
{
    hkVector4 const& q = quaternion.m_vec;
    hkReal const xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    hkReal const xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    hkReal const wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Holds for unit quaternions: a quarter turn about z, with zz and wz 0.5, gives column (0, 1,
    // 0).
    m_col0 = {1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0.0f};
    m_col1 = {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx), 0.0f};
    m_col2 = {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0.0f};
}

void hkRotation::renormalize()
{
    hkVector4 const x = normalized(m_col0);
    // The old third column is not used; crossing twice leaves column 1 its part at right angles to
    // x.
    hkVector4 const z = normalized(cross(x, m_col1));
    m_col0 = x;
    m_col1 = cross(z, x);
    m_col2 = z;
}
