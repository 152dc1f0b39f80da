#pragma once
#include "render/particle/ZKRParticleRendererBasic.h"

// A rectangle laid along each particle's motion on screen over the last frame, lengthened by
// "size" times the height and given a minimum upward extent ("minheight"), so that fast particles
// become streaks and resting ones still show.
class ZKRParticleRendererVelocity : public ZKRParticleRendererBasic
{
public:
    static ZKUnicodeStringToken const skVelocityRendererDefaultMaterial;

    explicit ZKRParticleRendererVelocity(IZKUResourceManager const& resources);

    static int getStaticType() { return 3; }
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override { return type == 3 || type == 1 || type == 6; }
    bool bind(ZKRParticleStream* stream) override;
    // Keeps dt: the rectangle spans the motion of the frame.
    bool update(float dt) override;
    void getParameters(Parameters& out) override;
    ZKUnicodeStringToken defaultMaterial() const override { return skVelocityRendererDefaultMaterial; }
    void setVertices(int first, int count, void* dst, ZKUTransform const& transform) const override;

protected:
    ZKRParticleChannel<ZKUVector3> const* mpVelocity = nullptr;
    ZKRParticleChannel<float> const* mpSize = nullptr;
    float mFrameTime = 0.0f;

private:
    float mMinHeight = 0.005f;
};
