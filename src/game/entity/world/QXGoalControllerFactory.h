#pragma once
#include "entity/IZKControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class ZKUTimekeeper;

// Makes goals from "FirstRigidBodyId", "SecondRigidBodyId", "MinimumBlockingTime" (the window, in
// seconds), "Operator" and "GoalTag", all required: a description missing one is reported and gets
// no goal.
class QXGoalControllerFactory : public IZKControllerFactory
{
public:
    QXGoalControllerFactory(IZKUGUIDGenerator& guids, ZKUTimekeeper const& timekeeper, IZKErrorHandler& errors)
        : mGUIDs(guids), mTimekeeper(timekeeper), mErrors(errors)
    {
    }

    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override;

private:
    IZKUGUIDGenerator& mGUIDs;
    ZKUTimekeeper const& mTimekeeper;
    IZKErrorHandler& mErrors;
};
