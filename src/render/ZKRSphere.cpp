/*
 * Implements a bounding sphere: overlap tests by distance, transformation, merging and debug
 * drawing. Merging treats a radius of 0 as no sphere, so after reset it can gather others one by
 * one through combine.
 */
#include "render/ZKRSphere.h"

#include "core/math/FloatEqual.h"
#include "core/math/ZKFastMath.h"
#include "core/math/ZKUTransform.h"
#include "render/IZKRShapeDraw.h"
#include "render/ZKRAABox.h"
#include "render/ZKRCapsule.h"
#include "render/ZKROBox.h"

#include <algorithm>

ZKRSphere::ZKRSphere() : ZKRVolume(kSphere) {}

ZKRSphere::ZKRSphere(ZKUVector3 const& centre, float radius)
    : ZKRVolume(kSphere), mCentre(centre), mRadius(radius)
{
}

void ZKRSphere::reset()
{
    setPos(ZKUVector3::kVectorOrigin);
    mRadius = 0.0f;
}

bool ZKRSphere::intersect(ZKRAABox const& box) const
{
    // Touching counts as overlap, as in the other tests here.
    return box.dist(mCentre) <= mRadius;
}

bool ZKRSphere::intersect(ZKROBox const& box) const
{
    return box.dist(mCentre) <= mRadius;
}

bool ZKRSphere::intersect(ZKRSphere const& other) const
{
    return (other.mCentre - mCentre).length() <= mRadius + other.mRadius;
}

bool ZKRSphere::intersect(ZKRCapsule const& capsule) const
{
    return capsule.dist(mCentre) <= mRadius;
}

void ZKRSphere::applyTransform(ZKUTransform const& m)
{
    mCentre = m.transformPosition(mCentre);
    float largest = 0.0f;
    for (int col = 0; col < 3; ++col)
    {
        // Each column is the image of a unit axis; squared lengths are compared so that one root
        // at the end is enough. Scales 1, 2 and 3 turn radius 2 into 6.
        ZKUVector3 const axis{m(0, col), m(1, col), m(2, col)};
        largest = std::max(largest, axis.lengthSqr());
    }
    mRadius *= ZKFastMath::Sqrt(largest);
}

void ZKRSphere::combine(ZKRVolume const* other)
{
    // Volumes of another kind are ignored, which also makes the cast below valid.
    if (other == nullptr || other->getKind() != kSphere)
    {
        return;
    }
    auto const& sphere = static_cast<ZKRSphere const&>(*other);
    if (sphere.mRadius == 0.0f)
    {
        return;
    }
    if (mRadius == 0.0f)
    {
        *this = sphere;
        return;
    }
    combineBestFit(sphere);
}

void ZKRSphere::combineBestFit(ZKRSphere const& other)
{
    if (other.mRadius <= 0.0f)
    {
        return;
    }
    if (mRadius <= 0.0f)
    {
        *this = other;
        return;
    }
    ZKUVector3 const d = other.mCentre - mCentre;
    float const length = d.length();
    // Nearly equal centres give no usable direction, and the division below would be by almost
    // zero.
    if (length < kEpsilon)
    {
        mRadius = std::max(mRadius, other.mRadius);
        return;
    }
    if (mRadius + length < other.mRadius)
    {
        *this = other;
        return;
    }
    if (other.mRadius + length < mRadius)
    {
        return;
    }
    ZKUVector3 const u = d * (1.0f / length);
    // The new sphere spans both far ends. Centres 0 and 10 on x with radii 1 and 3 reach from -1
    // to 13: centre (0 + 10 + 2) / 2 = 6, radius (10 + 1 + 3) / 2 = 7.
    mCentre = ((mCentre + other.mCentre) + u * (other.mRadius - mRadius)) * 0.5f;
    mRadius = 0.5f * (length + mRadius + other.mRadius);
}

void ZKRSphere::debugRender(ZKUColor const& colour) const
{
    if (IZKRShapeDraw* draw = shapeDraw())
    {
        draw->drawWireframeSphere(mCentre, mRadius, colour, 15, true);
    }
}
