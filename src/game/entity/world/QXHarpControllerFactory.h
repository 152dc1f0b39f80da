#pragma once
#include "entity/IZKControllerFactory.h"

#include <span>

class IZKUGUIDGenerator;
class ZKCursorMotionInfoContainer;
struct ZKRayPickOutput;

// Makes harps over the pointers' picks and motions (one of each per pointer); they read no keys.
class QXHarpControllerFactory : public IZKControllerFactory
{
public:
    QXHarpControllerFactory(IZKUGUIDGenerator& guids, std::span<ZKRayPickOutput const> picks,
                            ZKCursorMotionInfoContainer const& motions)
        : mGUIDs(guids), mPicks(picks), mMotions(motions)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    std::span<ZKRayPickOutput const> mPicks;
    ZKCursorMotionInfoContainer const& mMotions;
};
