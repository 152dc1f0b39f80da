#pragma once
#include "physkit/hkpBroadPhaseBorder.h"

class IZKUMessageHandler;

// Reports a body that left the world's broad-phase box (-500..500 on each axis): when the body
// belongs to an entity (property 800) "RemoveSpawnedEntity" goes out at once with its GUID, so
// that the game removes the entity; a body without owner stays where the kit leaves it.
class ZKHavokBroadPhaseBorder : public hkpBroadPhaseBorder
{
public:
    ZKHavokBroadPhaseBorder(hkpWorld* world, IZKUMessageHandler& handler);

    void maxPositionExceededCallback(hkpEntity* entity) override;

private:
    IZKUMessageHandler& mHandler;
};
