/*
 * Converts a rigid transform to and from 16 floats, composes transforms and carries points. The
 * fourth row of the matrix is ignored on input and written as 0, 0, 0, 1 on output.
 */
#include "physkit/hkTransform.h"

void hkTransform::set4x4ColumnMajor(hkReal const* m)
{
    m_rotation.m_col0 = {m[0], m[1], m[2], 0.0f};
    m_rotation.m_col1 = {m[4], m[5], m[6], 0.0f};
    m_rotation.m_col2 = {m[8], m[9], m[10], 0.0f};
    m_translation = {m[12], m[13], m[14], 0.0f};
}

void hkTransform::get4x4ColumnMajor(hkReal* m) const
{
    hkVector4 const columns[4] = {m_rotation.m_col0, m_rotation.m_col1, m_rotation.m_col2, m_translation};
    for (int c = 0; c < 4; ++c)
    {
        m[c * 4 + 0] = columns[c].x;
        m[c * 4 + 1] = columns[c].y;
        m[c * 4 + 2] = columns[c].z;
        m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
    }
}

void hkTransform::setMul(hkTransform const& a, hkTransform const& b)
{
    // Built in a local so that a or b may be this object itself.
    hkTransform r;
    r.m_rotation.setMul(a.m_rotation, b.m_rotation);
    // The origin of b is carried by a: without rotation, translations x=1 and x=2 give x=3.
    r.m_translation = a.transformPoint(b.m_translation);
    *this = r;
}

hkVector4 hkTransform::transformPoint(hkVector4 const& p) const
{
    hkVector4 r = m_rotation.multiplyVector(p);
    return {r.x + m_translation.x, r.y + m_translation.y, r.z + m_translation.z, 0.0f};
}

hkTransform const& hkTransform::getIdentity()
{
    static hkTransform const identity;
    return identity;
}
