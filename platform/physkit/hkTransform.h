#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkRotation.h"

// A rigid transform: rotation, then translation.
class hkTransform
{
public:
    hkRotation m_rotation;
    hkVector4 m_translation{0.0f, 0.0f, 0.0f, 0.0f};

    void setIdentity() { *this = hkTransform(); }
    hkRotation& getRotation() { return m_rotation; }
    hkRotation const& getRotation() const { return m_rotation; }
    hkVector4& getTranslation() { return m_translation; }
    hkVector4 const& getTranslation() const { return m_translation; }
    void setTranslation(hkVector4 const& t) { m_translation = t; }
    void setRotation(hkQuaternion const& q) { m_rotation.set(q); }

    // From 16 floats, column by column, translation in the fourth column.
    void set4x4ColumnMajor(hkReal const* in16);
    void get4x4ColumnMajor(hkReal* out16) const;
    // this = a * b: b applied first, then a.
    void setMul(hkTransform const& a, hkTransform const& b);
    // The point p carried by this transform.
    hkVector4 transformPoint(hkVector4 const& p) const;

    static hkTransform const& getIdentity();
};
