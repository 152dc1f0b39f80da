/*
 * Turns and scales the basic rectangle's half axes for each particle, reading the angle and size
 * channels fetched by bind, which therefore has to succeed before setVertices runs.
 */
#include "render/particle/ZKRParticleRendererOriented.h"

#include "render/particle/ZKRParticleStream.h"

#include <cmath>

bool ZKRParticleRendererOriented::bind(ZKRParticleStream* stream)
{
    bool const basic = ZKRParticleRendererBasic::bind(stream);
    if (stream == nullptr)
    {
        return false;
    }
    mpAngle = stream->getAsInput<float>("angle", 0.0f);
    mpSize = stream->getAsInput<float>("size", 1.0f);
    return basic && mpAngle != nullptr;
}

void ZKRParticleRendererOriented::setVertices(int first, int count, void* dst, ZKUTransform const& transform) const
{
    ZKUVector3 r;
    ZKUVector3 u;
    getHalfAxes(r, u, transform);
    writeQuads(first, count, dst, [&](int i, ZKUVector3& a, ZKUVector3& b) {
        double const angle = (*mpAngle)[i];
        float const s = (*mpSize)[i];
        auto const sa = static_cast<float>(std::sin(angle));
        auto const ca = static_cast<float>(std::cos(angle));
        // A turn in the plane of r and u: with angle pi/2 and size 2, a becomes 2u and b becomes
        // -2r, a quarter turn at double size.
        a = r * (ca * s) + u * (sa * s);
        b = r * (-sa * s) + u * (ca * s);
    });
}
