#pragma once

#include "game/camera/IZKCameraDescriptionPerspective.h"

class ZKRAABox;
class ZKString;

// A game camera's description: besides its lens and placement, the camera's name, the mesh types
// it hides, an optional shadow focus box and the distance of the tools' plane in front of it.
class IZKCameraDescriptionBase : public IZKCameraDescriptionPerspective
{
public:
    virtual ZKString const& getId() const = 0;
    virtual int getNumHideTypes() const = 0;
    virtual int getHideType(int index) const = 0;
    // Fills box and answers true when the description has one.
    virtual bool getShadowFocusBox(ZKRAABox& box) const = 0;
    virtual float getToolPlaneDistance() const = 0;
};
