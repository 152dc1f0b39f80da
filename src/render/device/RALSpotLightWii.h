#pragma once
#include "render/device/IRALLightWii.h"
#include "render/device/RALSpotLight.h"

// The console's spot light: a hard-edged cone when the inner and cutoff angles lie within 5
// degrees of each other, a soft one otherwise.
class RALSpotLightWii : public RALSpotLight, public IRALLightWii
{
public:
    RALSpotLightWii(ZKUVector3 const& position, ZKUVector3 const& direction, float k0, float k1, float k2,
                    float innerAngle, float cutoffAngle)
        : RALSpotLight(position, direction, k0, k1, k2, innerAngle, cutoffAngle)
    {
    }

    void apply(unsigned int slot, IRALDevice& device) override { placeIn(slot, device); }
    // Position and direction moved into model space; no distance attenuation.
    void applyTransformedLight(int slot, ZKUTransform const& inverseWorld) override;
    // GX_SP_FLAT for angles less than 5 degrees apart, else GX_SP_SHARP.
    GXSpotFn getSpotFunction() const;
};
