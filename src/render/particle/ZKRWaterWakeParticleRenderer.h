#pragma once
#include "render/particle/IZKRParticleWaterSurface.h"
#include "render/particle/ZKRParticleRendererDecal.h"

// A decal whose squares lie in the plane of the water surface each particle is on, asked from the
// water it was made with; particles on no water are left out of the draw. The surface numbers
// found while collecting are read again when the segments are drawn, so the records and the water
// must not change in between.
class ZKRWaterWakeParticleRenderer final : public ZKRParticleRendererDecal
{
public:
    ZKRWaterWakeParticleRenderer(IZKUResourceManager const& resources, IZKRParticleWaterSurface const& water);

    static int getStaticType() { return 7; }
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override { return type == 7 || type == 5 || type == 6; }
    bool bind(ZKRParticleStream* stream) override;
    // Writes the first count records from first that are on the water, as consecutive squares.
    void setVertices(int first, int count, void* dst, ZKUTransform const& transform) const override;

protected:
    int collectBatch(IZKRProcessList& list, ZKUTransform const* transform, int first, int total) override;

private:
    IZKRParticleWaterSurface const& mWater;
    IZKRParticleWaterSurface::SurfaceIndices mSurfaces;
};
