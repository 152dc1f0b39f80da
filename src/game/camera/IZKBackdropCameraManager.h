#pragma once

class ZKCameraBase;
class ZKString;

// The cameras of a setting's backdrop, one of them active.
class IZKBackdropCameraManager
{
public:
    virtual ~IZKBackdropCameraManager() = default;
    // Null when no camera is active.
    virtual ZKCameraBase* getActiveCamera() const = 0;
    // Null when the set holds no camera of that name.
    virtual ZKCameraBase* findCamera(ZKString const& name) const = 0;
    // Whether the active camera is the one recorded by initMainCameraReflection.
    virtual bool isActiveCameraMain() const = 0;
    // Activates the first camera of the type, by name; whether the active camera has the type.
    virtual bool switchToSpecialCamera(int type) = 0;
    // A forced switch re-activates a camera that is active already and resets its view.
    virtual void switchToDefaultCamera(bool force) = 0;
    virtual void switchToDebugCamera() = 0;
    // Records the active camera as the main one.
    virtual void initMainCameraReflection() = 0;
    virtual void setDefaultCameraID(ZKString const& name) = 0;
    virtual void setDebugCameraID(ZKString const& name) = 0;
};
