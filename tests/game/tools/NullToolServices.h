#pragma once
#include "input/IZKUForceFeedbackManager.h"
#include "game/camera/IZKRCameraMgr.h"

// Services a tool can be built with that give it nothing: no rumble devices and no current camera.
class NoRumble : public IZKUForceFeedbackManager
{
public:
    IZKUForceFeedbackDevice* createForceFeedbackDeviceForPlayer(int) override { return nullptr; }
    IZKUForceFeedbackDevice* getForceFeedbackDeviceForPlayer(int) override { return nullptr; }
    void sendForceFeedbackEvent(ZKIdentifier const&, int) override {}
};

class NoCameras : public IZKRCameraMgr
{
public:
    ZKRCamera* getCurrentCamera() const override { return nullptr; }
};
