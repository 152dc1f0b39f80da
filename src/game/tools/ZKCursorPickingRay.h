#pragma once
#include "input/IZKPickingRayProvider.h"

class IIALInputState;
class IZKRCameraMgr;

// The current camera's ray through a player's pointer, of the camera's own length. No ray while the
// pointer is off the screen or there is no camera.
class ZKCursorPickingRay : public IZKPickingRayProvider
{
public:
    // Without a camera manager there is never a ray.
    ZKCursorPickingRay(IIALInputState const& state, IZKRCameraMgr const* cameras) : mState(state), mpCameras(cameras) {}

    bool getRay(ZKULineSegment& out) const override;

private:
    IIALInputState const& mState;
    IZKRCameraMgr const* mpCameras;
};
