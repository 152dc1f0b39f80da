#pragma once
#include "core/math/ZKUColor.h"

class IRALDevice;

// A light of the render device: plain colours and geometry that the device loads into a hardware
// light before each draw. The engine's light manager writes all three colour values; the console
// lights use only the diffuse colour.
class RALLight
{
public:
    virtual ~RALLight() = default;
    // The device's light slot refers to this light from now on; switching the slot on is the
    // device's lightEnable.
    virtual void apply(unsigned int slot, IRALDevice& device) = 0;

    float getIntensity() const { return mIntensity; }
    void setIntensity(float intensity) { mIntensity = intensity; }
    ZKUColor const& getDiffuse() const { return mDiffuse; }
    void setDiffuse(ZKUColor const& diffuse) { mDiffuse = diffuse; }
    ZKUColor const& getSpecular() const { return mSpecular; }
    void setSpecular(ZKUColor const& specular) { mSpecular = specular; }

private:
    float mIntensity = 1.0f;
    ZKUColor mDiffuse = ZKUColor::kWhite;
    ZKUColor mSpecular = ZKUColor::kWhite;
};
