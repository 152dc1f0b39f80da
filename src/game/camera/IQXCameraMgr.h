#pragma once
#include "game/camera/IZKRCameraMgr.h"

class ZKCameraBase;
class ZKRAABox;
class ZKUVector3;

// The game's camera manager: the current camera, the box its shadow map is focused on, and the
// cameras that the backdrops' camera sets register while one of theirs is current.
class IQXCameraMgr : public IZKRCameraMgr
{
public:
    virtual void addCamera(ZKCameraBase* camera) = 0;
    // Takes the first entry of the camera out; neither deletes it nor touches the current camera.
    virtual void removeCamera(ZKCameraBase* camera) = 0;
    // The camera becomes current and is initialised; a missing or empty box gives the default one.
    virtual void setCurrentCamera(ZKRCamera* camera, ZKRAABox const* box) = 0;
    // False while the current camera is only a fallback.
    virtual bool hasCurrentCamera() const = 0;
    // The three below do nothing while no camera is current.
    virtual void setCurrentCameraPos(ZKUVector3 const& position, bool sync) = 0;
    virtual ZKUVector3 getCurrentCameraPos() const = 0;
    virtual void setCurrentCameraDirection(ZKUVector3 const& direction, bool sync) = 0;
    // The current camera's shadow focus box.
    virtual ZKRAABox const& getCurrentCameraShadowBox() const = 0;
};
