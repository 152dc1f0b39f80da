#pragma once

class ZKRCamera;

// Hands out the camera the current view is drawn with.
class IZKRCameraMgr
{
public:
    virtual ~IZKRCameraMgr() = default;
    // Null before any view has a camera.
    virtual ZKRCamera* getCurrentCamera() const = 0;
};
