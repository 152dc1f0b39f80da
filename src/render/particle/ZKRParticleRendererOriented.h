#pragma once
#include "render/particle/ZKRParticleRendererBasic.h"

// A camera-facing rectangle turned by each particle's "angle" (radians) and scaled by its "size";
// with angle 0 and size 1 it is the basic rectangle.
class ZKRParticleRendererOriented final : public ZKRParticleRendererBasic
{
public:
    using ZKRParticleRendererBasic::ZKRParticleRendererBasic;

    static int getStaticType() { return 2; }
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override { return type == 2 || type == 1 || type == 6; }
    bool bind(ZKRParticleStream* stream) override;
    void setVertices(int first, int count, void* dst, ZKUTransform const& transform) const override;

private:
    ZKRParticleChannel<float> const* mpAngle = nullptr;
    ZKRParticleChannel<float> const* mpSize = nullptr;
};
