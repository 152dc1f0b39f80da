/*
 * Reads one entry's camera name and descriptor. Both keys are looked up before the result is
 * judged, and the views stay unfilled until the controller's activation.
 */
#include "game/camera/QXCameraMagicMomentExtension.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraProperties.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

QXCameraMagicMomentExtension::QXCameraMagicMomentExtension(IZKPropertyMap const& entry)
{
    bool const hasCamera = GetProperty(entry, kCameraIdToken, cameraId);
    bool const hasDescriptor = GetProperty(entry, kDescriptorToken, descriptor);
    valid = hasCamera && hasDescriptor;
}
