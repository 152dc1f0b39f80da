#pragma once

#include "render/ZKRVolume.h"

class ZKULineSegment;

// An axis-aligned box: a centre and three half extents. A box whose half extents are all 0 is
// empty wherever its centre lies, and never widens another box.
class ZKRAABox : public ZKRVolume
{
public:
    ZKRAABox();
    // Full width (x), height (y) and depth (z) around the centre.
    ZKRAABox(ZKUVector3 const& centre, float width, float height, float depth);
    ZKRAABox(ZKUVector3 const& min, ZKUVector3 const& max);
    // The smallest box holding the points; no points (null or a count of 0) give the default box.
    ZKRAABox(ZKUVector3 const* points, unsigned int count);

    void init(ZKUVector3 const& min, ZKUVector3 const& max);
    void reset() override;
    void setPos(ZKUVector3 const& pos) override { mCentre = pos; }
    ZKUVector3 const& getPos() const override { return mCentre; }
    ZKUVector3 const& getHalfExtents() const { return mHalf; }
    bool isEmpty() const;

    ZKUVector3 getMinPoint() const;
    ZKUVector3 getMaxPoint() const;
    // Corner i takes each axis from the minimum when its bit (x 0, y 1, z 2) is set, else from
    // the maximum: corner 0 is the maximum corner, corner 7 the minimum.
    void getPoints(ZKUVector3* out) const;
    // The twelve edges as pairs of corner indices.
    static void getSegmentsIndices(unsigned int out[12][2]);

    // Points on the surface are inside.
    bool isInside(ZKUVector3 const& point) const;
    void debugRender(ZKUColor const& colour) const override;
    // Distance to the box; 0 inside.
    float distSqr(ZKUVector3 const& point) const;
    float dist(ZKUVector3 const& point) const;
    // Whether one of this box's corners lies inside other.
    bool checkCorners(ZKRAABox const& other) const;

    // Boxes intersect when one holds a corner of the other, so two boxes crossing without a shared
    // corner do not.
    bool intersect(ZKRAABox const& other) const override;
    bool intersect(ZKROBox const& box) const override;
    bool intersect(ZKRSphere const& sphere) const override;
    bool intersect(ZKRCapsule const& capsule) const override;
    // Whether the segment crosses a face; distance then receives the nearest crossing along it
    // and is left alone otherwise.
    bool intersect(ZKULineSegment const& segment, float& distance) const;

    // The axis-aligned box around this box's corners moved by m.
    ZKRAABox transform(ZKUTransform const& m) const;
    void applyTransform(ZKUTransform const& m) override;
    void combine(ZKRVolume const* other) override;

private:
    ZKUVector3 mCentre;
    ZKUVector3 mHalf;
};
