/*
 * Builds a play-sound message from an event name or a numeric id and dispatches it to the given
 * GUID; both overloads translate the emitter the same way first.
 */
#include "animation/behaviour/ZKHBSoundMessage.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"

ZKStringToken ZKHBSoundMessage::emitterOf(ZKStringToken const& emitter)
{
    // The comparison token is built once, on the first call. Other emitters pass through
    // unchanged.
    static ZKStringToken const sDefaultEmitter("NULL");
    return emitter == sDefaultEmitter ? ZKStringToken() : emitter;
}

void ZKHBSoundMessage::apply(IZKUMessageHandler& handler, ZKStringToken const& soundEvent,
                             ZKStringToken const& emitter, unsigned int guid)
{
    handler.dispatchTargetedMessage(guid, ZKUMsgPlaySoundFromEntity(soundEvent, emitterOf(emitter)));
}

void ZKHBSoundMessage::apply(IZKUMessageHandler& handler, unsigned int soundId, ZKStringToken const& emitter,
                             unsigned int guid)
{
    handler.dispatchTargetedMessage(guid, ZKUMsgPlaySoundFromEntity(soundId, emitterOf(emitter)));
}
