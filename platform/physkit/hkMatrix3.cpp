/*
 * Column-based 3x3 matrix arithmetic: products are built from matrix-times-vector, one column at a
 * time, and the inverse from cofactors divided by the determinant.
 */
#include "physkit/hkMatrix3.h"

#include <cmath>

hkReal hkMatrix3::operator()(int row, int col) const
{
    hkVector4 const& c = getColumn(col);
    return row == 0 ? c.x : row == 1 ? c.y : c.z;
}

hkVector4 hkMatrix3::multiplyVector(hkVector4 const& v) const
{
    return {m_col0.x * v.x + m_col1.x * v.y + m_col2.x * v.z, m_col0.y * v.x + m_col1.y * v.y + m_col2.y * v.z,
            m_col0.z * v.x + m_col1.z * v.y + m_col2.z * v.z, 0.0f};
}

void hkMatrix3::setMul(hkMatrix3 const& a, hkMatrix3 const& b)
{
    // The product is built aside so that a or b may be this matrix itself.
    hkMatrix3 r;
    r.m_col0 = a.multiplyVector(b.m_col0);
    r.m_col1 = a.multiplyVector(b.m_col1);
    r.m_col2 = a.multiplyVector(b.m_col2);
    *this = r;
}

bool hkMatrix3::invert()
{
    // Copied as m[row][column], since the columns are overwritten below while their old values are
    // still needed.
    hkReal const m[3][3] = {{m_col0.x, m_col1.x, m_col2.x}, {m_col0.y, m_col1.y, m_col2.y}, {m_col0.z, m_col1.z, m_col2.z}};
    hkReal const c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    hkReal const c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    hkReal const c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    hkReal const det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    if (std::fabs(det) < 1e-12f)
        return false;
    hkReal const s = 1.0f / det;
    // The cofactors of the first row become the first column. For a diagonal of 2, 4, 5, c00 is 20
    // and det is 40, giving 0.5 as the first entry.
    m_col0 = {c00 * s, c01 * s, c02 * s, 0.0f};
    m_col1 = {(m[0][2] * m[2][1] - m[0][1] * m[2][2]) * s, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * s,
              (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * s, 0.0f};
    m_col2 = {(m[0][1] * m[1][2] - m[0][2] * m[1][1]) * s, (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * s,
              (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * s, 0.0f};
    return true;
}
