#pragma once
#include "core/string/ZKStringToken.h"
#include "game/camera/QXCameraTransitionEssentials.h"

class IZKPropertyMap;

// One additional view of a magic moment, from an entry of "AdditionalCameras": the backdrop camera
// "CameraId" it copies and the "Descriptor" a camera request names it by. Valid when both keys are
// present (and, once the moment starts, while its camera exists).
class QXCameraMagicMomentExtension
{
public:
    explicit QXCameraMagicMomentExtension(IZKPropertyMap const& entry);

    QXCameraTransitionEssentials relativeView;
    QXCameraTransitionEssentials worldView;
    ZKStringToken cameraId;
    ZKStringToken descriptor;
    bool valid = false;
};
