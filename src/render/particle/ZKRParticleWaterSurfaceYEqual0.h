#pragma once
#include "render/particle/IZKRParticleWaterSurface.h"

// The water while a setting gives none: the plane y = 0, surface number 0, which a point is on
// when its height is within the tolerance.
class ZKRParticleWaterSurfaceYEqual0 final : public IZKRParticleWaterSurface
{
public:
    explicit ZKRParticleWaterSurfaceYEqual0(float tolerance) : mTolerance(tolerance) {}

    void updatePointsOnWaterSurface(SurfaceIndices& surfaceIndex, int first, int count,
                                    ZKRParticleChannel<ZKUVector3> const& positions) const override;
    bool isPointNearSurface(ZKUVector3 const& point) const override;
    bool getWaterSurface(ZKUPlane& plane, int surface) const override;
    bool projectOnWaterSurface(ZKUVector3 const& in, ZKUVector3& out) const override;
    bool projectOnWaterSurface(ZKUVector3 const& in, ZKUVector3& out, int surface) const override;

private:
    float mTolerance;
};
