#pragma once

class ZKCameraBase;

// The cameras of a setting's backdrop, one of them active.
class IZKBackdropCameraManager
{
public:
    virtual ~IZKBackdropCameraManager() = default;
    // Null when no camera is active.
    virtual ZKCameraBase* getActiveCamera() const = 0;
    virtual bool isActiveCameraMain() const = 0;
};
