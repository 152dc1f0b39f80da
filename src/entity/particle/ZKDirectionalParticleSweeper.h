#pragma once
#include "core/message/ZKUListener.h"
#include "entity/render/ZKCameraToWorldDirectionCalculator.h"

class IZKRCameraMgr;
class ZKUTransform;
class ZKUVector3;

// Turns "ParticleTriggerInDirection" (a system to play at "Transform", pointed along the on-screen
// "DirectionVector") into an ordinary play-at-transform request, with the system's +Z turned
// towards that direction as seen from the current camera.
class ZKDirectionalParticleSweeper : public ZKUListener
{
public:
    ZKDirectionalParticleSweeper(IZKUMessageHandler& bus, IZKRCameraMgr const& cameras);

    void processMessage(ZKUMessage const& message) override;
    // rotation := the turn of (0, 0, 1) onto direction, without translation.
    static void rotateFromPsysToCamera(ZKUVector3& direction, ZKUTransform& rotation);

private:
    IZKUMessageHandler& mBus;
    ZKCameraToWorldDirectionCalculator mCalculator;
};
