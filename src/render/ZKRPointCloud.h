#pragma once

#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class ZKRAABox;

// A set of points kept in a local frame. Points grown into it are taken from world space into that
// frame; changing the frame moves none of the points already stored.
class ZKRPointCloud
{
public:
    using Points = std::vector<ZKUVector3, ZKAllocator<ZKUVector3, kAllocBucketGeneral>>;

    ZKRPointCloud() = default;
    // The box's eight corners in getPoints order, in an identity frame.
    ZKRPointCloud& operator=(ZKRAABox const& box);

    void reset();
    void reserve(unsigned int count) { mPoints.reserve(count); }
    void grow(ZKUVector3 const& worldPoint);
    // The frame becomes m applied after the current one.
    void applyTransform(ZKUTransform const& m);
    // Moves every point by the frame and makes the frame the identity.
    void bakeTransform();

    Points const& getPoints() const { return mPoints; }
    bool isEmpty() const { return mPoints.empty(); }
    ZKUTransform const& getTransform() const { return mTransform; }

    // Midpoint of the cloud's extent along axis (scaled by the axis' length); 0 for no points.
    float getGeoMedian(ZKUVector3 const& axis) const;
    // The point whose projections on direction and two axes across it are the midpoints of the
    // cloud's extents along them.
    ZKUVector3 getCenter(ZKUVector3 const& direction) const;

private:
    Points mPoints;
    ZKUTransform mTransform;
    ZKUTransform mInverse;
};
