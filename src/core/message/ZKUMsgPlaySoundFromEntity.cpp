/*
 * Builds the three forms of the sound request, all of one type, and clones them with a map of
 * their own.
 */
#include "core/message/ZKUMsgPlaySoundFromEntity.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMsg.h"

#include <utility>

ZKUMsgPlaySoundFromEntity::ZKUMsgPlaySoundFromEntity(ZKURefCountedPtr<IZKPropertyMap> map)
    : ZKPropertyMapMessage(ZKUMsg::PlaySoundFromEntity, std::move(map))
{
}

ZKUMsgPlaySoundFromEntity::ZKUMsgPlaySoundFromEntity(ZKStringToken const& soundEvent, ZKStringToken const& emitter)
    : ZKPropertyMapMessage(ZKUMsg::PlaySoundFromEntity, nullptr), mSoundEvent(soundEvent), mEmitter(emitter)
{
}

ZKUMsgPlaySoundFromEntity::ZKUMsgPlaySoundFromEntity(unsigned int soundId, ZKStringToken const& emitter)
    : ZKPropertyMapMessage(ZKUMsg::PlaySoundFromEntity, nullptr), mSoundId(soundId), mEmitter(emitter)
{
}

ZKUMessage* ZKUMsgPlaySoundFromEntity::clone() const
{
    // The copy constructor is not used, as the clone needs its own map. This constructor leaves
    // the sound fields at their defaults, so they are copied one by one; a new field must be added
    // here too.
    auto* const copy = new (kAllocBucketMessages) ZKUMsgPlaySoundFromEntity(clonePropMap());
    copy->mSoundId = mSoundId;
    copy->mSoundEvent = mSoundEvent;
    copy->mEmitter = mEmitter;
    return copy;
}
