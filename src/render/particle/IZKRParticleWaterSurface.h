#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/particle/ZKRParticleChannel.h"

#include <vector>

class ZKUPlane;
class ZKUVector3;

// The water that wake particles lie on: one or more numbered surfaces, each a plane.
class IZKRParticleWaterSurface
{
public:
    using SurfaceIndices = std::vector<int, ZKAllocator<int, static_cast<eAllocBucket>(13)>>;

    virtual ~IZKRParticleWaterSurface() = default;
    // surfaceIndex[i] for i from first to first + count - 1: the number of the surface position i
    // is on, or -1 when it is on none. The caller sizes the vector.
    virtual void updatePointsOnWaterSurface(SurfaceIndices& surfaceIndex, int first, int count,
                                            ZKRParticleChannel<ZKUVector3> const& positions) const = 0;
    virtual bool isPointNearSurface(ZKUVector3 const& point) const = 0;
    // The plane of the surface numbered surface; false for no such surface.
    virtual bool getWaterSurface(ZKUPlane& plane, int surface) const = 0;
    // The point of the water below or above in.
    virtual bool projectOnWaterSurface(ZKUVector3 const& in, ZKUVector3& out) const = 0;
    virtual bool projectOnWaterSurface(ZKUVector3 const& in, ZKUVector3& out, int surface) const = 0;
};
