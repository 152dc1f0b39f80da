#pragma once
#include "game/camera/CameraCreationDescription.h"

// The free camera's creation description: the pan limits its scene camera gives, if it gives them.
class CameraCreationDescriptionPanning : public CameraCreationDescription
{
public:
    float leftPan = 0.0f;
    float rightPan = 0.0f;
    float downPan = 0.0f;
    float upPan = 0.0f;
    bool hasPanLimits = false;
};
