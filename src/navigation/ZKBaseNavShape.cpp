/*
 * Holds the sphere tests of a navigation shape, which compare squared lengths and count the rim as
 * inside.
 */
#include "navigation/ZKBaseNavShape.h"

#include "core/math/FloatEqual.h"

ZKBaseNavShape::ZKBaseNavShape(ZKUVector3 const& centre, float radius, ZKEntityHandle const& parent,
                               ZKEntityHandle const& owner, eNavSystemShapeCategories category, int maxAnimalSize,
                               int minAnimalSize)
    : mCentre(centre), mRadius(radius), mCategory(category), mOwner(owner), mParent(parent),
      mMaxAnimalSize(maxAnimalSize), mMinAnimalSize(minAnimalSize)
{
}

bool ZKBaseNavShape::pointWithin(ZKUVector3 const& p) const
{
    return (p - mCentre).lengthSqr() <= mRadius * mRadius;
}

bool ZKBaseNavShape::bufferedPointWithin(ZKUVector3 const& p, float buffer) const
{
    float const reach = mRadius + buffer;
    return (p - mCentre).lengthSqr() <= reach * reach;
}

bool ZKBaseNavShape::rayIntersect(ZKUVector3 const& origin, ZKUVector3 const& direction, bool forwardOnly) const
{
    ZKUVector3 const m = mCentre - origin;
    float const b = m.dot(direction);
    if (forwardOnly && b < 0.0f)
    {
        return false;
    }
    // b is the distance along the direction to the point nearest the centre, so direction must
    // have unit length. With m = (3, 4, 0), direction (1, 0, 0) and radius 4, 9 - (25 - 16) is 0:
    // the line just touches.
    return b * b - (m.lengthSqr() - mRadius * mRadius) >= 0.0f;
}

bool ZKBaseNavShape::operator==(ZKBaseNavShape const& other) const
{
    return VectorEqual(mCentre, other.mCentre, kEpsilon) && mRadius == other.mRadius;
}
