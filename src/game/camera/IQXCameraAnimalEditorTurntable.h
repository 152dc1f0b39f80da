#pragma once
#include "core/math/ZKUCoord2D.h"
#include "entity/IZKCameraController.h"
#include "entity/render/ZKCameraBase.h"
#include "game/camera/IZKRCameraMgr.h"

// What the turntable input handler asks of an animal-editor camera's controller. The cursor is the
// player's cursor number: one cursor turns at a time.
class IQXCameraAnimalEditorTurntable
{
public:
    static constexpr int kAnimalEditorCameraType = 5;

    virtual ~IQXCameraAnimalEditorTurntable() = default;
    virtual void defineCursorPosition(int cursor, ZKUCoord2D const& point, bool valid) = 0;
    virtual void startRotation(int cursor) = 0;
    virtual void stopRotation(int cursor) = 0;
    virtual void zoomOutToggle(int cursor) = 0;
    // Back to the unturned view.
    virtual void resetRotation() = 0;

    // The controller of the manager's current camera when it is an animal-editor camera, else null.
    static IQXCameraAnimalEditorTurntable* findCurrent(IZKRCameraMgr const& cameras)
    {
        auto* const camera = dynamic_cast<ZKCameraBase*>(cameras.getCurrentCamera());
        if (camera == nullptr || camera->getCameraType() != kAnimalEditorCameraType)
        {
            return nullptr;
        }
        return dynamic_cast<IQXCameraAnimalEditorTurntable*>(camera->getController());
    }
};
