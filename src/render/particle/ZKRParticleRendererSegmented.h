#pragma once
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleRenderer.h"

class ZKRParticleSortData;
class ZKRSphere;
class ZKUColor;
class ZKUVector3;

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

protected:
    // Every drawing kind writes the 24-byte vertex of position, colour bytes and texture u, v.
    static constexpr int kVertexSize = 24;

    // Each component times 256, clamped to 0..255.
    static void colourBytes(ZKUColor const& colour, unsigned char out[4]);
    // Writes one vertex at out and moves out past it.
    static void putVertex(unsigned char*& out, ZKUVector3 const& position, unsigned char const colour[4], float u,
                          float v);
    // The sphere around the box of count positions from first; with keep, only records whose
    // entry is not negative count.
    static ZKRSphere boundsOf(ZKRParticleChannel<ZKUVector3> const& positions, int first, int count,
                              int const* keep = nullptr);
    // Where the list's camera stands (the view's, when the list has none).
    static ZKUVector3 cameraPosition(IZKRProcessList const& list);
    // Sorts the records farthest first from the camera brought into the particles' frame by the
    // render transform's full inverse (the identity leaves it where it is).
    static bool sortInFrame(ZKRParticleSortData& sortData, int count, ZKUVector3 const& camera,
                            ZKUTransform const* transform);
};
