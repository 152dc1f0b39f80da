#pragma once
#include "core/math/ZKUVector3.h"
#include "render/device/RALLight.h"

// A light from very far away along its direction.
class RALDirectionalLight : public RALLight
{
public:
    explicit RALDirectionalLight(ZKUVector3 const& direction) : mDirection(direction) {}

    // The way the light shines.
    ZKUVector3 const& getDirection() const { return mDirection; }
    void setDirection(ZKUVector3 const& direction) { mDirection = direction; }

private:
    ZKUVector3 mDirection;
};
