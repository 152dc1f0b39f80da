#pragma once
#include "ai/IJVRAISubControllerFactory.h"

class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUTimekeeper;
class ISALReportWriter;

// Makes the trust row of an animal's AI: a JVRTrustController over the animal's variable table and
// its behaviour graph (when it has one), with a new id.
class JVRTrustControllerFactory final : public IJVRAISubControllerFactory
{
public:
    // reports (may be null) receives the controllers' level lines.
    JVRTrustControllerFactory(IZKUGUIDGenerator& ids, IZKUTimekeeper const& time, IZKErrorHandler& errors,
                            ISALReportWriter* reports)
        : mIds(ids), mTime(time), mErrors(errors), mpReports(reports)
    {
    }

    // Null when the animal no longer exists.
    IZKUpdateable* createController(Args const& args) override;

private:
    IZKUGUIDGenerator& mIds;
    IZKUTimekeeper const& mTime;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
};
