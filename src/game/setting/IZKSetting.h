#pragma once

class IZKBackdropCameraManager;
class IZKEntityMgr;

// A place the game has loaded, as the engine sees it.
class IZKSetting
{
public:
    virtual ~IZKSetting() = default;
    virtual IZKEntityMgr* getEntityManager() const = 0;
    // The cameras of the setting's backdrop; null when it has none.
    virtual IZKBackdropCameraManager const* getCameraManager() const = 0;
};
