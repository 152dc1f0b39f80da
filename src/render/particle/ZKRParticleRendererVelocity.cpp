/*
 * Builds each particle's quad from its velocity times the frame time, so update has to run before
 * setVertices for motion to show: until then the frame time is 0.
 */
#include "render/particle/ZKRParticleRendererVelocity.h"

#include "render/particle/ZKRParticleMath.h"
#include "render/particle/ZKRParticleStream.h"

ZKUnicodeStringToken const ZKRParticleRendererVelocity::skVelocityRendererDefaultMaterial(
    u"Materials/velocity_particle");

ZKRParticleRendererVelocity::ZKRParticleRendererVelocity(IZKUResourceManager const& resources)
    : ZKRParticleRendererBasic(resources)
{
    mWidth = 0.05f;
    mHeight = 0.05f;
}

bool ZKRParticleRendererVelocity::bind(ZKRParticleStream* stream)
{
    // The base is bound first even for a null stream, and its result is held until this kind's own
    // channels have been fetched.
    bool const basic = ZKRParticleRendererBasic::bind(stream);
    if (stream == nullptr)
    {
        return false;
    }
    mpVelocity = stream->getAsInput<ZKUVector3>("velocity", ZKUVector3(0.0f, 0.0f, 0.0f));
    mpSize = stream->getAsInput<float>("size", 1.0f);
    return basic && mpVelocity != nullptr && mpSize != nullptr;
}

bool ZKRParticleRendererVelocity::update(float dt)
{
    mFrameTime = dt;
    return true;
}

void ZKRParticleRendererVelocity::getParameters(Parameters& out)
{
    ZKRParticleRendererBasic::getParameters(out);
    ZKRParticleParameter parameter;
    parameter.setValue("minheight", 6, mMinHeight, 0);
    out.push_back(parameter);
}

void ZKRParticleRendererVelocity::setVertices(int first, int count, void* dst, ZKUTransform const& transform) const
{
    ZKUVector3 right;
    ZKUVector3 up;
    ZKUVector3 forward;
    getAxes(right, up, forward, transform);
    ZKUVector3 const lift = up * mMinHeight;
    writeQuads(first, count, dst, [&](int i, ZKUVector3& a, ZKUVector3& b) {
        float const s = (*mpSize)[i];
        ZKUVector3 v = (*mpVelocity)[i] * mFrameTime;
        // The lift goes in before the length is taken, so that a resting particle still has a
        // direction to be lengthened along.
        v = v - forward * v.dot(forward) + lift;
        // Adds s * mHeight to the length and keeps the direction: with length 0.2, size 1 and
        // height 0.05 the factor is 0.05 / 0.2 + 1 = 1.25, which gives 0.25.
        v *= s * mHeight * ZKRParticleMath::invSqrt(v.lengthSqr()) + 1.0f;
        ZKUVector3 w = v.cross(forward);
        w *= ZKRParticleMath::invSqrt(w.lengthSqr()) * mWidth * s;
        a = w;
        b = v;
    });
}
