/*
 * Stateless helpers for renderers that draw particles as quads: they pack vertices, bound a run of
 * records and order records by distance. The camera point from cameraPosition is in the form
 * sortInFrame takes, and the bytes from colourBytes are in the form putVertex takes.
 */
#include "render/particle/ZKRParticleRendererSegmented.h"

#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "render/IZKRProcessList.h"
#include "render/ZKRCamera.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRSphere.h"
#include "render/ZKRTransformCache.h"
#include "render/particle/ZKRParticleSortData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void ZKRParticleRendererSegmented::colourBytes(ZKUColor const& colour, unsigned char out[4])
{
    auto const toByte = [](float value) {
        // The clamp comes before the cast because converting a float outside the byte's range is
        // undefined. The cast truncates: 0.5 gives 128, while 1.0 gives 256 and is clamped to 255.
        return static_cast<unsigned char>(std::clamp(value * 256.0f, 0.0f, 255.0f));
    };
    out[0] = toByte(colour.r);
    out[1] = toByte(colour.g);
    out[2] = toByte(colour.b);
    out[3] = toByte(colour.a);
}

void ZKRParticleRendererSegmented::putVertex(unsigned char*& out, ZKUVector3 const& position,
                                             unsigned char const colour[4], float u, float v)
{
    float const xyz[3] = {position.x, position.y, position.z};
    float const uv[2] = {u, v};
    // Copying bytes puts no alignment demand on out. Position fills bytes 0 to 11, colour 12 to 15
    // and u, v 16 to 23, which has to agree with kVertexSize.
    std::memcpy(out, xyz, sizeof(xyz));
    std::memcpy(out + 12, colour, 4);
    std::memcpy(out + 16, uv, sizeof(uv));
    out += kVertexSize;
}

ZKRSphere ZKRParticleRendererSegmented::boundsOf(ZKRParticleChannel<ZKUVector3> const& positions, int first,
                                                 int count, int const* keep)
{
    ZKUVector3 low(1e33f, 1e33f, 1e33f);
    ZKUVector3 high(-1e33f, -1e33f, -1e33f);
    for (int i = first; i < first + count; ++i)
    {
        // keep is indexed by record number, not by the offset from first.
        if (keep != nullptr && keep[i] < 0)
        {
            continue;
        }
        ZKUVector3 const& p = positions[i];
        low = ZKUVector3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
        high = ZKUVector3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    }
    // Only positions count, so the extent of the quads is not included. Records at (0, 0, 0) and
    // (2, 2, 1) give centre (1, 1, 0.5) and radius 1.5, half the diagonal of 3; a single record
    // gives radius 0.
    ZKUVector3 const centre((low.x + high.x) * 0.5f, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f);
    ZKUVector3 const d = high - low;
    float const squared = d.x * d.x + d.y * d.y + d.z * d.z;
    return ZKRSphere(centre, squared > 0.0f ? 0.5f * std::sqrt(squared) : 0.0f);
}

ZKUVector3 ZKRParticleRendererSegmented::cameraPosition(IZKRProcessList const& list)
{
    ZKRCamera const* const camera = list.GetCamera();
    if (camera != nullptr)
    {
        return camera->getPosition();
    }
    return gR != nullptr ? gR->getTransformCache().getViewI().getTranslation() : ZKUVector3();
}

bool ZKRParticleRendererSegmented::sortInFrame(ZKRParticleSortData& sortData, int count, ZKUVector3 const& camera,
                                               ZKUTransform const* transform)
{
    ZKUVector3 inFrame = camera;
    if (transform != nullptr)
    {
        // Bringing the one camera point into the particles' frame spares moving every record out
        // of it. The inverse is taken on a copy because invert works in place.
        ZKUTransform inverse = *transform;
        inverse.invert();
        inFrame = inverse.transformPosition(camera);
    }
    return sortData.sort(count, inFrame);
}
