#pragma once
#include "entity/IZKControllerFactory.h"
#include "logic/rules/ZKImpulseGeneratorFactory.h"

class IZKEntityTypeCache;
class IZKUGUIDGenerator;
class IZKWorldRayCast;
class ZKUTimekeeper;

// Makes smart balls that react to the entities of the type cache. Keys: "MinimumBlockingTime"
// (0.5 s), "MaxDistance" and "MinDistance" (every distance), "Timeout" (-1: never), "AllowFlying"
// (false), "EntitySoundDataKey" and "OperatorKey" (none), and the impulse keys.
class QXSmartBallControllerFactory : public IZKControllerFactory
{
public:
    static constexpr float kDefaultBlockingTime = 0.5f;
    static constexpr float kDefaultTimeout = -1.0f;

    QXSmartBallControllerFactory(IZKUGUIDGenerator& guids, ZKUTimekeeper const& timekeeper,
                                 IZKEntityTypeCache& candidates, IZKWorldRayCast const& rayCast)
        : mGUIDs(guids), mTimekeeper(timekeeper), mCandidates(candidates), mRayCast(rayCast)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    ZKImpulseGeneratorFactory mImpulses;
    IZKUGUIDGenerator& mGUIDs;
    ZKUTimekeeper const& mTimekeeper;
    IZKEntityTypeCache& mCandidates;
    IZKWorldRayCast const& mRayCast;
};
