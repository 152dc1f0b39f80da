#pragma once

#include "core/math/ZKUVector3.h"

// How a camera is set up: its kind, clip distances, aspect and placement. The direction need not
// be of unit length.
class IZKCameraDescription
{
public:
    virtual ~IZKCameraDescription() = default;
    virtual int getCameraType() const = 0;
    virtual int getCameraSubType() const = 0;
    virtual float getNearClip() const = 0;
    virtual float getFarClip() const = 0;
    virtual float getAspectRatio() const = 0;
    virtual ZKUVector3 getPosition() const = 0;
    virtual ZKUVector3 getUp() const = 0;
    virtual ZKUVector3 getRight() const = 0;
    virtual ZKUVector3 getDir() const = 0;
};
