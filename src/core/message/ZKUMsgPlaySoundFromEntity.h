#pragma once
#include "property/value/ZKPropertyMapMessage.h"

// The sound bridge's request to play a sound at an entity; the request's details travel in the map.
// It keeps the property-map message's clone.
class ZKUMsgPlaySoundFromEntity : public ZKPropertyMapMessage
{
public:
    // Of type "PlaySoundFromEntity"; shares map (a null map gives a new empty one).
    explicit ZKUMsgPlaySoundFromEntity(ZKURefCountedPtr<IZKPropertyMap> map);
};
