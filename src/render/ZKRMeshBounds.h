#pragma once
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "render/IZKRMeshBounds.h"
#include "render/ZKRAABox.h"
#include "render/ZKRSphere.h"

#include <vector>

// Any number of spheres and axis-aligned boxes in a mesh's own space. The centre of the whole
// set is worked out when first asked for after a change.
class ZKRMeshBounds : public IZKRMeshBounds
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(35);
    using Spheres = std::vector<ZKRSphere, ZKAllocator<ZKRSphere, kAllocBucket>>;
    using Boxes = std::vector<ZKRAABox, ZKAllocator<ZKRAABox, kAllocBucket>>;

    ZKRMeshBounds() = default;
    ZKRMeshBounds(Spheres const& spheres, Boxes const& boxes);

    void draw(IZKRShapeDraw& shapeDraw, ZKUTransform const& world) const override;
    // Culled when every volume is strictly outside; a set without volumes never is.
    bool isCulled(ZKRFrustum const& frustum, ZKUTransform const& world) const override;
    bool isStrictlyInsideFrustum(ZKRFrustum const& frustum, ZKUTransform const& world) const override;
    IZKRMeshBounds* clone() const override;
    // The centre of a sphere around the volumes' centres; the origin without volumes.
    ZKUVector3 const& getCenter() const override;
    float getMaxRadiusOfSubBounds() const override;
    bool collectWorldSpaceBounds(ZKUTransform const& world, IZKRMeshBounds& out) const override;
    void addSphere(ZKRSphere const& sphere) override;
    void addBox(ZKRAABox const& box) override;

    Spheres const& getSpheres() const { return mSpheres; }
    Boxes const& getBoxes() const { return mBoxes; }

private:
    static ZKRSphere moved(ZKRSphere sphere, ZKUTransform const& world);

    Spheres mSpheres;
    Boxes mBoxes;
    mutable ZKUVector3 mCenter;
    mutable bool mCenterDirty = true;
};
