#pragma once
#include "ai/IJVRAISubControllerFactory.h"
#include "ai/JVRHavokHeadLookTwistFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUTimekeeper;
class ISALReportWriter;

// Makes the head-look row of an animal's AI. An animal without its "BehaviorComponent" or
// "HeadlookInfo" gets none (reported, naming the animal).
class JVRHeadlookControllerFactory final : public IJVRAISubControllerFactory
{
public:
    JVRHeadlookControllerFactory(IZKUTimekeeper const& time, IZKUGUIDGenerator& ids, IZKErrorHandler& errors,
                                 ISALReportWriter* reports)
        : mTime(time), mIds(ids), mErrors(errors), mpReports(reports)
    {
    }

    IZKUpdateable* createController(Args const& args) override;

private:
    IZKUTimekeeper const& mTime;
    IZKUGUIDGenerator& mIds;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
    JVRHavokHeadLookTwistFactory mTwists;
};
