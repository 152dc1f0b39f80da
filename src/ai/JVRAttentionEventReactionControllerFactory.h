#pragma once
#include "ai/IJVRAISubControllerFactory.h"

class IZKUGUIDGenerator;
class ISALReportWriter;
class ZKActionMapFactory;

// Makes the attention-event reaction row of an animal's AI controller from the row's description
// ("AttentionEventReactionControllerDescription"): the reactions of its "ComparisonActionList" by
// "ControllerName", the base mapper of its "AttentionEventToResponseMap" and its
// "TrackedReactionList". Missing entries leave that part out.
class JVRAttentionEventReactionControllerFactory final : public IJVRAISubControllerFactory
{
public:
    JVRAttentionEventReactionControllerFactory(ZKActionMapFactory& actionMaps, IZKUGUIDGenerator& guids,
                                               ISALReportWriter* reports)
        : mActionMaps(actionMaps), mGUIDs(guids), mpReports(reports)
    {
    }

    IZKUpdateable* createController(Args const& args) override;

private:
    ZKActionMapFactory& mActionMaps;
    IZKUGUIDGenerator& mGUIDs;
    ISALReportWriter* mpReports;
};
