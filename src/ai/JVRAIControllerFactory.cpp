/*
 * Builds the AI controller of one animal, in a full or a simple form. Both public entry points
 * lead to create(), which reads what the animal must have, binds its variables, makes some parts,
 * then the list of sub-controllers, then the remaining parts, and lets finish() hand everything to
 * a JVRAIController. Until then Built and OwnParts carry plain pointers that nothing frees by
 * itself. Rows come from the factories in mStaged, and a null factory leaves its row out.
 */
#include "ai/JVRAIControllerFactory.h"

#include "ai/IJVRBehaviorStateMachineFactory.h"
#include "ai/JVRAIDevText.h"
#include "ai/JVRAllocBuckets.h"
#include "ai/JVRAnimalToPlayerInteractionConverter.h"
#include "ai/JVRBehaviorRecorder.h"
#include "ai/JVRBehaviorStateMachine.h"
#include "ai/JVRDriftControllerFactory.h"
#include "ai/JVREnergyController.h"
#include "ai/JVRNeedsController.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRThoughtBubbleController.h"
#include "ai/JVRTrustController.h"
#include "ai/JVRVariableTable.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "property/keys/ZKHighLevelBehaviors.h"
#include "property/keys/ZKPropKeys.h"

#include <initializer_list>

// What readAnimal() gathers. Once it has returned true none of the four is null, so create() and
// the list builders dereference them unchecked. The counted pointers also keep the maps alive
// while the controller is being built.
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

// Without an inner state mInner stays empty, and the needs, thought bubbles and developer text are
// never made. The inner state is copied, so the caller's struct may go away, but the unlocks,
// screen and setting it points to must outlive this factory.
JVRAIControllerFactory::JVRAIControllerFactory(IJVRBehaviorStateMachineFactory& stateMachines,
                                               IZKUGUIDGenerator& guids, IZKErrorHandler& errors,
                                               ISALReportWriter* reports, StagedRows const& staged,
                                               InnerState const* inner)
    : mStateMachines(stateMachines), mGUIDs(guids), mVariableTables(guids, errors), mErrors(errors),
      mpReports(reports), mStaged(staged)
{
    if (inner == nullptr)
    {
        return;
    }
    mInner = std::make_unique<InnerState>(*inner);
    // A trust or energy factory passed in by the caller wins; the built-in one only fills a gap.
    // mStaged just borrows the pointer, while mTrust and mEnergy own the objects.
    if (mStaged.trust == nullptr)
    {
        mTrust = std::make_unique<JVRDriftControllerFactory<JVRTrustController>>(guids, inner->time, errors, reports);
        mStaged.trust = mTrust.get();
    }
    if (mStaged.energy == nullptr)
    {
        mEnergy = std::make_unique<JVRDriftControllerFactory<JVREnergyController>>(guids, inner->time, errors, reports);
        mStaged.energy = mEnergy.get();
    }
}

JVRAIControllerFactory::~JVRAIControllerFactory() = default;

// Makes the parts that have to exist before the list. The interaction converter does not depend on
// the inner state and is made in either case.
void JVRAIControllerFactory::createPartsBeforeList(IJVRAISubControllerFactory::Args const& args,
                                                   JVRAIController::OwnParts& parts)
{
    if (mInner)
    {
        parts.needs = new (JVRAllocBuckets::kAI) JVRNeedsController(args.bus, args.entity, mInner->time, args.variableTable,
                                                                    mInner->groups, mErrors, mpReports);
        // The bubbles take these three by reference, so one null pointer is enough to go without
        // them.
        if (mInner->unlocks != nullptr && mInner->screen != nullptr && mInner->setting != nullptr)
        {
            parts.thoughtBubbles = new (JVRAllocBuckets::kAI)
                JVRThoughtBubbleController(args.bus, mInner->time, *mInner->unlocks, args.entity, args.variableTable,
                                           *mInner->screen, *mInner->setting);
        }
    }
    parts.interactionConverter =
        new (JVRAllocBuckets::kAI) JVRAnimalToPlayerInteractionConverter(args.entity, args.bus, args.perception);
}

// Collects the animal's data, or reports the first thing missing and returns false with out
// untouched. An animal lacking both its table and its perception container is reported for the
// table alone.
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
    // The entity hands out the address of a counted pointer, so a value can be absent in two ways:
    // no such property, or a property holding an empty pointer. Both are tested below.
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

// Adds the controller and its name together or, for null, neither, so the report names exactly
// what is in the list.
void JVRAIControllerFactory::Built::add(IZKUpdateable* controller, char const* name)
{
    if (controller == nullptr)
    {
        return;
    }
    list.push_back(controller);
    names.append(names.empty() ? "" : ", ");
    names.append(name);
}

// Adds one staged row unless its factory is null, its description is missing or the factory
// declines. A null key means that the row needs no description map of its own; with a key, an
// animal without that map goes without the row, as with head-look. The arguments come by value so
// that the map set here does not reach the next row.
void JVRAIControllerFactory::addRow(IJVRAISubControllerFactory* row, char const* name,
                                    IJVRAISubControllerFactory::Args args, IZKPropertyMap const& description,
                                    ZKPropertyKey const* key, Built& built)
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
    built.add(row->createController(args), name);
}

IZKController* JVRAIControllerFactory::createController(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                                        ZKURefCountedPtr<IZKPropertyMap> description)
{
    return create(bus, entity, description, false);
}

JVRAIController* JVRAIControllerFactory::createSimpleController(IZKUMessageHandler& bus,
                                                                ZKEntityHandle& entity,
                                                                ZKURefCountedPtr<IZKPropertyMap> description)
{
    return create(bus, entity, description, true);
}

// The simple flag shortens only the bound variables and the list; the parts before and after the
// list are made for both forms. Null is returned when the animal's data is incomplete, before
// anything is allocated, or when finish() gets no storage.
JVRAIController* JVRAIControllerFactory::create(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                                ZKURefCountedPtr<IZKPropertyMap> const& description, bool simple)
{
    Animal animal;
    if (!readAnimal(entity, description, animal))
    {
        return nullptr;
    }
    IJVRAISubControllerFactory::Args const args{bus, entity, *animal.variableTable, animal.perception,
                                                nullptr};
    makeOwnVariables(args, simple);
    // The needs first: the rows read the need variables they make the animal's own.
    JVRAIController::OwnParts parts;
    createPartsBeforeList(args, parts);
    Built built;
    // Ten is the longest list addList() can make: eight staged rows, the state machine and the
    // variable table.
    built.list.reserve(10);
    // The returned state machine is already in the list, which is what owns it; this pointer only
    // serves the developer text and may be null.
    IZKUpdateable* const states = simple ? addSimpleList(args, animal, built) : addList(args, animal, built);
    createPartsAfterList(args, states, parts);
    return finish(bus, entity, animal, built, parts);
}

// Binds the variables that this animal needs for itself, in groups that follow the staged
// factories. A group is bound when its factory is present, even if that factory later declines to
// make a controller.
void JVRAIControllerFactory::makeOwnVariables(IJVRAISubControllerFactory::Args const& args, bool simple) const
{
    IZKEntity const* const animal = args.entity.getConst();
    char const* const who = animal != nullptr ? animal->getName().getStr().c_str() : "?";
    IZKPropertyMap& table = args.variableTable;
    // The fallback's type is passed on as it is, so it has to fit the variable: an enumerator, a
    // bool, or 0.0f rather than 0.
    auto const own = [&](std::initializer_list<ZKPropertyKey const*> keys, auto const& fallback)
    {
        for (ZKPropertyKey const* const key : keys)
        {
            JVRVariableTable::bindOwnVariable(table, *key, fallback, mErrors, who);
        }
    };
    own({&kLastHighLevelBehaviorToken, &kCurrentHighLevelBehaviorToken}, ZKHighLevelBehaviors::eNullBehavior);
    if (simple)
    {
        return;
    }
    if (mStaged.perception != nullptr)
    {
        own({&kInWaterToken}, false);
    }
    if (mStaged.trust != nullptr)
    {
        own({&kTrustToken, &kTrustBaselineToken}, 0.0f);
    }
    if (mStaged.energy != nullptr)
    {
        own({&kEnergyToken, &kEnergyBaselineToken}, 0.0f);
    }
    if (mStaged.movement != nullptr)
    {
        own({&kInTransitionToken, &kHasPartialRouteToken, &kCurrentlyMovingToken}, false);
    }
}

// The order of the calls is the order of the updates in each frame, so moving a line changes which
// controllers see this frame's values and which see the last one's. Only the attention-event
// reactions and head-look depend on a map in the animal's description.
IZKUpdateable* JVRAIControllerFactory::addList(IJVRAISubControllerFactory::Args const& args, Animal const& animal,
                                               Built& built)
{
    IZKPropertyMap const& map = *animal.description;
    addRow(mStaged.perception, "perception", args, map, nullptr, built);
    IZKUpdateable* const states = mStateMachines.create(args.entity, animal.stateMachine, args.variableTable);
    built.add(states, "behaviour state machine");
    addRow(mStaged.emotion, "emotion", args, map, nullptr, built);
    addRow(mStaged.trust, "trust", args, map, nullptr, built);
    addRow(mStaged.energy, "energy", args, map, nullptr, built);
    built.add(mVariableTables.createController(args.bus, args.entity, args.variableTable), "variable table");
    addRow(mStaged.performance, "performance", args, map, nullptr, built);
    addRow(mStaged.attentionEventReactions, "attention-event reactions", args, map,
           &kAttentionEventReactionControllerDescriptionToken, built);
    addRow(mStaged.headlook, "head-look", args, map, &kHeadlookControllerDescriptionToken, built);
    addRow(mStaged.movement, "movement", args, map, nullptr, built);
    return states;
}

IZKUpdateable* JVRAIControllerFactory::addSimpleList(IJVRAISubControllerFactory::Args const& args,
                                                     Animal const& animal, Built& built)
{
    IZKUpdateable* const states = mStateMachines.create(args.entity, animal.stateMachine, args.variableTable);
    built.add(states, "behaviour state machine");
    addRow(mStaged.headlook, "head-look", args, *animal.description, &kHeadlookControllerDescriptionToken, built);
    return states;
}

// The environmental response and analysis are asked for only as a pair: with one factory missing,
// neither is made.
void JVRAIControllerFactory::createPartsAfterList(IJVRAISubControllerFactory::Args const& args,
                                                  IZKUpdateable* states, JVRAIController::OwnParts& parts)
{
    // After the movement, whose "CurrentlyMoving" the analysis reads.
    if (mStaged.environmentalResponse != nullptr && mStaged.environmentalAnalysis != nullptr)
    {
        parts.environmentalResponse = mStaged.environmentalResponse->createController(args);
        parts.environmentalAnalysis = mStaged.environmentalAnalysis->createController(args);
    }
    if (mInner && mInner->screen != nullptr)
    {
        // The cast gives null when there is no state machine or it is of another class, and the
        // developer text is then built with that null.
        parts.devText = new (JVRAllocBuckets::kAI)
            JVRAIDevText(args.bus, args.entity, args.variableTable, dynamic_cast<JVRBehaviorStateMachine const*>(states),
                         *mInner->screen);
    }
}

// Makes the recorder and the controller, which takes over the list, the parts and the recorder.
JVRAIController* JVRAIControllerFactory::finish(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                                Animal const& animal, Built const& built,
                                                JVRAIController::OwnParts const& parts)
{
    JVRBehaviorRecorder* const recorder = new (JVRAllocBuckets::kAI)
        JVRBehaviorRecorder(entity, *animal.variableTable, bus, mErrors, mpReports);
    JVRAIController* const controller = new (JVRAllocBuckets::kControllers)
        JVRAIController(bus, mGUIDs.generateID(), built.list, animal.variableTable, entity, parts, recorder);
    // With no storage the constructor has not run and nothing has changed hands, so all that was
    // built so far is deleted here. A new owned part needs its delete here as well as in the
    // controller's destructor. Deleting the null ones does nothing.
    if (controller == nullptr)
    {
        mErrors.report("AI: no storage for an AI controller");
        delete recorder;
        delete parts.needs;
        delete parts.thoughtBubbles;
        delete parts.interactionConverter;
        delete parts.devText;
        delete parts.environmentalResponse;
        delete parts.environmentalAnalysis;
        for (IZKUpdateable* const entry : built.list)
        {
            delete entry;
        }
        return nullptr;
    }
    // A full example is "AI Bear: controller [perception, behaviour state machine] and needs,
    // environment". The parts belong to the controller by now and are only compared with null.
    if (mpReports != nullptr)
    {
        IZKEntity const* const named = entity.getConst();
        ZKString line;
        line.printf("AI %s: controller [%s]%s%s%s", named != nullptr ? named->getName().getStr().c_str() : "?",
                    built.names.c_str(), parts.needs != nullptr ? " and needs" : "",
                    parts.thoughtBubbles != nullptr ? ", thought bubbles" : "",
                    parts.environmentalAnalysis != nullptr ? ", environment" : "");
        mpReports->addReportLine(line.c_str());
    }
    return controller;
}
