/*
 * Composes, inverts, blends and applies transforms kept as a translation, a rotation quaternion
 * and a per-axis scale, and converts them to and from column-major 4x4 matrices. A point is
 * scaled, then rotated, then moved. A weighted blend runs in a fixed order: setZero, one
 * blendAddMul for each pose, then blendNormalize with the sum of the weights. The rotation
 * formulas count on unit quaternions.
 */
#include "animkit/hkQsTransform.h"

#include "animkit/hkMatrix4.h"

#include <cmath>

void hkQsTransform::setIdentity()
{
    *this = hkQsTransform();
}

// The empty sum for a blend, not a usable transform: its quaternion has length zero until poses
// are added and normalized.
void hkQsTransform::setZero()
{
    m_translation = {};
    m_rotation.m_vec = {};
    m_scale = {};
}

// With no rotation, a at x = 1 with scale 2 and b at x = 3 give x = 4, not 7. The result is built
// aside, so a or b may be this object.
void hkQsTransform::setMul(hkQsTransform const& a, hkQsTransform const& b)
{
    // b's offset is turned by a's rotation but not grown by a's scale; scales multiply per axis.
    hkVector4 const turned = a.m_rotation.rotate(b.m_translation);
    hkQsTransform result;
    result.m_translation = {a.m_translation.x + turned.x, a.m_translation.y + turned.y,
                            a.m_translation.z + turned.z, 0.0f};
    result.m_rotation.setMul(a.m_rotation, b.m_rotation);
    result.m_scale = {a.m_scale.x * b.m_scale.x, a.m_scale.y * b.m_scale.y, a.m_scale.z * b.m_scale.z, 0.0f};
    *this = result;
}

void hkQsTransform::setMulInverseMul(hkQsTransform const& a, hkQsTransform const& b)
{
    hkQsTransform inverse;
    inverse.setInverse(a);
    setMul(inverse, b);
}

void hkQsTransform::setMulMulInverse(hkQsTransform const& a, hkQsTransform const& b)
{
    hkQsTransform inverse;
    inverse.setInverse(b);
    setMul(a, inverse);
}

// Undoes setMul: as that leaves scale out of offsets, the translation here is only turned back and
// negated, not divided by scale. Each scale component must be nonzero.
void hkQsTransform::setInverse(hkQsTransform const& t)
{
    hkQsTransform result;
    result.m_rotation.setInverse(t.m_rotation);
    result.m_scale = {1.0f / t.m_scale.x, 1.0f / t.m_scale.y, 1.0f / t.m_scale.z, 0.0f};
    hkVector4 const back = result.m_rotation.rotate(t.m_translation);
    result.m_translation = {-back.x, -back.y, -back.z, 0.0f};
    *this = result;
}

// Translation and scale are mixed linearly and the rotation by slerp. With t = 0.25, x going from
// 0 to 8 gives 2.
void hkQsTransform::setInterpolate(hkQsTransform const& a, hkQsTransform const& b, hkReal t)
{
    hkReal const s = 1.0f - t;
    m_translation = {a.m_translation.x * s + b.m_translation.x * t,
                     a.m_translation.y * s + b.m_translation.y * t,
                     a.m_translation.z * s + b.m_translation.z * t, 0.0f};
    m_scale = {a.m_scale.x * s + b.m_scale.x * t, a.m_scale.y * s + b.m_scale.y * t,
               a.m_scale.z * s + b.m_scale.z * t, 0.0f};
    m_rotation.setSlerp(a.m_rotation, b.m_rotation, t);
}

void hkQsTransform::blendAddMul(hkQsTransform const& other, hkReal weight)
{
    m_translation.x += other.m_translation.x * weight;
    m_translation.y += other.m_translation.y * weight;
    m_translation.z += other.m_translation.z * weight;
    m_scale.x += other.m_scale.x * weight;
    m_scale.y += other.m_scale.y * weight;
    m_scale.z += other.m_scale.z * weight;
    // q and -q are the same rotation, so a quaternion pointing away from the sum is added negated;
    // otherwise two near-equal poses could cancel out. On an empty sum the dot is zero and the
    // weight keeps its sign.
    hkReal const side = m_rotation.dot(other.m_rotation) < 0.0f ? -weight : weight;
    hkVector4& q = m_rotation.m_vec;
    hkVector4 const& o = other.m_rotation.m_vec;
    q = {q.x + o.x * side, q.y + o.y * side, q.z + o.z * side, q.w + o.w * side};
}

void hkQsTransform::blendNormalize(hkReal totalWeight)
{
    // A total near zero gives identity instead of a huge division; the negated test sends NaN the
    // same way.
    if (!(std::fabs(totalWeight) > 1e-6f))
    {
        setIdentity();
        return;
    }
    // Weights 1 and 3 on x = 0 and x = 8 sum to 24, and 24 / 4 gives 6. The rotation needs no
    // division, as normalizing removes its length.
    hkReal const inverse = 1.0f / totalWeight;
    m_translation = {m_translation.x * inverse, m_translation.y * inverse, m_translation.z * inverse, 0.0f};
    m_scale = {m_scale.x * inverse, m_scale.y * inverse, m_scale.z * inverse, 0.0f};
    m_rotation.normalize();
}

hkVector4 hkQsTransform::transformPosition(hkVector4 const& p) const
{
    hkVector4 const turned = m_rotation.rotate({p.x * m_scale.x, p.y * m_scale.y, p.z * m_scale.z, 0.0f});
    return {turned.x + m_translation.x, turned.y + m_translation.y, turned.z + m_translation.z, 0.0f};
}

void hkQsTransform::setTransformedInversePos(hkVector4& out, hkVector4 const& p) const
{
    // The steps of transformPosition in reverse: unmove, unrotate, then divide by scale, which
    // must be nonzero. The result is held aside, so out may be p.
    hkVector4 const back =
        m_rotation.rotateInverse({p.x - m_translation.x, p.y - m_translation.y, p.z - m_translation.z, 0.0f});
    out = {back.x / m_scale.x, back.y / m_scale.y, back.z / m_scale.z, 0.0f};
}

void hkQsTransform::get4x4ColumnMajor(hkReal* out16) const
{
    hkVector4 const& q = m_rotation.m_vec;
    hkReal const xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    hkReal const xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    hkReal const wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Stored column by column. A quarter turn about z has zz = wz = 0.5, so the first column is
    // (0, 1, 0): x turns onto y.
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

// Splits each of the first three columns into a length, kept as the scale, and a direction, used
// for the rotation. Scales therefore come out non-negative, and the bottom row is not read.
void hkQsTransform::set4x4ColumnMajor(hkReal const* in16)
{
    hkReal scale[3];
    hkReal r[9];
    for (int col = 0; col < 3; ++col)
    {
        hkReal const* c = in16 + col * 4;
        scale[col] = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        // A column of length zero gets a zero direction instead of a division by zero.
        hkReal const inverse = scale[col] > 0.0f ? 1.0f / scale[col] : 0.0f;
        for (int row = 0; row < 3; ++row)
            r[col * 3 + row] = c[row] * inverse;
    }
    // The largest of w, x, y, z is found first, so the division stays well away from zero.
    hkReal const trace = r[0] + r[4] + r[8];
    hkVector4& q = m_rotation.m_vec;
    if (trace > 0.0f)
    {
        // For identity the trace is 3, so s = 4 and w = 1.
        hkReal const s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(r[5] - r[7]) / s, (r[6] - r[2]) / s, (r[1] - r[3]) / s, 0.25f * s};
    }
    else if (r[0] > r[4] && r[0] > r[8])
    {
        // A half turn about x has a diagonal of 1, -1, -1, so s = 4, x = 1 and the rest are 0.
        hkReal const s = std::sqrt(1.0f + r[0] - r[4] - r[8]) * 2.0f;
        q = {0.25f * s, (r[3] + r[1]) / s, (r[6] + r[2]) / s, (r[5] - r[7]) / s};
    }
    else if (r[4] > r[8])
    {
        hkReal const s = std::sqrt(1.0f + r[4] - r[0] - r[8]) * 2.0f;
        q = {(r[3] + r[1]) / s, 0.25f * s, (r[7] + r[5]) / s, (r[6] - r[2]) / s};
    }
    else
    {
        hkReal const s = std::sqrt(1.0f + r[8] - r[0] - r[4]) * 2.0f;
        q = {(r[6] + r[2]) / s, (r[7] + r[5]) / s, 0.25f * s, (r[1] - r[3]) / s};
    }
    m_rotation.normalize();
    m_scale = {scale[0], scale[1], scale[2], 0.0f};
    m_translation = {in16[12], in16[13], in16[14], 0.0f};
}

void hkQsTransform::getMatrix(hkMatrix4& out) const
{
    hkReal m[16];
    get4x4ColumnMajor(m);
    out.set4x4ColumnMajor(m);
}

// Only x, y and z of translation and scale are compared, and NaN fails. For unit quaternions the
// dot is the cosine of half the angle between them, so an epsilon of 0.001 lets rotations differ
// by about 5 degrees.
bool hkQsTransform::isApproximatelyEqual(hkQsTransform const& other, hkReal epsilon) const
{
    hkReal const* a = &m_translation.x;
    hkReal const* b = &other.m_translation.x;
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a[i] - b[i]) <= epsilon) ||
            !(std::fabs((&m_scale.x)[i] - (&other.m_scale.x)[i]) <= epsilon))
            return false;
    // q and -q are the same rotation.
    return std::fabs(m_rotation.dot(other.m_rotation)) >= 1.0f - epsilon;
}
