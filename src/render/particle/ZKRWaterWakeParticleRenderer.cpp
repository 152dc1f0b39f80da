/*
 * Draws particles as squares lying on the water, in two phases that share a list of surface
 * numbers. Collecting asks the water for the surface of each record and adds a segment sized by
 * the records that have one; drawing walks the same records again, skips the others and fetches
 * each plane. The list is indexed like the particle records, so both phases can use the same
 * first.
 */
#include "render/particle/ZKRWaterWakeParticleRenderer.h"

#include "core/math/ZKUPlane.h"
#include "render/ZKRSphere.h"
#include "render/particle/ZKRParticleSimulator.h"
#include "render/particle/ZKRParticleStream.h"

#include <algorithm>

ZKRWaterWakeParticleRenderer::ZKRWaterWakeParticleRenderer(IZKUResourceManager const& resources,
                                                           IZKRParticleWaterSurface const& water)
    : ZKRParticleRendererDecal(resources), mWater(water)
{
}

bool ZKRWaterWakeParticleRenderer::bind(ZKRParticleStream* stream)
{
    // Room for a stream's first batch of particles (or all it holds) up front, so that drawing does
    // not grow the list as a new system fills.
    std::size_t const room = stream != nullptr ? stream->getCapacity() : 0;
    mSurfaces.reserve(std::max<std::size_t>(ZKRParticleSimulator::kBatchSize, room));
    return ZKRParticleRendererDecal::bind(stream);
}

int ZKRWaterWakeParticleRenderer::collectBatch(IZKRProcessList& list, ZKUTransform const* transform, int first,
                                               int total)
{
    int const n = batchSize(first, total);
    // The list reaches up to this batch's end, not just its length, so that entry i belongs to
    // record i.
    mSurfaces.resize(static_cast<std::size_t>(first + n));
    mWater.updatePointsOnWaterSurface(mSurfaces, first, n, *mpPosition);
    auto const begin = mSurfaces.begin() + first;
    // A negative number marks a record on no water. In a batch starting at 0, surfaces 3, -1, 5
    // give kept = 2, and setVertices later writes records 0 and 2.
    auto const kept = static_cast<int>(std::count_if(begin, begin + n, [](int surface) { return surface >= 0; }));
    if (kept > 0)
    {
        addSegment(list, transform, boundsOf(*mpPosition, first, n, mSurfaces.data()), first, kept);
    }
    // Skipped records count as handled too, so the next batch starts after n records, not after
    // kept.
    return first + n;
}

void ZKRWaterWakeParticleRenderer::setVertices(int first, int count, void* dst, ZKUTransform const&) const
{
    auto* out = static_cast<unsigned char*>(dst);
    ZKUPlane plane;
    // count is a number of squares, not of records, so i can pass first + count; the size check
    // ends the walk at the last collected record.
    for (int i = first, written = 0; written < count && i < static_cast<int>(mSurfaces.size()); ++i)
    {
        int const surface = mSurfaces[static_cast<std::size_t>(i)];
        if (surface < 0)
        {
            continue;
        }
        mWater.getWaterSurface(plane, surface);
        ZKUVector3 a;
        ZKUVector3 b;
        calculateUpRightVectors(plane.getNormal(), a, b, (*mpSize)[i]);
        putSquare(out, i, a, b, plane.getNormal());
        ++written;
    }
}
