#pragma once
#include "core/message/ZKUListener.h"
#include "game/camera/IQXCameraSwitcher.h"

class IQXCameraMgr;
class IZKBackdropCameraManager;
class IZKSettingManager;
class ZKString;

// Switches the current setting's camera set on "SetDebugGameState" (bool: debug mode) and
// "SwitchCamera" ("CameraName" becomes the default camera when the set holds it); either then
// switches to the default camera, or to the debug camera in debug mode. Without a setting or a
// camera set nothing is switched.
class QXCameraSwitcher : public IQXCameraSwitcher, public ZKUListener
{
public:
    QXCameraSwitcher(IZKUMessageHandler& bus, IQXCameraMgr& cameras, IZKSettingManager& settings);
    ~QXCameraSwitcher() override;

    // Only when the current camera is not the free camera already.
    void switchToDebugCamera() override;
    void switchToStageViewCamera() override;
    bool inDebugMode() const override { return mDebugMode; }
    void processMessage(ZKUMessage const& message) override;

    // True without a current camera or when the current camera's type differs.
    bool shouldSwitchToCamera(int type) const;
    void setDefaultStageViewCamera(ZKString const& name);

private:
    IZKBackdropCameraManager* getCameraSet() const;

    IQXCameraMgr& mCameras;
    IZKSettingManager& mSettings;
    bool mDebugMode = false;
};
