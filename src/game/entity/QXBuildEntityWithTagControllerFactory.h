#pragma once
#include "entity/IZKControllerFactory.h"
#include "logic/rules/ZKTimeOutComparisonFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKURandom;
class QXBuildSlotRegistry;
class ZKUTimekeeper;

// Makes the controllers of kind "BuildEntityWithTag" from "MatchingTag", "PercentChance" (default 0)
// and the time-out's "TimeInMs", over the setting's slot cache for the tag. A description without a
// tag or without a time-out of its own (missing or 0, which would build every frame) makes no
// controller and is reported with the entity's name.
class QXBuildEntityWithTagControllerFactory final : public IZKControllerFactory
{
public:
    QXBuildEntityWithTagControllerFactory(IZKUGUIDGenerator& guids, QXBuildSlotRegistry const& slots,
                                          IZKURandom const& random, ZKUTimekeeper const& timekeeper,
                                          IZKErrorHandler& errors);

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    void reportRefused(ZKEntityHandle const& entity, char const* why) const;

    IZKUGUIDGenerator& mGUIDs;
    QXBuildSlotRegistry const& mSlots;
    IZKURandom const& mRandom;
    ZKTimeOutComparisonFactory mTimeOuts;
    IZKErrorHandler& mErrors;
};
