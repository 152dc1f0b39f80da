#pragma once

#include "core/math/ZKUPlane.h"

#include <limits>

class ZKRAABox;
class ZKRPointCloud;
class ZKRSphere;
class ZKUTransform;

// A view volume as six world-space planes (left, right, top, bottom, near, far) facing inwards,
// built from a projection-and-view matrix in the console's clip convention (z from -w at the near
// plane to 0 at the far plane).
class ZKRFrustum
{
public:
    enum ePlane
    {
        kLeft,
        kRight,
        kTop,
        kBottom,
        kNear,
        kFar,
        kPlaneCount
    };

    ZKRFrustum();
    explicit ZKRFrustum(ZKUTransform const& m);
    void fromTransform(ZKUTransform const& m);
    ZKUPlane const& getPlane(int plane) const { return mPlanes[plane]; }

    // A sphere touching a plane from outside is neither outside nor inside.
    bool isSphereStrictlyOutside(ZKUVector3 const& centre, float radius) const;
    bool isSphereStrictlyOutside(ZKRSphere const& sphere) const;
    bool isSphereStrictlyInside(ZKUVector3 const& centre, float radius) const;
    bool isSphereStrictlyInside(ZKRSphere const& sphere) const;
    // Outside only when one plane has the whole box behind it.
    bool isBoxStrictlyOutside(ZKRAABox const& box) const;
    bool isBoxStrictlyInside(ZKRAABox const& box) const;

    // Corners 0-3 the near rectangle (right-bottom, right-top, left-top, left-bottom), 4-7 the far
    // one in the same order; false when the planes do not meet in all eight.
    bool getPoints(ZKUVector3* corners) const;
    // Pull the far corners in so the frustum is at most maxLength long.
    void tightenFarPlane(ZKUVector3* corners, float maxLength) const;
    // Push the near corners towards the far ones, no further than where the side edges come down to
    // the elevation or than maxLength, and never all the way.
    void tightenNearPlane(ZKUVector3* corners, float maxLength, float elevation) const;

    // Fills cloud with points bounding the part of box the frustum sees; false when there is none.
    // A box holding the vertical line through the world origin counts whole; any other box cuts
    // the frustum down to its own size and height.
    bool getIntersection(ZKRAABox const& box, ZKRPointCloud& cloud) const;
    bool getIntersectionForStaticShadowBox(ZKRAABox const& box, ZKRPointCloud& cloud) const;
    bool getIntersectionForDynamicShadowBox(ZKRAABox const& box, ZKRPointCloud& cloud) const;

private:
    // The sphere tests run over all planes at once, component by component, in a width the
    // compiler turns into vector instructions; the lanes past the six planes never decide.
    static constexpr int kLanes = 8;
    static constexpr float kNever = std::numeric_limits<float>::infinity();
    struct Lanes
    {
        float x[kLanes] = {};
        float y[kLanes] = {};
        float z[kLanes] = {};
        float d[kLanes] = {kNever, kNever, kNever, kNever, kNever, kNever, kNever, kNever};
    };

    void fillLanes();
    // Non-zero when a plane's distance to centre plus offset is below zero.
    int anyLaneBelow(ZKUVector3 const& centre, float offset) const;

    ZKUPlane mPlanes[kPlaneCount];
    alignas(16) Lanes mLanes;
};
