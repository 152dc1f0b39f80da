#pragma once

class IZKCameraController;

// A camera of a setting, as the game rules see it.
class ZKCameraBase
{
public:
    virtual ~ZKCameraBase() = default;
    // Null when nothing drives the camera.
    virtual IZKCameraController* getController() const = 0;
};
