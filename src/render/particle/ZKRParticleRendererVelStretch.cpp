#include "render/particle/ZKRParticleRendererVelStretch.h"

#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleStream.h"

ZKUnicodeStringToken const ZKRParticleRendererVelStretch::skVelStretchRendererDefaultMaterial(
    u"Materials/velocity_particle");

ZKRParticleRendererVelStretch::ZKRParticleRendererVelStretch(IZKUResourceManager const& resources)
    : ZKRParticleRendererBasic(resources)
{
    mWidth = 0.1f;
    mHeight = 0.1f;
}

bool ZKRParticleRendererVelStretch::bind(ZKRParticleStream* stream)
{
    bool const basic = ZKRParticleRendererBasic::bind(stream);
    if (stream == nullptr)
    {
        return false;
    }
    mpVelocity = stream->getAsInput<ZKUVector3>("velocity", ZKUVector3(0.0f, 0.0f, 0.0f));
    mpSize = stream->getAsInput<float>("size", 1.0f);
    return basic && mpVelocity != nullptr && mpSize != nullptr;
}

bool ZKRParticleRendererVelStretch::update(float dt)
{
    mFrameTime = dt;
    return true;
}

void ZKRParticleRendererVelStretch::getParameters(Parameters& out)
{
    ZKRParticleRendererBasic::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("lengthscale", 6, mLengthScale, 10);
    out.push_back(parameter);
}

void ZKRParticleRendererVelStretch::setVertices(int first, int count, void* dst,
                                                ZKUTransform const& transform) const
{
    ZKUVector3 right;
    ZKUVector3 up;
    ZKUVector3 forward;
    getAxes(right, up, forward, transform);
    ZKUVector3 const lift = up * mHeight;
    writeQuads(first, count, dst, [&](int i, ZKUVector3& a, ZKUVector3& b) {
        ZKUVector3 v = (*mpVelocity)[i] * mFrameTime;
        v = (v - forward * v.dot(forward)) * mLengthScale + lift;
        ZKUVector3 w = v.cross(forward);
        w *= ZKRParticleMath::invSqrt(w.lengthSqr()) * mWidth;
        a = w;
        b = v;
    });
}
