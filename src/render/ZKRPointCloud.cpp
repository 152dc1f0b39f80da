/*
 * Stores points in a local frame and finds the middle of their extents. mInverse has to stay the
 * inverse of mTransform, because grow uses it to bring world points in; every method that changes
 * one therefore updates the other.
 */
#include "render/ZKRPointCloud.h"

#include "render/ZKRAABox.h"

#include <algorithm>

ZKRPointCloud& ZKRPointCloud::operator=(ZKRAABox const& box)
{
    mPoints.resize(8);
    box.getPoints(mPoints.data());
    mTransform.makeIdentity();
    mInverse.makeIdentity();
    return *this;
}

void ZKRPointCloud::reset()
{
    mTransform.makeIdentity();
    mInverse.makeIdentity();
    mPoints.clear();
}

void ZKRPointCloud::grow(ZKUVector3 const& worldPoint)
{
    mPoints.push_back(mInverse.transformPosition(worldPoint));
}

void ZKRPointCloud::applyTransform(ZKUTransform const& m)
{
    // The new transform goes on the left, so it acts after the frame already there; it must be
    // invertible for grow to work.
    mTransform.mult(m, mTransform);
    mInverse = mTransform;
    mInverse.invert();
}

void ZKRPointCloud::bakeTransform()
{
    for (ZKUVector3& point : mPoints)
    {
        point = mTransform.transformPosition(point);
    }
    mTransform.makeIdentity();
    mInverse.makeIdentity();
}

float ZKRPointCloud::getGeoMedian(ZKUVector3 const& axis) const
{
    // With no points the two limits stay opposite and their midpoint is 0. Projections of 0, 1 and
    // 5 give 2.5, the middle of the range, not the average. The stored points are used as they
    // are, so axis is in the local frame.
    float min = 1e10f;
    float max = -1e10f;
    for (ZKUVector3 const& point : mPoints)
    {
        float const along = axis.dot(point);
        min = std::min(min, along);
        max = std::max(max, along);
    }
    return 0.5f * (min + max);
}

ZKUVector3 ZKRPointCloud::getCenter(ZKUVector3 const& direction) const
{
    ZKUVector3 a = direction.cross(ZKUVector3::kVectorAxisY);
    // A direction along Y has no cross product with Y, so X serves as the first axis across it.
    if (a.lengthSqr() < 0.0001f)
    {
        a = ZKUVector3::kVectorAxisX;
    }
    ZKUVector3 const b = a.cross(direction);
    // Each midpoint carries its axis' length once and the axis brings it again, hence the squared
    // length: direction (0, 0, 2) with z from 1 to 3 gives 4, and 4 / 4 puts the centre at z = 2.
    // The direction must not be zero.
    return direction * (getGeoMedian(direction) / direction.lengthSqr()) +
           a * (getGeoMedian(a) / a.lengthSqr()) + b * (getGeoMedian(b) / b.lengthSqr());
}
