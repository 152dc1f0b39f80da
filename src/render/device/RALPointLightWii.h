#pragma once
#include "render/device/IRALLightWii.h"
#include "render/device/RALPointLight.h"

// The console's point light, fading with distance by its three coefficients.
class RALPointLightWii : public RALPointLight, public IRALLightWii
{
public:
    RALPointLightWii(ZKUVector3 const& position, float k0, float k1, float k2)
        : RALPointLight(position, k0, k1, k2)
    {
    }

    void apply(unsigned int slot, IRALDevice& device) override { placeIn(slot, device); }
    // At the position moved into model space; no angle attenuation.
    void applyTransformedLight(int slot, ZKUTransform const& inverseWorld) override;
};
