#pragma once
#include "ai/JVRAIControllerFactory.h"
#include "property/value/IZKPropertyMap.h"

#include <utility>

// Makes the AI controllers of "SimpleAIController" animals: the behaviour state machine and, when
// the description holds its map, head-look; the needs, thought bubbles and the other own parts as
// for the full controller.
class JVRSimpleAIControllerFactory final : public IZKControllerFactory
{
public:
    JVRSimpleAIControllerFactory(IJVRBehaviorStateMachineFactory& stateMachines, IZKUGUIDGenerator& guids,
                                 IZKErrorHandler& errors, ISALReportWriter* reports,
                                 JVRAIControllerFactory::StagedRows const& staged = {},
                                 JVRAIControllerFactory::InnerState const* inner = nullptr)
        : mFactory(stateMachines, guids, errors, reports, staged, inner)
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
