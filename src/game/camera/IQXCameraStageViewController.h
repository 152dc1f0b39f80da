#pragma once
#include "core/math/ZKUCoord2D.h"
#include "entity/IZKCameraController.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKRCameraMgr.h"

// What the stage-view pointer handlers ask of a stage-view camera's controller.
class IQXCameraStageViewController
{
public:
    virtual ~IQXCameraStageViewController() = default;
    virtual void defineCursorPosition(ZKUCoord2D const& point, bool valid) = 0;
    // Manual zoom; positive input zooms in.
    virtual void zoom(float amount) = 0;
    // The zoom button at a screen point.
    virtual void autoZoom(ZKUCoord2D const& point) = 0;
    virtual void tempZoomOut() = 0;
    virtual bool inProgress() const = 0;
    virtual bool canCancelProgress() const = 0;
    virtual bool canAutoTrack() const = 0;
    virtual bool hasAlternateCameras() const = 0;
    virtual void stopRotation() = 0;
    virtual void triggerAlternateCamerasUI() = 0;
    virtual bool inAlternateCamerasUIState() const = 0;
    virtual bool isTracking() const = 0;
    // The rotation turns only where the panel's bitmap mask says so.
    virtual bool usesBitmapRotationMask() const = 0;

    // The controller of the manager's current camera when it is a stage view (type 3), else null.
    static IQXCameraStageViewController* findCurrent(IZKRCameraMgr const& cameras)
    {
        constexpr int kStageView = 3;
        auto* const camera = dynamic_cast<ZKCameraBase*>(cameras.getCurrentCamera());
        if (camera == nullptr || camera->getCameraType() != kStageView)
        {
            return nullptr;
        }
        return dynamic_cast<IQXCameraStageViewController*>(camera->getController());
    }
};
