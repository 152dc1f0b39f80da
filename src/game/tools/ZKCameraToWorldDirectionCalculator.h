#pragma once
#include "core/math/ZKUVector3.h"

class IZKRCameraMgr;

// Turns a direction given in the frame of the current camera looking through a screen point (x
// right, y up, -z into the screen through the point) into the world.
class ZKCameraToWorldDirectionCalculator
{
public:
    explicit ZKCameraToWorldDirectionCalculator(IZKRCameraMgr const* cameras) : mpCameras(cameras) {}

    // False, and out untouched, without a current camera.
    bool calculate(ZKUVector3 const& direction, int x, int y, ZKUVector3& out) const;

private:
    IZKRCameraMgr const* mpCameras;
};
