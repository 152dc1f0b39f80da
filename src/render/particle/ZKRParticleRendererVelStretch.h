#pragma once
#include "render/particle/ZKRParticleRendererVelocity.h"

// A rectangle of fixed width stretched along each particle's motion on screen over the last frame,
// "lengthscale" times that motion plus the height; at rest it is a camera-facing rectangle. It reads
// the motion as the velocity-aligned kind does (the size is read but does not change the shape).
class ZKRParticleRendererVelStretch final : public ZKRParticleRendererVelocity
{
public:
    static ZKUnicodeStringToken const skVelStretchRendererDefaultMaterial;

    explicit ZKRParticleRendererVelStretch(IZKUResourceManager const& resources);

    static int getStaticType() { return 4; }
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override { return type == 4 || type == 1 || type == 6; }
    void getParameters(Parameters& out) override;
    ZKUnicodeStringToken defaultMaterial() const override { return skVelStretchRendererDefaultMaterial; }
    void setVertices(int first, int count, void* dst, ZKUTransform const& transform) const override;

private:
    float mLengthScale = 1.5f;
};
