/*
 * Remembers a run of particle records and, when asked, has the renderer write that run's vertices
 * and indices into the caller's buffers.
 */
#include "render/particle/ZKRParticleSegment.h"

#include "core/math/ZKUTransform.h"
#include "render/particle/ZKRParticleRendererSegmented.h"

void ZKRParticleSegment::set(int first, int count, ZKRVertexDescription const* desc,
                             ZKRParticleRendererSegmented const* renderer, ZKUTransform const* transform)
{
    // The pointers are borrowed, so the renderer, and the transform if there is one, have to live
    // until the last fill.
    mFirst = first;
    mCount = count;
    mpDesc = desc;
    mpRenderer = renderer;
    mpTransform = transform;
}

void ZKRParticleSegment::fillVertices(void* dst) const
{
    if (mCount != 0 && mpRenderer != nullptr)
    {
        // With four 24-byte vertices a particle, dst needs 96 bytes for each record of the run.
        mpRenderer->setVertices(mFirst, mCount, dst, mpTransform != nullptr ? *mpTransform : ZKUTransform());
    }
}

void ZKRParticleSegment::fillIndices(unsigned short* dst, unsigned short baseVertex) const
{
    if (mCount != 0 && mpRenderer != nullptr)
    {
        mpRenderer->setIndices(mFirst, mCount, baseVertex, dst);
    }
}
