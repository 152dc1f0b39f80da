/*
 * Keeps a mesh's bounding spheres and boxes in local space and answers culling, containment and
 * size questions about them. The frustum tests, drawing and collecting move a copy of each volume
 * into world space on every call, so the stored ones stay untouched. The centre is cached instead:
 * adding a volume marks it dirty, and getCenter works it out again on demand.
 */
#include "render/ZKRMeshBounds.h"

#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "render/IZKRShapeDraw.h"
#include "render/ZKRFrustum.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kAllocBucketClone = static_cast<eAllocBucket>(41);
// The radius each volume's centre stands for when the centre of the set is worked out.
constexpr float kCentreRadius = 0.0055f;
} // namespace

ZKRMeshBounds::ZKRMeshBounds(Spheres const& spheres, Boxes const& boxes)
{
    mSpheres.reserve(spheres.size());
    mSpheres.assign(spheres.begin(), spheres.end());
    mBoxes.reserve(boxes.size());
    mBoxes.assign(boxes.begin(), boxes.end());
}

// The sphere is taken by value, so the transform changes only this copy.
ZKRSphere ZKRMeshBounds::moved(ZKRSphere sphere, ZKUTransform const& world)
{
    sphere.applyTransform(world);
    return sphere;
}

void ZKRMeshBounds::draw(IZKRShapeDraw& shapeDraw, ZKUTransform const& world) const
{
    for (ZKRSphere const& sphere : mSpheres)
    {
        ZKRSphere const m = moved(sphere, world);
        shapeDraw.drawSphere(m.getPos(), m.getRadius(), true, ZKUColor::kRed, 8, true);
    }
    for (ZKRAABox const& box : mBoxes)
    {
        ZKRAABox const m = box.transform(world);
        ZKUVector3 const& half = m.getHalfExtents();
        // The box is drawn by its full side lengths, twice the half extents: halves of 1, 2 and 3
        // give sides of 2, 4 and 6.
        shapeDraw.drawWireframeBox(m.getPos(), 2.0f * half.x, 2.0f * half.y, 2.0f * half.z, ZKUColor::kRed,
                                   true);
    }
}

bool ZKRMeshBounds::isCulled(ZKRFrustum const& frustum, ZKUTransform const& world) const
{
    // all_of is true for an empty range, so without this test a set with no volumes would count as
    // culled.
    if (mSpheres.empty() && mBoxes.empty())
    {
        return false;
    }
    // One volume that is not strictly outside is enough to keep the mesh; the boxes are tested
    // only when no sphere has settled it.
    bool const spheresOutside = std::ranges::all_of(
        mSpheres, [&](ZKRSphere const& s) { return frustum.isSphereStrictlyOutside(moved(s, world)); });
    return spheresOutside &&
           std::ranges::all_of(mBoxes, [&](ZKRAABox const& b)
                               { return frustum.isBoxStrictlyOutside(b.transform(world)); });
}

// Every volume has to be strictly inside. A set without volumes gives true here, as all_of does
// for empty ranges.
bool ZKRMeshBounds::isStrictlyInsideFrustum(ZKRFrustum const& frustum, ZKUTransform const& world) const
{
    return std::ranges::all_of(mBoxes, [&](ZKRAABox const& b)
                               { return frustum.isBoxStrictlyInside(b.transform(world)); }) &&
           std::ranges::all_of(mSpheres, [&](ZKRSphere const& s)
                               { return frustum.isSphereStrictlyInside(moved(s, world)); });
}

// The copy takes the volumes but not the cached centre, which it works out when first asked. The
// caller receives a raw pointer that nothing here keeps.
IZKRMeshBounds* ZKRMeshBounds::clone() const
{
    return new (kAllocBucketClone) ZKRMeshBounds(mSpheres, mBoxes);
}

// The reference is to the cached member, so its value changes when the centre is worked out again
// after an addition.
ZKUVector3 const& ZKRMeshBounds::getCenter() const
{
    if (mCenterDirty)
    {
        ZKRSphere all;
        for (ZKRAABox const& box : mBoxes)
        {
            // Every volume enters with the same small radius, so its position counts and its size
            // does not.
            all.combineBestFit(ZKRSphere(box.getPos(), kCentreRadius));
        }
        for (ZKRSphere const& sphere : mSpheres)
        {
            all.combineBestFit(ZKRSphere(sphere.getPos(), kCentreRadius));
        }
        mCenter = all.getPos();
        mCenterDirty = false;
    }
    return mCenter;
}

float ZKRMeshBounds::getMaxRadiusOfSubBounds() const
{
    float largest = 0.0f;
    for (ZKRSphere const& sphere : mSpheres)
    {
        largest = std::max(largest, sphere.getRadius());
    }
    for (ZKRAABox const& box : mBoxes)
    {
        ZKUVector3 const& half = box.getHalfExtents();
        // A box counts by its longest half extent, not by the distance to its corner: halves of 1,
        // 2 and 3 give 3.
        largest = std::max({largest, half.x, half.y, half.z});
    }
    return largest;
}

// The volumes are added to what out already holds. out must be another set than this one, since
// adding to a vector while walking it can invalidate the iteration.
bool ZKRMeshBounds::collectWorldSpaceBounds(ZKUTransform const& world, IZKRMeshBounds& out) const
{
    for (ZKRSphere const& sphere : mSpheres)
    {
        out.addSphere(moved(sphere, world));
    }
    for (ZKRAABox const& box : mBoxes)
    {
        out.addBox(box.transform(world));
    }
    return true;
}

void ZKRMeshBounds::addSphere(ZKRSphere const& sphere)
{
    mSpheres.push_back(sphere);
    mCenterDirty = true;
}

void ZKRMeshBounds::addBox(ZKRAABox const& box)
{
    mBoxes.push_back(box);
    mCenterDirty = true;
}
