#pragma once
#include "animkit/hkQuaternion.h"
#include "hkbase/hkVector4.h"

class hkMatrix4;

// Translation, rotation and scale; as a matrix, translation * rotation * scale.
class hkQsTransform
{
public:
    hkVector4 m_translation{0.0f, 0.0f, 0.0f, 0.0f};
    hkQuaternion m_rotation;
    hkVector4 m_scale{1.0f, 1.0f, 1.0f, 0.0f};

    void setIdentity();
    // this = a * b: b applied first, then a.
    void setMul(hkQsTransform const& a, hkQsTransform const& b);
    void get4x4ColumnMajor(hkReal* out16) const;
    void getMatrix(hkMatrix4& out) const;
};
