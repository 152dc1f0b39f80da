/*
 * Answers water queries for a flat surface at height 0 by looking at a point's y alone. No state
 * changes after construction.
 */
#include "render/particle/ZKRParticleWaterSurfaceYEqual0.h"

#include "core/math/ZKUPlane.h"
#include "core/math/ZKUVector3.h"

#include <cmath>

void ZKRParticleWaterSurfaceYEqual0::updatePointsOnWaterSurface(SurfaceIndices& surfaceIndex, int first, int count,
                                                                ZKRParticleChannel<ZKUVector3> const& positions) const
{
    for (int i = first; i < first + count; ++i)
    {
        // Entries are indexed by particle, not counted from first; 0 names the one surface and -1
        // means none.
        surfaceIndex[static_cast<std::size_t>(i)] = isPointNearSurface(positions[i]) ? 0 : -1;
    }
}

bool ZKRParticleWaterSurfaceYEqual0::isPointNearSurface(ZKUVector3 const& point) const
{
    // Counts points above and below alike: with tolerance 0.5, heights 0.5 and -0.5 are both near.
    return std::fabs(point.y) <= mTolerance;
}

bool ZKRParticleWaterSurfaceYEqual0::getWaterSurface(ZKUPlane& plane, int) const
{
    plane = ZKUPlane(ZKUVector3::kVectorOrigin, ZKUVector3::kVectorAxisY);
    return true;
}

bool ZKRParticleWaterSurfaceYEqual0::projectOnWaterSurface(ZKUVector3 const& in, ZKUVector3& out) const
{
    out = ZKUVector3(in.x, 0.0f, in.z);
    return true;
}

bool ZKRParticleWaterSurfaceYEqual0::projectOnWaterSurface(ZKUVector3 const& in, ZKUVector3& out, int) const
{
    // The surface number is ignored, since there is only one plane.
    return projectOnWaterSurface(in, out);
}
