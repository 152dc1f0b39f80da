#pragma once
#include "entity/IZKCameraTransitionEssentials.h"

class ZKCameraBase;

// A camera's placement at one instant, copied whole.
class QXCameraTransitionEssentials : public IZKCameraTransitionEssentials
{
public:
    ZKUVector3 const& getCameraPosition() const override { return mPosition; }
    ZKUVector3 const& getCameraViewDir() const override { return mViewDir; }
    ZKUVector3 const& getHelperPosition() const override { return mHelperPosition; }
    float getFOVY() const override { return mFOVY; }
    void setCameraPosition(ZKUVector3 const& position) override { mPosition = position; }
    void setCameraViewDir(ZKUVector3 const& direction) override { mViewDir = direction; }
    void setFOVY(float fieldOfView) override { mFOVY = fieldOfView; }
    void setHelperPosition(ZKUVector3 const& position) { mHelperPosition = position; }

    // Position, view direction and field of view of the camera; the helper position stays.
    void initCameraData(ZKCameraBase const* camera);
    // A copy of other; nothing for null.
    void init(IZKCameraTransitionEssentials const* other);

private:
    ZKUVector3 mPosition;
    ZKUVector3 mViewDir;
    ZKUVector3 mHelperPosition;
    float mFOVY = 0.0f;
};
