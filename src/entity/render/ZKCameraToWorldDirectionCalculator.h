#pragma once

class IZKRCameraMgr;
class ZKUTransform;
class ZKUVector3;
struct ZKUCoord2D;

// Turns directions given relative to the viewer (forward (0, 0, -1), up +y) into world directions
// that follow the current camera's picking ray through a screen position: turned to the ray's
// heading, then tilted by its elevation.
class ZKCameraToWorldDirectionCalculator
{
public:
    explicit ZKCameraToWorldDirectionCalculator(IZKRCameraMgr const& cameras) : mCameras(cameras) {}

    // The identity for a zero direction, and while there is no current camera.
    void generateCameraToWorldTransform(ZKUVector3 const& direction, ZKUCoord2D const& screen,
                                        ZKUTransform& out) const;
    void convertCameraToWorldDirection(ZKUVector3& direction, ZKUCoord2D const& screen) const;

private:
    IZKRCameraMgr const& mCameras;
};
