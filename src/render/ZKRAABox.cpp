/*
 * Keeps an axis-aligned box as a centre and half extents, and answers containment, distance and
 * intersection queries on it. Boxes given as corners or point sets pass through init, which
 * converts them to that form. Face tests, edge lists and transforms all rely on the corner
 * numbering of getPoints, so the index tables and that method must change together. Tests against
 * spheres, capsules and oriented boxes are handed to ZKRSphere.
 */
#include "render/ZKRAABox.h"

#include "core/math/ZKFastMath.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "render/IZKRShapeDraw.h"
#include "render/ZKRCapsule.h"
#include "render/ZKROBox.h"
#include "render/ZKRSphere.h"

#include <algorithm>
#include <cmath>

namespace
{
ZKUVector3 minOf(ZKUVector3 const& a, ZKUVector3 const& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

ZKUVector3 maxOf(ZKUVector3 const& a, ZKUVector3 const& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// The box's faces as quads of corner indices.
constexpr unsigned int kFaces[6][4] = {{0, 1, 3, 2}, {2, 3, 7, 6}, {6, 7, 5, 4},
                                       {4, 5, 1, 0}, {1, 5, 7, 3}, {4, 0, 2, 6}};

// The two corners of each edge differ in exactly one bit of their index: 1 and 5 differ in bit 2,
// so that edge runs along z.
constexpr unsigned int kSegments[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                           {7, 6}, {6, 4}, {1, 5}, {3, 7}, {2, 6}, {0, 4}};
} // namespace

ZKRAABox::ZKRAABox() : ZKRVolume(kAABox) {}

ZKRAABox::ZKRAABox(ZKUVector3 const& centre, float width, float height, float depth)
    : ZKRVolume(kAABox), mCentre(centre), mHalf(0.5f * width, 0.5f * height, 0.5f * depth)
{
}

ZKRAABox::ZKRAABox(ZKUVector3 const& min, ZKUVector3 const& max) : ZKRVolume(kAABox)
{
    init(min, max);
}

ZKRAABox::ZKRAABox(ZKUVector3 const* points, unsigned int count) : ZKRVolume(kAABox)
{
    // Without points the members keep their defaults, and points[0] must not be read.
    if (points == nullptr || count == 0)
    {
        return;
    }
    ZKUVector3 min = points[0];
    ZKUVector3 max = points[0];
    for (unsigned int i = 1; i < count; ++i)
    {
        min = minOf(min, points[i]);
        max = maxOf(max, points[i]);
    }
    init(min, max);
}

// Expects min to be no greater than max on each axis; a swapped pair gives a negative half extent,
// and isInside then rejects every point. For min (0,0,0) and max (4,2,2) both the half extents and
// the centre become (2,1,1).
void ZKRAABox::init(ZKUVector3 const& min, ZKUVector3 const& max)
{
    mHalf = (max - min) * 0.5f;
    mCentre = min + mHalf;
}

void ZKRAABox::reset()
{
    mCentre = ZKUVector3::kVectorOrigin;
    mHalf = ZKUVector3::kVectorOrigin;
}

bool ZKRAABox::isEmpty() const
{
    // Only a box without size on all three axes is empty; a flat one still counts as a volume.
    return mHalf.x == 0.0f && mHalf.y == 0.0f && mHalf.z == 0.0f;
}

ZKUVector3 ZKRAABox::getMinPoint() const
{
    return getPos() - mHalf;
}

ZKUVector3 ZKRAABox::getMaxPoint() const
{
    return getPos() + mHalf;
}

void ZKRAABox::getPoints(ZKUVector3* out) const
{
    ZKUVector3 const min = getMinPoint();
    ZKUVector3 const max = getMaxPoint();
    for (unsigned int i = 0; i < 8; ++i)
    {
        // A set bit picks the minimum, not the maximum: corner 0 is the maximum point, corner 7
        // the minimum point, and corner 5 (bits 0 and 2) is min x, max y, min z.
        out[i] = {(i & 1) != 0 ? min.x : max.x, (i & 2) != 0 ? min.y : max.y, (i & 4) != 0 ? min.z : max.z};
    }
}

void ZKRAABox::getSegmentsIndices(unsigned int out[12][2])
{
    std::copy(&kSegments[0][0], &kSegments[0][0] + 24, &out[0][0]);
}

bool ZKRAABox::isInside(ZKUVector3 const& point) const
{
    return mHalf.x >= std::fabs(point.x - mCentre.x) && mHalf.y >= std::fabs(point.y - mCentre.y) &&
           mHalf.z >= std::fabs(point.z - mCentre.z);
}

float ZKRAABox::distSqr(ZKUVector3 const& point) const
{
    // Clamping at zero drops the axes on which the point lies within the box, so a point inside
    // gives 0. With half extents of 1 around the origin, (4,5,0) leaves (3,4,0), a squared
    // distance of 25.
    ZKUVector3 const outside{std::max(std::fabs(point.x - mCentre.x) - mHalf.x, 0.0f),
                             std::max(std::fabs(point.y - mCentre.y) - mHalf.y, 0.0f),
                             std::max(std::fabs(point.z - mCentre.z) - mHalf.z, 0.0f)};
    return outside.lengthSqr();
}

float ZKRAABox::dist(ZKUVector3 const& point) const
{
    return ZKFastMath::Sqrt(distSqr(point));
}

bool ZKRAABox::checkCorners(ZKRAABox const& other) const
{
    for (float sx : {1.0f, -1.0f})
    {
        for (float sy : {1.0f, -1.0f})
        {
            for (float sz : {1.0f, -1.0f})
            {
                if (other.isInside(mCentre + ZKUVector3{sx * mHalf.x, sy * mHalf.y, sz * mHalf.z}))
                {
                    return true;
                }
            }
        }
    }
    return false;
}

bool ZKRAABox::intersect(ZKRAABox const& other) const
{
    return checkCorners(other) || other.checkCorners(*this);
}

// Oriented boxes and capsules are met by this box's bounding sphere: never a miss that touches.
bool ZKRAABox::intersect(ZKROBox const& box) const
{
    // The radius is half the box's diagonal, so the sphere reaches the corners: half extents
    // (1,2,2) give 3. It also bulges past the faces, so a hit can be reported for a shape that
    // only comes near the box.
    return ZKRSphere(mCentre, mHalf.length()).intersect(box);
}

bool ZKRAABox::intersect(ZKRSphere const& sphere) const
{
    return sphere.intersect(*this);
}

bool ZKRAABox::intersect(ZKRCapsule const& capsule) const
{
    return ZKRSphere(mCentre, mHalf.length()).intersect(capsule);
}

bool ZKRAABox::intersect(ZKULineSegment const& segment, float& distance) const
{
    ZKUVector3 corners[8];
    getPoints(corners);
    bool hit = false;
    for (auto const& face : kFaces)
    {
        float faceDistance = 0.0f;
        if (segment.intersectQuad(corners[face[0]], corners[face[1]], corners[face[2]], corners[face[3]],
                                  &faceDistance))
        {
            // The first hit sets the distance and later ones can only lower it, so the nearest
            // face wins whatever the table order. Without a hit the caller's value stays as it
            // was.
            distance = hit ? std::min(distance, faceDistance) : faceDistance;
            hit = true;
        }
    }
    return hit;
}

// Boxes all eight moved corners, as a rotation can make any of them the extreme one. The result
// can be larger than the source: half extents of 1 turned 45 degrees about z become about 1.41 in
// x and y.
ZKRAABox ZKRAABox::transform(ZKUTransform const& m) const
{
    ZKUVector3 corners[8];
    getPoints(corners);
    for (ZKUVector3& corner : corners)
    {
        corner = m.transformPosition(corner);
    }
    return ZKRAABox(corners, 8);
}

// Growth adds up over repeated calls: turning that box back by 45 degrees gives 2 in x and y, not
// 1. Keep the original box and transform that when the motion goes on.
void ZKRAABox::applyTransform(ZKUTransform const& m)
{
    *this = transform(m);
}

void ZKRAABox::combine(ZKRVolume const* other)
{
    // The kind check is what makes the cast below valid; volumes of other kinds are ignored.
    if (other == nullptr || other->getKind() != kAABox)
    {
        return;
    }
    auto const& box = static_cast<ZKRAABox const&>(*other);
    // An empty box is skipped wherever its centre lies, so a single point adds nothing, and an
    // empty target takes the other box over instead of stretching from its own centre.
    if (box.isEmpty())
    {
        return;
    }
    if (isEmpty())
    {
        *this = box;
        return;
    }
    init(minOf(getMinPoint(), box.getMinPoint()), maxOf(getMaxPoint(), box.getMaxPoint()));
}

void ZKRAABox::debugRender(ZKUColor const& colour) const
{
    if (IZKRShapeDraw* draw = shapeDraw())
    {
        // The drawing call takes full edge lengths, hence the doubled half extents.
        draw->drawWireframeBox(mCentre, 2.0f * mHalf.x, 2.0f * mHalf.y, 2.0f * mHalf.z, colour, true);
    }
}
