#pragma once
#include "render/device/RALPointLight.h"

// A point light shining in a cone along its direction; the angles are in degrees. The console
// spot light uses no distance coefficients.
class RALSpotLight : public RALPointLight
{
public:
    RALSpotLight(ZKUVector3 const& position, ZKUVector3 const& direction, float k0, float k1, float k2,
                 float innerAngle, float cutoffAngle)
        : RALPointLight(position, k0, k1, k2), mInnerAngle(innerAngle), mCutoffAngle(cutoffAngle),
          mDirection(direction)
    {
    }

    float getInnerAngle() const { return mInnerAngle; }
    float getCutoffAngle() const { return mCutoffAngle; }
    ZKUVector3 const& getDirection() const { return mDirection; }
    void setDirection(ZKUVector3 const& direction) { mDirection = direction; }

private:
    float mInnerAngle;
    float mCutoffAngle;
    ZKUVector3 mDirection;
};
