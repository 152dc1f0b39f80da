#pragma once

#include "game/camera/IZKCameraDescription.h"

// A perspective camera's description: the vertical field of view in radians and the fractions of
// the image height cropped at the top and at the bottom (none unless a description says so).
class IZKCameraDescriptionPerspective : public IZKCameraDescription
{
public:
    virtual float getFOVY() const = 0;
    virtual float getVTCrop() const { return 0.0f; }
    virtual float getVBCrop() const { return 0.0f; }
};
