#pragma once
#include "ai/IJVRAIControllerFactoryFactory.h"
#include "ai/JVRAIControllerFactory.h"

class IJVRBehaviorStateMachineFactory;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class ISALReportWriter;

// A setting's maker of AI controller factories, over the services its factories use. The
// sub-controller factories of the subsystems still to come (perception, emotion, trust, energy,
// head-look, movement, performance, attention-event reactions) join with them, with the services
// they take (navigation, physics world and ray casts, behavioural attachments, cursor motion,
// interactions, performance points).
class JVRAIControllerFactoryFactory final : public IJVRAIControllerFactoryFactory
{
public:
    // staged: the rows of the subsystems that stand, handed to every AI controller factory made.
    JVRAIControllerFactoryFactory(IJVRBehaviorStateMachineFactory& stateMachines, IZKUGUIDGenerator& guids,
                                  IZKErrorHandler& errors, ISALReportWriter* reports,
                                  JVRAIControllerFactory::StagedRows const& staged = {})
        : mStateMachines(stateMachines), mGUIDs(guids), mErrors(errors), mpReports(reports), mStaged(staged)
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
};
