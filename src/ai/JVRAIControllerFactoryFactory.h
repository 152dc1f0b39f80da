#pragma once
#include "ai/IJVRAIControllerFactoryFactory.h"
#include "ai/JVRAIControllerFactory.h"

#include <optional>

class IJVRBehaviorStateMachineFactory;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class ISALReportWriter;

// A setting's maker of AI controller factories, over the services its factories use. With the
// inner state's services the animals get trust, energy, needs, favourites and thought bubbles. The
// sub-controller factories of the subsystems still to come (emotion) join with them, with the
// services they take.
class JVRAIControllerFactoryFactory final : public IJVRAIControllerFactoryFactory
{
public:
    // staged: the rows of the subsystems that stand, handed to every AI controller factory made;
    // without inner there is no inner state.
    JVRAIControllerFactoryFactory(IJVRBehaviorStateMachineFactory& stateMachines, IZKUGUIDGenerator& guids,
                                  IZKErrorHandler& errors, ISALReportWriter* reports,
                                  JVRAIControllerFactory::StagedRows const& staged = {},
                                  JVRAIControllerFactory::InnerState const* inner = nullptr)
        : mStateMachines(stateMachines), mGUIDs(guids), mErrors(errors), mpReports(reports), mStaged(staged)
    {
        if (inner != nullptr)
        {
            mInner.emplace(*inner);
        }
    }

    IZKControllerFactory* createAIControllerFactory() override;
    IZKControllerFactory* createSimpleAIControllerFactory() override;

private:
    IJVRBehaviorStateMachineFactory& mStateMachines;
    IZKUGUIDGenerator& mGUIDs;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
    JVRAIControllerFactory::StagedRows mStaged;
    std::optional<JVRAIControllerFactory::InnerState> mInner;
};
