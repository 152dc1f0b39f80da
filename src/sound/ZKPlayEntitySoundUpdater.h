#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUpdateable.h"
#include "property/value/IZKPropertyMap.h"

class IZKUMessageHandler;
class ZKPropertyKey;

// Asks for an entity's data-driven sound: each update dispatches at once "PlaySoundFromEntityData"
// with a map holding the entity's "GUID" and the "EntitySoundDataKey" under which the entity's
// data names the sound.
class ZKPlayEntitySoundUpdater final : public IZKUpdateable
{
public:
    ZKPlayEntitySoundUpdater(IZKUMessageHandler& handler, unsigned int guid,
                             ZKPropertyKey const& soundDataKey);

    void update() override;

private:
    IZKUMessageHandler& mHandler;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
};
