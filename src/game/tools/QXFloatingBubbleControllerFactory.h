#pragma once
#include "entity/IZKControllerFactory.h"

class IZKUGUIDGenerator;
class IZKUTimekeeper;

// Makes a soap bubble's drift from its controller description: "MinimumBlockingTime" (1 s) and
// "MaximumBlockingTime" (5 s) between changes of direction, "ForceMagnitude" (0.5), with the
// bubble's anti-gravity made by the inner factory from the same description. A new bubble keeps
// still for its first interval.
class QXFloatingBubbleControllerFactory : public IZKControllerFactory
{
public:
    QXFloatingBubbleControllerFactory(IZKUGUIDGenerator& guids, IZKUTimekeeper const& time, IZKControllerFactory& inner)
        : mGUIDs(guids), mTime(time), mInner(inner)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    IZKUTimekeeper const& mTime;
    IZKControllerFactory& mInner;
};
