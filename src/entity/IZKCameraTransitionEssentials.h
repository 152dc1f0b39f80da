#pragma once
#include "core/math/ZKUVector3.h"

// One camera placement: where the camera stands, where it looks, the helper point it is tied to
// and its vertical field of view in radians.
class IZKCameraTransitionEssentials
{
public:
    virtual ~IZKCameraTransitionEssentials() = default;
    virtual ZKUVector3 const& getCameraPosition() const = 0;
    virtual ZKUVector3 const& getCameraViewDir() const = 0;
    virtual ZKUVector3 const& getHelperPosition() const = 0;
    virtual float getFOVY() const = 0;
    virtual void setCameraPosition(ZKUVector3 const& position) = 0;
    virtual void setCameraViewDir(ZKUVector3 const& direction) = 0;
    virtual void setFOVY(float fieldOfView) = 0;
};
