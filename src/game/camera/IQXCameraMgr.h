#pragma once
#include "game/camera/IZKRCameraMgr.h"

class ZKRAABox;

// The game's camera manager: the current camera, and the box its shadow map is focused on.
class IQXCameraMgr : public IZKRCameraMgr
{
public:
    // The current camera's shadow focus box.
    virtual ZKRAABox const& getCurrentCameraShadowBox() const = 0;
};
