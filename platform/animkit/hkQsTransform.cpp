#include "animkit/hkQsTransform.h"

#include "animkit/hkMatrix4.h"

namespace
{
hkVector4 mulQuat(hkVector4 const& a, hkVector4 const& b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

hkVector4 rotate(hkVector4 const& q, hkVector4 const& v)
{
    hkVector4 p{v.x, v.y, v.z, 0.0f};
    hkVector4 r = mulQuat(mulQuat(q, p), {-q.x, -q.y, -q.z, q.w});
    return {r.x, r.y, r.z, 0.0f};
}
} // namespace

void hkQsTransform::setIdentity()
{
    *this = hkQsTransform();
}

void hkQsTransform::setMul(hkQsTransform const& a, hkQsTransform const& b)
{
    hkVector4 scaled{a.m_scale.x * b.m_translation.x, a.m_scale.y * b.m_translation.y,
                     a.m_scale.z * b.m_translation.z, 0.0f};
    hkVector4 moved = rotate(a.m_rotation.m_vec, scaled);
    hkQsTransform result;
    result.m_translation = {a.m_translation.x + moved.x, a.m_translation.y + moved.y,
                            a.m_translation.z + moved.z, 0.0f};
    result.m_rotation.m_vec = mulQuat(a.m_rotation.m_vec, b.m_rotation.m_vec);
    result.m_scale = {a.m_scale.x * b.m_scale.x, a.m_scale.y * b.m_scale.y, a.m_scale.z * b.m_scale.z, 0.0f};
    *this = result;
}

void hkQsTransform::get4x4ColumnMajor(hkReal* out16) const
{
    hkVector4 const& q = m_rotation.m_vec;
    hkReal const xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    hkReal const xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    hkReal const wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    hkReal const rotation[9] = {1 - 2 * (yy + zz), 2 * (xy + wz),     2 * (xz - wy),
                                2 * (xy - wz),     1 - 2 * (xx + zz), 2 * (yz + wx),
                                2 * (xz + wy),     2 * (yz - wx),     1 - 2 * (xx + yy)};
    hkReal const scale[3] = {m_scale.x, m_scale.y, m_scale.z};
    for (int col = 0; col < 3; ++col)
    {
        for (int row = 0; row < 3; ++row)
            out16[col * 4 + row] = rotation[col * 3 + row] * scale[col];
        out16[col * 4 + 3] = 0.0f;
    }
    out16[12] = m_translation.x;
    out16[13] = m_translation.y;
    out16[14] = m_translation.z;
    out16[15] = 1.0f;
}

void hkQsTransform::getMatrix(hkMatrix4& out) const
{
    hkReal m[16];
    get4x4ColumnMajor(m);
    out.set4x4ColumnMajor(m);
}
