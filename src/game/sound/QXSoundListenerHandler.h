#pragma once
#include "core/message/ZKUListener.h"

class IQXCameraMgr;
class IZKSoundManager;

// Puts the sound kit's listener where the current camera is, facing where it looks. It hears no
// message.
class QXSoundListenerHandler final : public ZKUListener
{
public:
    QXSoundListenerHandler(IZKUMessageHandler& bus, IQXCameraMgr& cameras, IZKSoundManager& sound);

    // Without a current camera the listener stays where it was.
    void update();
    void processMessage(ZKUMessage const&) override {}

private:
    IQXCameraMgr& mCameras;
    IZKSoundManager& mSound;
};
