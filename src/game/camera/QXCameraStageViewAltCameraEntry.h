#pragma once
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "game/camera/QXCameraTransitionEssentials.h"

class IZKPropertyMap;

// One icon of the alternate-camera menu: the stage-view camera it switches to, the camera whose
// view it previews, how the panel shows it, and how near the pointer is.
class QXCameraStageViewAltCameraEntry
{
public:
    // Valid only with all six keys: "UnicodeCameraName", "CameraId", "PreCameraId", "CameraIcon",
    // "IconPositionX" and "IconPositionY" (percent).
    explicit QXCameraStageViewAltCameraEntry(IZKPropertyMap const& map);

    QXCameraTransitionEssentials preview;
    ZKUnicodeString name;
    ZKStringToken cameraId;
    ZKStringToken previewCameraId;
    ZKStringToken icon;
    float iconX = 0.0f;
    float iconY = 0.0f;
    bool valid = false;
    float closeness = 0.0f;
    float closenessRate = 0.0f;
};
