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
    // Puts the field of view, view direction and position on the camera, projection and view
    // synchronised.
    void putOnCamera(ZKCameraBase& camera) const;
    // The same for a placement given by its parts.
    static void putOnCamera(ZKCameraBase& camera, ZKUVector3 const& position, ZKUVector3 const& direction,
                            float fieldOfView);
    // Whether a camera can take the placement: every part finite and a direction to look along.
    static bool isUsable(ZKUVector3 const& position, ZKUVector3 const& direction, float fieldOfView);
    // Writes the field of view alone and synchronises the projection.
    static void setFOVY(ZKCameraBase& camera, float fieldOfView);

private:
    ZKUVector3 mPosition;
    ZKUVector3 mViewDir;
    ZKUVector3 mHelperPosition;
    float mFOVY = 0.0f;
};
