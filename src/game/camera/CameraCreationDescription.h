#pragma once
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "render/ZKRAABox.h"

#include <vector>

// What the camera factory builds a plain or first-person camera from: plain data that a camera
// loader fills. The lens values are handed to the camera as they stand (the field of view in the
// camera's unit, radians).
class CameraCreationDescription
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);
    using HideTypes = std::vector<int, ZKAllocator<int, kAllocBucket>>;
    // Bit 0 of the flags.
    static constexpr unsigned int kNonSwitchable = 1u;

    virtual ~CameraCreationDescription() = default;

    ZKString typeName{"None"};
    ZKString gameCameraId{"Unspecified"};
    ZKString sceneCameraName{"Unspecified"};
    float nearClip = 0.0f;
    float farClip = 0.0f;
    float aspectRatio = 0.0f;
    float fieldOfView = 90.0f;
    float topCutOff = 0.0f;
    float bottomCutOff = 0.0f;
    unsigned int flags = 0;
    ZKUVector3 position;
    ZKUVector3 lookAt;
    ZKUVector3 up{0.0f, 1.0f, 0.0f};
    HideTypes hideTypes;
    ZKRAABox shadowFocusBox;
};
