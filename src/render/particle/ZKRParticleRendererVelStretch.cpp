/*
 * Builds each particle's quad from its motion across the screen, using the velocity channel and
 * the frame time that the base's bind and update leave behind.
 */
#include "render/particle/ZKRParticleRendererVelStretch.h"

#include "render/particle/ZKRParticleMath.h"

ZKUnicodeStringToken const ZKRParticleRendererVelStretch::skVelStretchRendererDefaultMaterial(
    u"Materials/velocity_particle");

ZKRParticleRendererVelStretch::ZKRParticleRendererVelStretch(IZKUResourceManager const& resources)
    : ZKRParticleRendererVelocity(resources)
{
    mWidth = 0.1f;
    mHeight = 0.1f;
}

void ZKRParticleRendererVelStretch::getParameters(Parameters& out)
{
    // Calls the basic kind's list, not the velocity kind's, which leaves out "minheight", a value
    // this shape does not use.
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
        // Subtracting the part along forward leaves the motion across the screen. A sideways
        // motion of 0.2 becomes 0.3 at the default scale, and the lift is then added; at rest the
        // lift alone remains and gives w its direction.
        v = (v - forward * v.dot(forward)) * mLengthScale + lift;
        ZKUVector3 w = v.cross(forward);
        w *= ZKRParticleMath::invSqrt(w.lengthSqr()) * mWidth;
        a = w;
        b = v;
    });
}
