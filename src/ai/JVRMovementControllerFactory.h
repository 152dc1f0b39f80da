#pragma once
#include "ai/IJVRAISubControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUTimekeeper;
class ISALReportWriter;
class ZKNavigationManager;

// Makes the movement row of an animal's AI. An animal without its "BehaviorComponent" or
// "MovementInfo" gets none (reported, naming the animal).
class JVRMovementControllerFactory final : public IJVRAISubControllerFactory
{
public:
    JVRMovementControllerFactory(IZKUTimekeeper const& time, ZKNavigationManager& navigation, IZKUGUIDGenerator& ids,
                                 IZKErrorHandler& errors, ISALReportWriter* reports)
        : mTime(time), mNavigation(navigation), mIds(ids), mErrors(errors), mpReports(reports)
    {
    }

    IZKUpdateable* createController(Args const& args) override;

private:
    IZKUTimekeeper const& mTime;
    ZKNavigationManager& mNavigation;
    IZKUGUIDGenerator& mIds;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
};
