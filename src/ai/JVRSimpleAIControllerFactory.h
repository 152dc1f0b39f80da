#pragma once
#include "ai/JVRAIControllerFactory.h"

#include <utility>

// Makes the AI controllers of "SimpleAIController" animals: the behaviour state machine and, when
// the description holds its map, head-look.
class JVRSimpleAIControllerFactory final : public IZKControllerFactory
{
public:
    JVRSimpleAIControllerFactory(IJVRBehaviorStateMachineFactory& stateMachines, IZKUGUIDGenerator& guids,
                                 IZKErrorHandler& errors, ISALReportWriter* reports,
                                 JVRAIControllerFactory::StagedRows const& staged = {})
        : mFactory(stateMachines, guids, errors, reports, staged)
    {
    }

    IZKController* createController(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override
    {
        return mFactory.createSimpleController(bus, entity, std::move(description));
    }

private:
    JVRAIControllerFactory mFactory;
};
