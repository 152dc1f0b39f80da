#pragma once
#include "render/device/IRALLightWii.h"
#include "render/device/RALDirectionalLight.h"

// The console's directional light: a hardware light placed very far away against its direction.
class RALDirectionalLightWii : public RALDirectionalLight, public IRALLightWii
{
public:
    explicit RALDirectionalLightWii(ZKUVector3 const& direction) : RALDirectionalLight(direction) {}

    void apply(unsigned int slot, IRALDevice& device) override { placeIn(slot, device); }
    // At -d x 1.0e18, d the direction moved into model space and normalised; no attenuation.
    void applyTransformedLight(int slot, ZKUTransform const& inverseWorld) override;
};
