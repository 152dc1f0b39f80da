#pragma once
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleModifier.h"

// The plane normal . p = dist that the collision kinds test particles against; the side the normal
// points to is in front. The normal is used as given, so a longer one scales distances.
class ZKRParticleCollisionPlane : public ZKRParticleModifier
{
public:
    ZKRParticleCollisionPlane() : ZKRParticleModifier(0.0f) {}

    // True when p is on the plane, behind it or at most margin in front of it.
    bool test(ZKUVector3 const& p, float margin) const { return mNormal.dot(p) - mDist - margin <= 0.0f; }
    bool getParameters(Parameters& out) override;
    bool canConvertTo(int type) const override
    {
        return type == getStaticType() || ZKRParticleModifier::canConvertTo(type);
    }
    static int getStaticType() { return 11; }

protected:
    ZKUVector3 mNormal{0.0f, 1.0f, 0.0f};
    float mDist = 0.0f;
};
