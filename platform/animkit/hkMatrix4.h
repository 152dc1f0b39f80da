#pragma once
#include "hkbase/hkVector4.h"

// A 4x4 matrix kept as four columns; column 3 holds the translation.
class hkMatrix4
{
public:
    hkVector4 m_cols[4];

    void setIdentity();
    // Sets a = b * c.
    void setMul(hkMatrix4 const& b, hkMatrix4 const& c);
    void get4x4ColumnMajor(hkReal* out16) const;
    void set4x4ColumnMajor(hkReal const* in16);
    // True when every element differs from other's by at most epsilon.
    bool isApproximatelyEqual(hkMatrix4 const& other, hkReal epsilon = 0.001f) const;

    static hkMatrix4 const& getIdentity();
};
