/*
 * Copies the current camera's position and orientation to the sound manager on each update() call.
 */
#include "game/sound/QXSoundListenerHandler.h"

#include "game/camera/IQXCameraMgr.h"
#include "render/ZKRCamera.h"
#include "sound/IZKSoundManager.h"

QXSoundListenerHandler::QXSoundListenerHandler(IZKUMessageHandler& bus, IQXCameraMgr& cameras,
                                               IZKSoundManager& sound)
    : ZKUListener(bus), mCameras(cameras), mSound(sound)
{
}

void QXSoundListenerHandler::update()
{
    ZKRCamera const* const camera = mCameras.getCurrentCamera();
    if (camera == nullptr)
    {
        return;
    }
    ZKUVector3 front = camera->getViewDir();
    front.safeNormalize();
    // Removing the part of up that lies along front makes the two perpendicular. For front (0,
    // 0.6, 0.8) and up (0, 1, 0) this leaves (0, 0.64, -0.48), normalized to (0, 0.8, -0.6).
    ZKUVector3 top = camera->getUp() - front * camera->getUp().dot(front);
    top.safeNormalize();
    mSound.setListenerPosition(camera->getApparentPosition());
    mSound.setListenerOrientation(front, top);
}
