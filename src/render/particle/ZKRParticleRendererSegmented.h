#pragma once
#include "render/particle/ZKRParticleRenderer.h"

// Base of every renderer that draws: its geometry goes out in segments, each a run of consecutive
// particle records, which call back for their vertices and indices only when drawn.
class ZKRParticleRendererSegmented : public ZKRParticleRenderer
{
public:
    using ZKRParticleRenderer::ZKRParticleRenderer;

    static int getStaticType() { return 6; }
    // The four vertices of each of count particles from record first, in the particles' frame.
    virtual void setVertices(int first, int count, void* dst, ZKUTransform const& transform) const = 0;
    // Six indices (two triangles) per particle, its vertices numbered from baseVertex.
    virtual void setIndices(int first, int count, unsigned short baseVertex, unsigned short* dst) const = 0;
};
