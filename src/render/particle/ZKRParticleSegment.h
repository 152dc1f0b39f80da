#pragma once
#include "render/particle/ZKRStreamSegment.h"

class ZKRParticleRendererSegmented;
class ZKUTransform;

// A run of consecutive particles of one renderer as part of the frame's geometry. It is never
// drawn together with other geometry.
class ZKRParticleSegment final : public ZKRStreamSegment
{
public:
    // count particles from record first, drawn by the renderer under the transform.
    void set(int first, int count, ZKRVertexDescription const* desc, ZKRParticleRendererSegmented const* renderer,
             ZKUTransform const* transform);

    void fillVertices(void* dst) const override;
    void fillIndices(unsigned short* dst, unsigned short baseVertex) const override;
    int getIndexCount() const override { return 6 * mCount; }
    int getPrimType() const override { return 4; }
    int getPrimCount() const override { return 2 * mCount; }
    ZKRVertexDescription const* getVertexDesc() const override { return mpDesc; }
    int getVertexCount() const override { return 4 * mCount; }
    int getFirst() const { return mFirst; }
    int getCount() const { return mCount; }

private:
    int mFirst = 0;
    int mCount = 0;
    ZKRVertexDescription const* mpDesc = nullptr;
    ZKRParticleRendererSegmented const* mpRenderer = nullptr;
    ZKUTransform const* mpTransform = nullptr;
};
