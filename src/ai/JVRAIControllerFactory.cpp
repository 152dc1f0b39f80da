#include "ai/JVRAIControllerFactory.h"

#include "ai/IJVRBehaviorStateMachineFactory.h"
#include "ai/JVRAllocBuckets.h"
#include "ai/JVRBehaviorRecorder.h"
#include "ai/JVRPropKeys.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "property/keys/ZKPropKeys.h"

struct JVRAIControllerFactory::Animal
{
    ZKURefCountedPtr<IZKPropertyMap> description;
    ZKURefCountedPtr<IZKPropertyMap> variableTable;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> perception;
    ZKURefCountedPtr<IZKPropertyMap> stateMachine;
};

JVRAIControllerFactory::JVRAIControllerFactory(IJVRBehaviorStateMachineFactory& stateMachines,
                                               IZKUGUIDGenerator& guids, IZKErrorHandler& errors,
                                               ISALReportWriter* reports)
    : JVRAIControllerFactory(stateMachines, guids, errors, reports, StagedRows())
{
}

JVRAIControllerFactory::JVRAIControllerFactory(IJVRBehaviorStateMachineFactory& stateMachines,
                                               IZKUGUIDGenerator& guids, IZKErrorHandler& errors,
                                               ISALReportWriter* reports, StagedRows const& staged)
    : mStateMachines(stateMachines), mGUIDs(guids), mVariableTables(guids, errors), mErrors(errors),
      mpReports(reports), mStaged(staged)
{
}

bool JVRAIControllerFactory::readAnimal(ZKEntityHandle& entity,
                                        ZKURefCountedPtr<IZKPropertyMap> const& description,
                                        Animal& out) const
{
    IZKEntity const* const animal = entity.getConst();
    if (animal == nullptr)
    {
        mErrors.report("AI: no AI controller for an entity that no longer exists");
        return false;
    }
    auto const* const table =
        animal->getCheckedPointer<ZKURefCountedPtr<IZKPropertyMap>>(kVariableTableToken);
    auto const* const perception =
        animal->getCheckedPointer<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(kPerceptionInfoContainerToken);
    char const* missing = nullptr;
    if (table == nullptr || !*table)
    {
        missing = "its \"VariableTable\"";
    }
    else if (perception == nullptr || !*perception)
    {
        missing = "its \"PerceptionInfoContainer\"";
    }
    else if (!description ||
             !description->getPropertyMap(kBehaviorControllerManagerDescriptionToken, nullptr))
    {
        missing = "\"BehaviorControllerManagerDescription\" in its controller description";
    }
    if (missing != nullptr)
    {
        ZKString text;
        text.printf("AI %s: no AI controller without %s", animal->getName().getStr().c_str(), missing);
        mErrors.report(text.c_str());
        return false;
    }
    out.description = description;
    out.variableTable = *table;
    out.perception = *perception;
    out.stateMachine = description->getPropertyMap(kBehaviorControllerManagerDescriptionToken, nullptr);
    return true;
}

void JVRAIControllerFactory::addRow(IJVRAISubControllerFactory* row, IJVRAISubControllerFactory::Args args,
                                    IZKPropertyMap const& description, ZKPropertyKey const* key,
                                    JVRAIController::List& list)
{
    if (row == nullptr)
    {
        return;
    }
    if (key != nullptr)
    {
        args.description = const_cast<IZKPropertyMap&>(description).getPropertyMap(*key, nullptr);
        if (!args.description)
        {
            return;
        }
    }
    if (IZKUpdateable* const controller = row->createController(args))
    {
        list.push_back(controller);
    }
}

IZKUpdateable* JVRAIControllerFactory::createStateMachine(ZKEntityHandle& entity, Animal const& animal) const
{
    return mStateMachines.create(entity, animal.stateMachine, *animal.variableTable);
}

IZKController* JVRAIControllerFactory::createController(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                                        ZKURefCountedPtr<IZKPropertyMap> description)
{
    Animal animal;
    if (!readAnimal(entity, description, animal))
    {
        return nullptr;
    }
    IJVRAISubControllerFactory::Args const args{bus, entity, *animal.variableTable, animal.perception,
                                                nullptr};
    IZKPropertyMap const& map = *animal.description;
    JVRAIController::List list;
    list.reserve(10);
    addRow(mStaged.perception, args, map, nullptr, list);
    if (IZKUpdateable* const stateMachine = createStateMachine(entity, animal))
    {
        list.push_back(stateMachine);
    }
    addRow(mStaged.emotion, args, map, nullptr, list);
    addRow(mStaged.trust, args, map, nullptr, list);
    addRow(mStaged.energy, args, map, nullptr, list);
    if (IZKController* const variables = mVariableTables.createController(bus, entity, *animal.variableTable))
    {
        list.push_back(variables);
    }
    addRow(mStaged.performance, args, map, nullptr, list);
    addRow(mStaged.attentionEventReactions, args, map, &kAttentionEventReactionControllerDescriptionToken,
           list);
    addRow(mStaged.headlook, args, map, &kHeadlookControllerDescriptionToken, list);
    addRow(mStaged.movement, args, map, nullptr, list);
    return finish(bus, entity, animal, list);
}

JVRAIController* JVRAIControllerFactory::createSimpleController(IZKUMessageHandler& bus,
                                                                ZKEntityHandle& entity,
                                                                ZKURefCountedPtr<IZKPropertyMap> description)
{
    Animal animal;
    if (!readAnimal(entity, description, animal))
    {
        return nullptr;
    }
    IJVRAISubControllerFactory::Args const args{bus, entity, *animal.variableTable, animal.perception,
                                                nullptr};
    JVRAIController::List list;
    if (IZKUpdateable* const stateMachine = createStateMachine(entity, animal))
    {
        list.push_back(stateMachine);
    }
    addRow(mStaged.headlook, args, *animal.description, &kHeadlookControllerDescriptionToken, list);
    return finish(bus, entity, animal, list);
}

JVRAIController* JVRAIControllerFactory::finish(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                                Animal const& animal, JVRAIController::List const& list)
{
    // Staged: the interaction converter, needs, thought bubbles and environmental response and
    // analysis come with their subsystems; until then the controller runs its list alone.
    JVRBehaviorRecorder* const recorder = new (JVRAllocBuckets::kAI)
        JVRBehaviorRecorder(entity, *animal.variableTable, bus, mErrors, mpReports);
    JVRAIController* const controller = new (JVRAllocBuckets::kControllers)
        JVRAIController(bus, mGUIDs.generateID(), list, animal.variableTable, entity, {}, recorder);
    if (controller == nullptr)
    {
        mErrors.report("AI: no storage for an AI controller");
        delete recorder;
        for (IZKUpdateable* const entry : list)
        {
            delete entry;
        }
    }
    return controller;
}
