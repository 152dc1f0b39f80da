/*
 * Asks the spawn points for a point of the challenge's performance type and, if one is found,
 * moves the animal there, makes it stand and starts the event that came with the point.
 */
#include "game/entity/QXEntityPlacementChallenge.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"
#include "entity/gameplay/ZKEntityTeleportPoints.h"
#include "game/entity/QXEntitySpawnPoints.h"

QXEntityPlacementChallenge::QXEntityPlacementChallenge(ZKEntityTeleportPoints& teleportPoints,
                                                       ePerformanceTypes performance, IZKUMessageHandler& bus)
    : mTeleportPoints(teleportPoints), mBus(bus), mPerformance(performance)
{
}

bool QXEntityPlacementChallenge::moveEntity(IZKEntity& animal, QXEntitySpawnPoints& points)
{
    ZKStringToken const* event = nullptr;
    IZKEntity* const point = points.tryFindPerformancePoint(mPerformance, event);
    if (point == nullptr)
    {
        // Returning here, before the first move or message, leaves the animal untouched; false
        // lets the caller see that it was not placed.
        return false;
    }
    mTeleportPoints.moveEntityToSpawnPoint(animal, *point);
    mBus.dispatchTargetedMessage(animal.getId(), ZKUMessage(ZKAMsg::EnableAllBehaviorEvents));
    mTeleportPoints.forceEntityToStand(animal);
    mTeleportPoints.entityPerform(animal, event);
    return true;
}
