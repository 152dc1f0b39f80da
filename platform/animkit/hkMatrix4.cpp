/*
 * Multiplies, compares and copies matrices element by element, with at() picking the row inside a
 * column vector.
 */
#include "animkit/hkMatrix4.h"

#include <cmath>

namespace
{
// Row 0 is x and row 3 is w; this relies on the four fields lying next to each other.
hkReal& at(hkVector4& v, int row)
{
    return (&v.x)[row];
}

hkReal at(hkVector4 const& v, int row)
{
    return (&v.x)[row];
}
} // namespace

void hkMatrix4::setIdentity()
{
    *this = getIdentity();
}

void hkMatrix4::setMul(hkMatrix4 const& b, hkMatrix4 const& c)
{
    // Built aside so that b or c may be this matrix.
    hkMatrix4 result;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
        {
            hkReal sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += at(b.m_cols[k], row) * at(c.m_cols[col], k);
            at(result.m_cols[col], row) = sum;
        }
    *this = result;
}

void hkMatrix4::get4x4ColumnMajor(hkReal* out16) const
{
    // Row 1 of column 3, the y translation, lands at index 13.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            out16[col * 4 + row] = at(m_cols[col], row);
}

void hkMatrix4::set4x4ColumnMajor(hkReal const* in16)
{
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            at(m_cols[col], row) = in16[col * 4 + row];
}

bool hkMatrix4::isApproximatelyEqual(hkMatrix4 const& other, hkReal epsilon) const
{
    // Written as a negated <= so that a NaN difference counts as unequal.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            if (!(std::fabs(at(m_cols[col], row) - at(other.m_cols[col], row)) <= epsilon))
                return false;
    return true;
}

hkMatrix4 const& hkMatrix4::getIdentity()
{
    static hkMatrix4 const identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    return identity;
}
