/*
 * Listens on the bus for the HOME menu opening or closing, from construction to destruction. Each
 * such message sets the "WiiHomeMenu" sound property, mutes or unmutes the sounds and sets the
 * rumble volume for the four players. It then blocks the calling thread for 30 ms and stops the
 * motors, on closing as well as on opening.
 */
#include "sound/kit/ZKSoundPlayer.h"

#include "console/OS.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUMsg.h"
#include "sound/IZKSoundManager.h"
#include "sound/kit/IZKRemoteMotors.h"
#include "soundkit/AkMotionEngine.h"

ZKSoundPlayer::ZKSoundPlayer(IZKSoundManager& soundManager, IZKUMessageHandler& bus, IZKRemoteMotors& motors)
    : ZKUListener(bus), mSoundManager(soundManager), mBus(bus), mMotors(motors)
{
    mBus.subscribeToMessage(ZKUMsg::HomeButtonMenuActivation, this);
}

ZKSoundPlayer::~ZKSoundPlayer()
{
    mBus.unsubscribeToMessage(ZKUMsg::HomeButtonMenuActivation, this);
}

void ZKSoundPlayer::processMessage(ZKUMessage const& message)
{
    auto const* const home = dynamic_cast<ZKUBoolMessage const*>(&message);
    // Both the id and the class must match, as the value is read from the cast message.
    if (message.getTypeId() != ZKUMsg::HomeButtonMenuActivation || home == nullptr)
    {
        return;
    }
    static ZKStringToken const homeMenu("WiiHomeMenu");
    bool const open = home->getValue();
    mSoundManager.setSoundProperty(homeMenu, open);
    mSoundManager.muteAllSounds(open);
    for (int player = 0; player < kPlayers; ++player)
    {
        AK::MotionEngine::SetPlayerVolume(static_cast<u8>(player), open ? kSilentRumbleVolume : 0.0f);
    }
    // The motors may still be running a pulse the kit started: wait for it, then stop them all.
    OSSleepTicks(static_cast<OSTime>(OS_BUS_CLOCK / 4 / 1000 * 30));
    for (int channel = 0; channel < kPlayers; ++channel)
    {
        mMotors.stopMotor(channel);
    }
}
