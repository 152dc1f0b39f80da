/*
 * Sends a bare message of a fixed type, then plays an optional sound, when command 0 is pressed
 * while the pointer is valid.
 */
#include "game/tools/QXSendMessageAndPlaySoundInputHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/platform/IIALInputState.h"
#include "sound/IZKSoundManager.h"

QXSendMessageAndPlaySoundInputHandler::QXSendMessageAndPlaySoundInputHandler(IIALInputState const& state,
                                                                             IZKUMessageHandler& bus,
                                                                             IZKSoundManager& sound,
                                                                             unsigned int messageType,
                                                                             ZKStringToken const& soundName)
    : mState(state), mBus(bus), mSound(sound), mMessageType(messageType), mSoundName(soundName)
{
    // Both buttons are bound to command 0, so pressing either one is enough.
    mCommands.addCommandTrigger(0, IALButton::Wii_A);
    mCommands.addCommandTrigger(0, static_cast<IALButton>(256));
}

void QXSendMessageAndPlaySoundInputHandler::update()
{
    // An invalid pointer drops the press; it is not kept for a later update.
    if (!mState.getPointerValid() || !mCommands.inputStateContainsPressedTrigger(0, mState))
    {
        return;
    }
    mBus.dispatchMessage(ZKUMessage(mMessageType));
    // An empty name leaves the message without a sound.
    if (!mSoundName.empty())
    {
        mSound.play2DSound(mSoundName, false);
    }
}
