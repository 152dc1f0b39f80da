#pragma once
#include "core/message/ZKUListener.h"

class IZKRemoteMotors;
class IZKSoundManager;

// Silences the game's sound and the remotes' rumble while the HOME menu is open.
class ZKSoundPlayer : public ZKUListener
{
public:
    static constexpr float kSilentRumbleVolume = -96.3f;
    static constexpr int kPlayers = 4;

    ZKSoundPlayer(IZKSoundManager& soundManager, IZKUMessageHandler& bus, IZKRemoteMotors& motors);
    ~ZKSoundPlayer() override;

    void processMessage(ZKUMessage const& message) override;

private:
    IZKSoundManager& mSoundManager;
    IZKUMessageHandler& mBus;
    IZKRemoteMotors& mMotors;
};
