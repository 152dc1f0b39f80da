#pragma once
#include "core/string/ZKStringToken.h"
#include "property/value/ZKPropertyMapMessage.h"

// The request to play a sound at an entity: a sound event by name or a sound by id, on one of the
// entity's emitters (the empty token: its default emitter). Further details may travel in the map.
class ZKUMsgPlaySoundFromEntity : public ZKPropertyMapMessage
{
public:
    // Of type "PlaySoundFromEntity"; shares map (a null map gives a new empty one). No sound yet.
    explicit ZKUMsgPlaySoundFromEntity(ZKURefCountedPtr<IZKPropertyMap> map);
    // The sound event on the emitter.
    ZKUMsgPlaySoundFromEntity(ZKStringToken const& soundEvent, ZKStringToken const& emitter);
    // The sound of the id on the emitter; no event.
    ZKUMsgPlaySoundFromEntity(unsigned int soundId, ZKStringToken const& emitter);

    // A copy over its own copy of the map.
    ZKUMessage* clone() const override;

    unsigned int getSoundId() const { return mSoundId; }
    ZKStringToken const& getSoundEvent() const { return mSoundEvent; }
    ZKStringToken const& getEmitter() const { return mEmitter; }

private:
    unsigned int mSoundId = 0;
    ZKStringToken mSoundEvent;
    ZKStringToken mEmitter;
};
