#pragma once
#include "core/math/ZKUVector3.h"
#include "render/device/RALLight.h"

// A light at a point, fading with distance d by 1 / (k0 + k1 d + k2 d^2).
class RALPointLight : public RALLight
{
public:
    RALPointLight(ZKUVector3 const& position, float k0, float k1, float k2)
        : mPosition(position), mK0(k0), mK1(k1), mK2(k2)
    {
    }

    ZKUVector3 const& getPosition() const { return mPosition; }
    void setPosition(ZKUVector3 const& position) { mPosition = position; }
    float getK0() const { return mK0; }
    float getK1() const { return mK1; }
    float getK2() const { return mK2; }

private:
    ZKUVector3 mPosition;
    float mK0;
    float mK1;
    float mK2;
};
