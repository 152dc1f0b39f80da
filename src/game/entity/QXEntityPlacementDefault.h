#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/math/ZKURandom.h"
#include "core/string/ZKStringToken.h"
#include "game/entity/IQXEntityPlacementStrategy.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/keys/ePerformanceTypes.h"

#include <functional>
#include <map>
#include <utility>

class IZKErrorHandler;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKEntityTeleportPoints;

// Places an animal when exhibit play is reset: a newly added animal at a free stage-front
// performance point; otherwise, as often as the placement file's "NeedsBiasSpawnPercentage" says,
// at the kind of point its personality's needs type looks for (0: a play performance point, 1: a
// drink point, else a graze point, 2: a sleep point); failing that at a random spawn or teleport
// point, playing "Idle". At a needs point it plays the event "PerceptionInfoEvents" gives that kind
// of point; with the initial-behaviour flag the event waits in "EntityVariables" as
// "InitialBehavior" for the animal's first behaviour instead.
class QXEntityPlacementDefault : public IQXEntityPlacementStrategy
{
public:
    static constexpr char16_t const* kPlacementFile = u"Actors/Animal/Data/EntityPlacementDefault.xml";

    // Reads the placement file; without it the bias is 100 and no point has an event, and it is
    // reported.
    QXEntityPlacementDefault(ZKEntityTeleportPoints& teleportPoints, IZKUResourceManager& resources,
                             IZKUMessageHandler& bus, bool initialBehavior, IZKErrorHandler& errors);

    bool moveEntity(IZKEntity& animal, QXEntitySpawnPoints& points) override;

    int getNeedsBiasPercentage() const { return mNeedsBias; }

private:
    using EventTable = std::map<ePerceptionInfoTypes, ZKStringToken, std::less<ePerceptionInfoTypes>,
                                ZKAllocator<std::pair<ePerceptionInfoTypes const, ZKStringToken>, kAllocBucketGeneral>>;

    void readPlacementFile(IZKUResourceManager& resources, IZKErrorHandler& errors);
    bool placeByNeeds(IZKEntity& animal, QXEntitySpawnPoints& points);
    bool tryPerformancePoint(IZKEntity& animal, QXEntitySpawnPoints& points, ePerformanceTypes type);
    bool tryInteractionPoint(IZKEntity& animal, QXEntitySpawnPoints& points, ePerceptionInfoTypes type);
    void setUpEvent(IZKEntity& animal, ZKStringToken const& event);

    ZKEntityTeleportPoints& mTeleportPoints;
    int mNeedsBias = 100;
    EventTable mEvents;
    bool mInitialBehavior;
    IZKUMessageHandler& mBus;
    ZKURandom mRandom;
};
