#pragma once
#include "hkbase/hkVector4.h"

// A 3x3 matrix kept as three columns (w unused).
class hkMatrix3
{
public:
    hkVector4 m_col0{1.0f, 0.0f, 0.0f, 0.0f};
    hkVector4 m_col1{0.0f, 1.0f, 0.0f, 0.0f};
    hkVector4 m_col2{0.0f, 0.0f, 1.0f, 0.0f};

    void setIdentity() { *this = hkMatrix3(); }
    hkVector4& getColumn(int i) { return i == 0 ? m_col0 : i == 1 ? m_col1 : m_col2; }
    hkVector4 const& getColumn(int i) const { return i == 0 ? m_col0 : i == 1 ? m_col1 : m_col2; }
    hkReal operator()(int row, int col) const;
    // this * v (w of the answer 0).
    hkVector4 multiplyVector(hkVector4 const& v) const;
    void setMul(hkMatrix3 const& a, hkMatrix3 const& b);
    // Inverse; false, leaving this unchanged, when the matrix is singular.
    bool invert();
};
