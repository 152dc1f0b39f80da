#pragma once
#include "ai/IJVRAIControllerFactoryFactory.h"
#include "ai/JVRAIControllerFactory.h"

class IJVRBehaviorStateMachineFactory;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUTimekeeper;
class ZKAEntityGroupIDMapper;
class ISALReportWriter;

// A setting's maker of AI controller factories, over the services its factories use. With the
// game's timekeeper the animals get trust, energy and needs. The sub-controller factories of the
// subsystems still to come (emotion, head-look, movement) join with them, with the services they
// take (navigation, physics world and ray casts, behavioural attachments, cursor motion).
class JVRAIControllerFactoryFactory final : public IJVRAIControllerFactoryFactory
{
public:
    // staged: the rows of the subsystems that stand, handed to every AI controller factory made;
    // time and groups may be null (no inner state; no favourites).
    JVRAIControllerFactoryFactory(IJVRBehaviorStateMachineFactory& stateMachines, IZKUGUIDGenerator& guids,
                                  IZKErrorHandler& errors, ISALReportWriter* reports,
                                  JVRAIControllerFactory::StagedRows const& staged = {},
                                  IZKUTimekeeper const* time = nullptr, ZKAEntityGroupIDMapper const* groups = nullptr)
        : mStateMachines(stateMachines), mGUIDs(guids), mErrors(errors), mpReports(reports), mStaged(staged),
          mpTime(time), mpGroups(groups)
    {
    }

    IZKControllerFactory* createAIControllerFactory() override;
    IZKControllerFactory* createSimpleAIControllerFactory() override;

private:
    IJVRBehaviorStateMachineFactory& mStateMachines;
    IZKUGUIDGenerator& mGUIDs;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
    JVRAIControllerFactory::StagedRows mStaged;
    IZKUTimekeeper const* mpTime;
    ZKAEntityGroupIDMapper const* mpGroups;
};
