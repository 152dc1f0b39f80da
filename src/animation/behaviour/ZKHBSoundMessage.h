#pragma once

class IZKUMessageHandler;
class ZKStringToken;

// Plays a graph's sound event at its entity: "PlaySoundFromEntity" to the entity's GUID. The
// emitter "NULL" is the entity's default emitter.
class ZKHBSoundMessage
{
public:
    static void apply(IZKUMessageHandler& handler, ZKStringToken const& soundEvent, ZKStringToken const& emitter,
                      unsigned int guid);
    static void apply(IZKUMessageHandler& handler, unsigned int soundId, ZKStringToken const& emitter,
                      unsigned int guid);

private:
    static ZKStringToken emitterOf(ZKStringToken const& emitter);
};
