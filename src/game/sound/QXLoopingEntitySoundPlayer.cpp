/*
 * Keeps a playing flag for one entity's loop and sends the start or end message only when that
 * flag changes. Both messages are built once in the constructor and reused for each start and
 * stop, addressed to the entity by its GUID.
 */
#include "game/sound/QXLoopingEntitySoundPlayer.h"

#include "core/message/IZKUMessageHandler.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

QXLoopingEntitySoundPlayer::QXLoopingEntitySoundPlayer(IZKUMessageHandler& bus, ZKStringToken const& startSound,
                                                       ZKStringToken const& endSound, unsigned int entityGUID)
    : mBus(bus), mStartMessage(startSound, ZKStringToken()), mEndMessage(endSound, ZKStringToken()),
      mEntityGUID(entityGUID)
{
}

void QXLoopingEntitySoundPlayer::startSound()
{
    if (!mPlaying)
    {
        send(mStartMessage);
        mPlaying = true;
    }
}

void QXLoopingEntitySoundPlayer::endSound()
{
    if (mPlaying)
    {
        send(mEndMessage);
        mPlaying = false;
    }
}

// The message's event, or else the "SoundName" of its map.
void QXLoopingEntitySoundPlayer::send(ZKUMsgPlaySoundFromEntity const& message) const
{
    ZKStringToken const* name = &message.getSoundEvent();
    ZKURefCountedPtr<IZKPropertyMap> const map = message.getVal();
    if (name->empty() && map)
    {
        // The current name is passed as the default, so a map without the key leaves the pointer
        // where it was. The pointer may refer into the map, which the local reference keeps alive
        // until the end of the function.
        name = &static_cast<IZKPropertyMap const&>(*map).getStringToken(kSoundNameToken, *name);
    }
    if (!name->empty())
    {
        mBus.dispatchTargetedMessage(mEntityGUID, message);
    }
}
