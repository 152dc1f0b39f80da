#pragma once
#include "render/particle/ZKRParticleRendererBasic.h"

// A rectangle of fixed width stretched along each particle's motion on screen over the last frame,
// "lengthscale" times that motion plus the height; at rest it is a camera-facing rectangle.
class ZKRParticleRendererVelStretch final : public ZKRParticleRendererBasic
{
public:
    static ZKUnicodeStringToken const skVelStretchRendererDefaultMaterial;

    explicit ZKRParticleRendererVelStretch(IZKUResourceManager const& resources);

    static int getStaticType() { return 4; }
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override { return type == 4 || type == 1 || type == 6; }
    bool bind(ZKRParticleStream* stream) override;
    // Keeps dt: the rectangle spans the motion of the frame.
    bool update(float dt) override;
    void getParameters(Parameters& out) override;
    ZKUnicodeStringToken defaultMaterial() const override { return skVelStretchRendererDefaultMaterial; }
    void setVertices(int first, int count, void* dst, ZKUTransform const& transform) const override;

private:
    ZKRParticleChannel<ZKUVector3> const* mpVelocity = nullptr;
    // Requested so that systems carry sizes, but the shape does not use it.
    ZKRParticleChannel<float> const* mpSize = nullptr;
    float mLengthScale = 1.5f;
    float mFrameTime = 0.0f;
};
