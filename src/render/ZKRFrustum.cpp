/*
 * Builds the six planes of a view volume from a transform and tests spheres and boxes against
 * them, with normals pointing inwards so that a negative distance means outside. The planes are
 * kept twice: as plane objects, used for boxes and corners, and as per-component lanes, used for
 * spheres. fillLanes copies the first into the second and must follow each change of a plane.
 * getIntersection starts from the corners where three planes meet and collects points of the
 * volume shared with a shadow box, by one of two methods chosen from where the box lies.
 */
#include "render/ZKRFrustum.h"

#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector4.h"
#include "render/ZKRAABox.h"
#include "render/ZKRPointCloud.h"
#include "render/ZKRSphere.h"

#include <algorithm>
#include <cmath>

namespace
{
// Passed on to each plane, and also compared with a squared length in fromTransform, where it
// stands for a length of 0.01.
constexpr float kMinPlaneLength = 0.0001f;
// Keeps moved near corners short of the far ones.
constexpr float kNearFraction = 0.99f;

// The three planes that meet in each corner.
constexpr int kCornerPlanes[8][3] = {
    {ZKRFrustum::kRight, ZKRFrustum::kBottom, ZKRFrustum::kNear},
    {ZKRFrustum::kRight, ZKRFrustum::kTop, ZKRFrustum::kNear},
    {ZKRFrustum::kLeft, ZKRFrustum::kTop, ZKRFrustum::kNear},
    {ZKRFrustum::kLeft, ZKRFrustum::kBottom, ZKRFrustum::kNear},
    {ZKRFrustum::kRight, ZKRFrustum::kBottom, ZKRFrustum::kFar},
    {ZKRFrustum::kRight, ZKRFrustum::kTop, ZKRFrustum::kFar},
    {ZKRFrustum::kLeft, ZKRFrustum::kTop, ZKRFrustum::kFar},
    {ZKRFrustum::kLeft, ZKRFrustum::kBottom, ZKRFrustum::kFar},
};

// Near, far, right, left, top and bottom, as indices into the corners above. Each face goes round
// its outline, as a quad needs; crossing the order would fold it.
constexpr unsigned int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {4, 5, 1, 0},
                                       {3, 2, 6, 7}, {2, 1, 5, 6}, {0, 3, 7, 4}};

ZKUVector4 row(ZKUTransform const& m, int r)
{
    return {m(r, 0), m(r, 1), m(r, 2), m(r, 3)};
}

void setPlane(ZKUPlane& plane, float a, float b, float c, float d)
{
    plane.set(a, b, c, d, kMinPlaneLength);
}

// v's component on the axis of its largest absolute value (x on a tie with both others).
int largestAxis(ZKUVector4 const& v)
{
    float const ax = std::fabs(v.x);
    float const ay = std::fabs(v.y);
    float const az = std::fabs(v.z);
    if (ax >= ay && ax >= az)
    {
        return 0;
    }
    // A tie between y and z goes to z. The w value plays no part.
    return ay > az ? 1 : 2;
}

float component(ZKUVector4 const& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

ZKUVector3 lerp(ZKUVector3 const& from, ZKUVector3 const& to, float t)
{
    return to * t + from * (1.0f - t);
}

// Adds where the segment from a to b enters and leaves the box.
void checkSegmentsIntersection(ZKRAABox const& box, ZKUVector3 const& a, ZKUVector3 const& b,
                               ZKRPointCloud& cloud)
{
    // The first pass finds the hit nearest to a and the reversed pass the one nearest to b. A miss
    // ends the search.
    for (auto const& [from, to] : {std::pair{a, b}, std::pair{b, a}})
    {
        ZKULineSegment const segment(from, to - from);
        float distance = 0.0f;
        if (!box.intersect(segment, distance))
        {
            return;
        }
        cloud.grow(segment.getOrigin() + segment.getDirection() * distance);
    }
}

// Adds the point of the segment at the elevation; false when the segment does not reach it.
bool checkElevationSegmentIntersection(float elevation, ZKUVector3 a, ZKUVector3 b, ZKRPointCloud& cloud)
{
    // Makes a the upper end, so one range test serves both directions; the ends themselves count
    // as reached.
    if (a.y < b.y)
    {
        std::swap(a, b);
    }
    if (elevation > a.y || elevation < b.y)
    {
        return false;
    }
    // From y 10 down to y 2, elevation 4 lies at (10 - 4) / (10 - 2) = 0.75 of the way. A level
    // segment would divide by 0 and gives its midpoint instead.
    cloud.grow(a.y == b.y ? (a + b) * 0.5f : lerp(a, b, (a.y - elevation) / (a.y - b.y)));
    return true;
}
} // namespace

ZKRFrustum::ZKRFrustum()
{
    fillLanes();
}

ZKRFrustum::ZKRFrustum(ZKUTransform const& m)
{
    fromTransform(m);
}

// Each side plane comes from a clip-space limit: x >= -w is (r3 + r0) applied to the point >= 0,
// and x <= w is r3 - r0. Depth is taken to run from -w at the near plane to 0 at the far one. A
// last row with almost no x, y and z means that w does not depend on the position, which selects
// the orthographic case.
void ZKRFrustum::fromTransform(ZKUTransform const& m)
{
    ZKUVector4 const r0 = row(m, 0);
    ZKUVector4 const r1 = row(m, 1);
    ZKUVector4 const r2 = row(m, 2);
    ZKUVector4 const r3 = row(m, 3);
    setPlane(mPlanes[kLeft], r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w);
    setPlane(mPlanes[kRight], r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w);
    setPlane(mPlanes[kTop], r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w);
    setPlane(mPlanes[kBottom], r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w);
    if (r3.x * r3.x + r3.y * r3.y + r3.z * r3.z < kMinPlaneLength)
    {
        // Orthographic: clip z runs from -w to 0.
        int const k = largestAxis(r2);
        float const q = component(r3, k) / component(r2, k);
        setPlane(mPlanes[kNear], r2.x, r2.y, r2.z, (r3.w + r2.w) / (1.0f - q));
        setPlane(mPlanes[kFar], -r2.x, -r2.y, -r2.z, -r2.w);
        fillLanes();
        return;
    }
    // Dividing by the largest component avoids a zero or tiny divisor, whichever way the camera
    // faces.
    int const k = largestAxis(r3);
    float const s = component(r2, k) / component(r3, k);
    // The near plane is r2 + r3 (clip z = -w) with r2's direction taken as s times r3's, so that
    // its normal is r3's direction: it passes through the near corners on the camera's side.
    setPlane(mPlanes[kNear], r3.x, r3.y, r3.z, (r3.w + r2.w) / (1.0f + s));
    // The far plane is clip z = 0, divided by s so that its normal is exactly opposite to the near
    // one. With r3 = (0, 0, -1, 0) and r2 = (0, 0, -0.01, -1.01), s is 0.01; the near d is -1.01 /
    // 1.01 = -1 and the far d is 1.01 / 0.01 = 101, so the planes lie at z = -1 and z = -101.
    setPlane(mPlanes[kFar], -r3.x, -r3.y, -r3.z, -r2.w / s);
    fillLanes();
}

// An int mask rather than a bool, so that the loop is vectorised at -O2.
int ZKRFrustum::anyLaneBelow(ZKUVector3 const& centre, float offset) const
{
    int below = 0;
    for (int i = 0; i < kLanes; ++i)
    {
        float const dist = mLanes.x[i] * centre.x + mLanes.y[i] * centre.y + mLanes.z[i] * centre.z + mLanes.d[i];
        below |= dist + offset < 0.0f ? -1 : 0;
    }
    return below;
}

void ZKRFrustum::fillLanes()
{
    for (int i = 0; i < kPlaneCount; ++i)
    {
        mLanes.x[i] = mPlanes[i].getNormal().x;
        mLanes.y[i] = mPlanes[i].getNormal().y;
        mLanes.z[i] = mPlanes[i].getNormal().z;
        mLanes.d[i] = mPlanes[i].getD();
    }
}

// Outside means wholly behind at least one plane: distance -3 with radius 2 gives -1 and is
// outside, while radius 3 gives 0 and is not. A sphere beyond an edge or corner but not wholly
// behind a single plane is not reported as outside.
bool ZKRFrustum::isSphereStrictlyOutside(ZKUVector3 const& centre, float radius) const
{
    return anyLaneBelow(centre, radius) != 0;
}

bool ZKRFrustum::isSphereStrictlyOutside(ZKRSphere const& sphere) const
{
    return isSphereStrictlyOutside(sphere.getPos(), sphere.getRadius());
}

// The negated radius moves each plane inwards, so the centre must be at least a radius in front of
// all of them. A sphere that just touches a plane still counts as inside.
bool ZKRFrustum::isSphereStrictlyInside(ZKUVector3 const& centre, float radius) const
{
    return anyLaneBelow(centre, -radius) == 0;
}

bool ZKRFrustum::isSphereStrictlyInside(ZKRSphere const& sphere) const
{
    return isSphereStrictlyInside(sphere.getPos(), sphere.getRadius());
}

// All eight corners must lie behind the same plane. A box whose corners are spread behind
// different planes is not reported, so false does not prove that it is visible.
bool ZKRFrustum::isBoxStrictlyOutside(ZKRAABox const& box) const
{
    ZKUVector3 corners[8];
    box.getPoints(corners);
    return std::any_of(std::begin(mPlanes), std::end(mPlanes),
                       [&](ZKUPlane const& plane)
                       {
                           return std::all_of(std::begin(corners), std::end(corners),
                                              [&](ZKUVector3 const& corner)
                                              { return plane.signedDist(corner) < 0.0f; });
                       });
}

// Testing corners is enough: the volume is convex, so a box with all corners in it lies in it
// entirely.
bool ZKRFrustum::isBoxStrictlyInside(ZKRAABox const& box) const
{
    ZKUVector3 corners[8];
    box.getPoints(corners);
    return std::none_of(std::begin(mPlanes), std::end(mPlanes),
                        [&](ZKUPlane const& plane)
                        {
                            return std::any_of(std::begin(corners), std::end(corners),
                                               [&](ZKUVector3 const& corner)
                                               { return plane.signedDist(corner) < 0.0f; });
                        });
}

bool ZKRFrustum::getPoints(ZKUVector3* corners) const
{
    bool all = true;
    for (int i = 0; i < 8; ++i)
    {
        auto const& planes = kCornerPlanes[i];
        // The call stands before && so that the remaining corners are still computed after one
        // fails.
        all = ZKUPlane::calculateIntersectionPoint(&corners[i], mPlanes[planes[0]], mPlanes[planes[1]],
                                                   mPlanes[planes[2]]) &&
              all;
    }
    return all;
}

// Shortens the volume by moving each far corner along its own side edge; only the caller's corners
// change, not the planes. With the centres 100 apart and a limit of 25, each far corner ends a
// quarter of the way from its near corner.
void ZKRFrustum::tightenFarPlane(ZKUVector3* corners, float maxLength) const
{
    ZKUVector3 const nearCentre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    ZKUVector3 const farCentre = (corners[4] + corners[5] + corners[6] + corners[7]) * 0.25f;
    float const length = (farCentre - nearCentre).length();
    if (length <= maxLength)
    {
        return;
    }
    float const t = maxLength / length;
    for (int i = 0; i < 4; ++i)
    {
        corners[i + 4] = lerp(corners[i], corners[i + 4], t);
    }
}

// Moves the near corners towards the far ones until the elevation or the length limit is met,
// whichever comes first. Heights and length are taken from the edge between corners 0 and 4 alone,
// and the fraction is applied to all four. With y from 50 to -50, elevation 20, edge length 200
// and limit 40, the fractions are 0.3 and 0.2, so 0.2 is used.
void ZKRFrustum::tightenNearPlane(ZKUVector3* corners, float maxLength, float elevation) const
{
    float const y0 = corners[0].y;
    float const y4 = corners[4].y;
    if (y0 <= elevation)
    {
        return;
    }
    float const elevationFraction = y4 >= elevation ? kNearFraction : (y0 - elevation) / (y0 - y4);
    float const edgeLength = (corners[4] - corners[0]).length();
    // Never above 0.99, which also caps an elevation fraction close to 1. For limits of 0 or more,
    // an edge of length 0 takes the first branch and is not divided by.
    float const lengthFraction =
        maxLength >= kNearFraction * edgeLength ? kNearFraction : maxLength / edgeLength;
    float const t = std::min(elevationFraction, lengthFraction);
    for (int i = 0; i < 4; ++i)
    {
        corners[i] = lerp(corners[i], corners[i + 4], t);
    }
}

bool ZKRFrustum::getIntersection(ZKRAABox const& box, ZKRPointCloud& cloud) const
{
    cloud.reset();
    // True when the box spans the world's vertical axis through the origin at its own centre
    // height. The helpers only add points, hence the reset above, and whether any were added
    // decides the result.
    if (box.isInside({0.0f, box.getPos().y, 0.0f}))
    {
        getIntersectionForStaticShadowBox(box, cloud);
    }
    else
    {
        getIntersectionForDynamicShadowBox(box, cloud);
    }
    return !cloud.isEmpty();
}

bool ZKRFrustum::getIntersectionForStaticShadowBox(ZKRAABox const& box, ZKRPointCloud& cloud) const
{
    ZKUVector3 corners[8];
    if (!getPoints(corners))
    {
        return false;
    }
    for (ZKUVector3 const& corner : corners)
    {
        if (box.isInside(corner))
        {
            cloud.grow(corner);
        }
    }
    // The twelve edges of the volume follow in three groups: the sides, the near outline and the
    // far outline, where % 4 joins the last corner to the first.
    for (int i = 0; i < 4; ++i)
    {
        checkSegmentsIntersection(box, corners[i], corners[i + 4], cloud);
    }
    for (int i = 0; i < 4; ++i)
    {
        checkSegmentsIntersection(box, corners[i], corners[(i + 1) % 4], cloud);
    }
    for (int i = 0; i < 4; ++i)
    {
        checkSegmentsIntersection(box, corners[4 + i], corners[4 + (i + 1) % 4], cloud);
    }
    ZKUVector3 boxCorners[8];
    box.getPoints(boxCorners);
    for (ZKUVector3 const& corner : boxCorners)
    {
        // With radius 0 this is a point test, and a corner lying on a plane counts as inside.
        if (!isSphereStrictlyOutside(corner, 0.0f))
        {
            cloud.grow(corner);
        }
    }
    unsigned int edges[12][2];
    ZKRAABox::getSegmentsIndices(edges);
    for (auto const& edge : edges)
    {
        // Box edges can pass through the volume with both ends outside it, which the corner tests
        // miss, so each is cut against all six faces.
        ZKULineSegment const segment(boxCorners[edge[0]], boxCorners[edge[1]] - boxCorners[edge[0]]);
        for (auto const& face : kFaces)
        {
            float distance = 0.0f;
            if (segment.intersectQuad(corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]],
                                      &distance))
            {
                cloud.grow(segment.getOrigin() + segment.getDirection() * distance);
            }
        }
    }
    return !cloud.isEmpty();
}

bool ZKRFrustum::getIntersectionForDynamicShadowBox(ZKRAABox const& box, ZKRPointCloud& cloud) const
{
    ZKUVector3 corners[8];
    if (!getPoints(corners))
    {
        return false;
    }
    float const maxY = box.getMaxPoint().y;
    float const minY = box.getMinPoint().y;
    float const width = 2.0f * box.getHalfExtents().x;
    float const depth = 2.0f * box.getHalfExtents().z;
    // The far end goes first, because tightenNearPlane measures the edge this call has shortened.
    // The far limit is the larger horizontal extent of the box and the near limit the smaller.
    tightenFarPlane(corners, std::max(width, depth));
    tightenNearPlane(corners, std::min(width, depth), maxY);
    for (int i = 0; i < 4; ++i)
    {
        cloud.grow(corners[i]);
    }
    // Corner 4 below the box means that the volume is cut at the bottom height, so points on its
    // side edges replace the far corners.
    if (corners[4].y < minY)
    {
        checkElevationSegmentIntersection(minY, corners[0], corners[4], cloud);
        checkElevationSegmentIntersection(minY, corners[3], corners[7], cloud);
        bool const edge1 = checkElevationSegmentIntersection(minY, corners[1], corners[5], cloud);
        bool const edge2 = checkElevationSegmentIntersection(minY, corners[2], corners[6], cloud);
        // If an upper edge ends above the bottom height, the far corners 5 and 6 are kept and the
        // far face's edges down to 4 and 7 are cut instead.
        if (!edge1 || !edge2)
        {
            cloud.grow(corners[5]);
            cloud.grow(corners[6]);
            checkElevationSegmentIntersection(minY, corners[5], corners[4], cloud);
            checkElevationSegmentIntersection(minY, corners[6], corners[7], cloud);
        }
    }
    else
    {
        for (int i = 4; i < 8; ++i)
        {
            cloud.grow(corners[i]);
        }
    }
    return !cloud.isEmpty();
}
