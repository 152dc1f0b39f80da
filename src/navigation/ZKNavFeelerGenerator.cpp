/*
 * Turns one edge into a feeler: the edge is transformed, its middle becomes the position, and the
 * hook is set out square to it on the level.
 */
#include "navigation/ZKNavFeelerGenerator.h"

#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "navigation/ZKNavFeeler.h"
#include "navigation/ZKNavigationRep.h"

ZKNavFeeler* ZKNavFeelerGenerator::constructNavFeeler(ZKULineSegment const& segment, float distance,
                                                      ZKUTransform const& transform, bool applyTranslation,
                                                      ZKNavFeeler& feeler,
                                                      ZKNavList<ZKNavShape*>& shapes) const
{
    ZKUVector3 const& offset = segment.getDelta();
    // Compared squared, so 0.25 stands for a length of 0.5; the untransformed edge is measured.
    if (offset.lengthSqr() < kMinEdgeSqr)
    {
        return nullptr;
    }
    ZKUVector3 const a = transform.transformDirection(segment.getOrigin());
    ZKUVector3 const b = transform.transformDirection(segment.getOrigin() + offset);
    ZKUVector3 const d = (b - a).normalized();
    // Clears the bridge and owner left from an earlier use of the same feeler.
    feeler = ZKNavFeeler();
    // A quarter turn on the level: an edge along (1, 0, 0) gives (0, 0, 1), so swapping the edge's
    // ends flips the side.
    feeler.mDirection = ZKUVector3(-d.z, 0.0f, d.x);
    feeler.mPosition = (a + b) * 0.5f;
    if (applyTranslation)
    {
        feeler.mPosition += transform.getTranslation();
    }
    mRep.getShapesIfPointInNavRep(feeler.mPosition, shapes);
    feeler.mHook = feeler.mPosition + feeler.mDirection * (distance * kHookReach);
    return &feeler;
}

ZKNavFeeler* ZKNavFeelerGenerator::createFeeler() const
{
    return new (kAllocBucketGeneral) ZKNavFeeler();
}
