/*
 * Normalises joint axes and brings points, directions and whole frames from world to body space,
 * using the transposed rotation as the inverse, which holds only for orthonormal columns.
 */
#include "physkit/hkpConstraintFrames.h"

#include <cmath>

namespace
{
hkVector4 frameAxis(hkVector4 const& v)
{
    hkReal const length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero-length axis comes back unchanged instead of being divided by zero.
    return length > 0.0f ? hkVector4{v.x / length, v.y / length, v.z / length, 0.0f} : v;
}

hkVector4 cross(hkVector4 const& a, hkVector4 const& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

// The transposed rotation times v.
hkVector4 unrotate(hkRotation const& r, hkVector4 const& v)
{
    auto dot = [](hkVector4 const& a, hkVector4 const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    return {dot(r.m_col0, v), dot(r.m_col1, v), dot(r.m_col2, v), 0.0f};
}
} // namespace

hkTransform hkpConstraintFrames::frame(hkVector4 const& pivot, hkVector4 const& axis0, hkVector4 const& axis1)
{
    hkTransform t;
    t.m_rotation.m_col0 = frameAxis(axis0);
    // Scaled but not made perpendicular to axis0, so the columns form a rotation only if the given
    // axes are perpendicular: (2, 0, 0) and (0, 3, 0) give (1, 0, 0), (0, 1, 0) and (0, 0, 1).
    t.m_rotation.m_col1 = frameAxis(axis1);
    t.m_rotation.m_col2 = frameAxis(cross(t.m_rotation.m_col0, t.m_rotation.m_col1));
    t.m_translation = {pivot.x, pivot.y, pivot.z, 0.0f};
    return t;
}

hkVector4 hkpConstraintFrames::pointInBody(hkTransform const& bodyTransform, hkVector4 const& point)
{
    hkVector4 const& t = bodyTransform.m_translation;
    // For a body at (5, 0, 0) turned 90 degrees about z, the world point (5, 2, 0) becomes (0, 2,
    // 0) after the subtraction and (2, 0, 0) in the body.
    return unrotate(bodyTransform.m_rotation, {point.x - t.x, point.y - t.y, point.z - t.z, 0.0f});
}

hkVector4 hkpConstraintFrames::directionInBody(hkTransform const& bodyTransform, hkVector4 const& direction)
{
    return unrotate(bodyTransform.m_rotation, direction);
}

hkTransform hkpConstraintFrames::frameInBody(hkTransform const& bodyTransform, hkVector4 const& pivot,
                                             hkVector4 const& axis0, hkVector4 const& axis1)
{
    return frame(pointInBody(bodyTransform, pivot), directionInBody(bodyTransform, axis0),
                 directionInBody(bodyTransform, axis1));
}
