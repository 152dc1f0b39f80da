/*
 * Reduces a translation to a transform without rotation and leaves the rest to the transform
 * shape.
 */
#include "physkit/hkpConvexTranslateShape.h"

#include "physkit/hkpFinite.h"

namespace
{
hkTransform translation(hkVector4 const& t)
{
    hkTransform transform;
    // The check ignores w, so w is set to 0 here.
    if (hkpFinite::check(t, "child shape translation"))
        transform.m_translation = {t.x, t.y, t.z, 0.0f};
    return transform;
}
} // namespace

hkpConvexTranslateShape::hkpConvexTranslateShape(hkpConvexShape const* child, hkVector4 const& t)
    : hkpConvexTransformShape(HK_SHAPE_CONVEX_TRANSLATE, child, translation(t))
{
}
