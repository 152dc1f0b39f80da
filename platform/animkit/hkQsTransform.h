#pragma once
#include "animkit/hkQuaternion.h"
#include "hkbase/hkVector4.h"

class hkMatrix4;
class hkTransform;

// Translation, rotation and scale. A point is scaled, then rotated, then translated (as a matrix,
// translation * rotation * scale). The product of two transforms is not the matrix product: the
// child's translation is rotated by the parent but not scaled by it, and scales multiply per axis,
// so a scaled parent grows what it carries without moving its children further away.
class hkQsTransform
{
public:
    hkVector4 m_translation{0.0f, 0.0f, 0.0f, 0.0f};
    hkQuaternion m_rotation;
    hkVector4 m_scale{1.0f, 1.0f, 1.0f, 0.0f};

    void setIdentity();
    // Every part zero: the start of a weighted sum (blendAddMul, then blendNormalize).
    void setZero();
    // this = a * b: translation a.t + a.r * b.t, rotation a.r * b.r, scale a.s * b.s per axis.
    void setMul(hkQsTransform const& a, hkQsTransform const& b);
    // this = a^-1 * b.
    void setMulInverseMul(hkQsTransform const& a, hkQsTransform const& b);
    // this = a * b^-1.
    void setMulMulInverse(hkQsTransform const& a, hkQsTransform const& b);
    // The inverse under the product above: rotation r^-1, scale 1/s, translation -(r^-1 * t).
    void setInverse(hkQsTransform const& t);
    // Linear blend of translation and scale, normalised blend of rotation (shorter arc).
    void setInterpolate(hkQsTransform const& a, hkQsTransform const& b, hkReal t);

    // Adds weight * other to this sum; the rotation joins on the side nearer the sum so far.
    void blendAddMul(hkQsTransform const& other, hkReal weight = 1.0f);
    // Ends a weighted sum of total weight totalWeight: divides it out and makes the rotation unit
    // length (identity parts when the weight is zero).
    void blendNormalize(hkReal totalWeight = 1.0f);

    // The point p carried by this transform, and carried back.
    hkVector4 transformPosition(hkVector4 const& p) const;
    void setTransformedInversePos(hkVector4& out, hkVector4 const& p) const;

    void get4x4ColumnMajor(hkReal* out16) const;
    // From a matrix whose columns 0-2 are rotation times scale (no shear) and column 3 translation.
    void set4x4ColumnMajor(hkReal const* in16);
    void getMatrix(hkMatrix4& out) const;
    // Rotation and translation of a rigid transform, scale one. Defined by the physics kit, which
    // owns hkTransform.
    void setFromTransformNoScale(hkTransform const& transform);
    void copyToTransformNoScale(hkTransform& transform) const;

    bool isApproximatelyEqual(hkQsTransform const& other, hkReal epsilon = 0.001f) const;
};
