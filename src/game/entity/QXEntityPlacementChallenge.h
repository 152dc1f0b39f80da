#pragma once
#include "game/entity/IQXEntityPlacementStrategy.h"
#include "property/keys/ePerformanceTypes.h"

class IZKUMessageHandler;
class ZKEntityTeleportPoints;

// Places an animal for a challenge: at a free performance point of the challenge's type, standing
// and playing the point's "PerformanceEvent". Without such a point the animal keeps its place and
// its behaviour.
class QXEntityPlacementChallenge : public IQXEntityPlacementStrategy
{
public:
    QXEntityPlacementChallenge(ZKEntityTeleportPoints& teleportPoints, ePerformanceTypes performance,
                               IZKUMessageHandler& bus);

    bool moveEntity(IZKEntity& animal, QXEntitySpawnPoints& points) override;

private:
    ZKEntityTeleportPoints& mTeleportPoints;
    IZKUMessageHandler& mBus;
    ePerformanceTypes mPerformance;
};
