/*
 * Builds a priority controller for an entity and fills it with the state machines named in its
 * description. createController() walks the "MagicMomentTaskData" list and loadStateTree() turns
 * each resource name into a machine bound to the entity, built by the task system. A bad entry is
 * reported and skipped, so one broken tree does not cost the entity its other trees.
 */
#include "logic/tasks/ZKStateMachinePriorityControllerFactory.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/statemachine/ZKObserverStateMachine.h"
#include "logic/statemachine/ZKStateMachinePriorityController.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

namespace
{
constexpr eAllocBucket kAllocBucketEntityHandle = static_cast<eAllocBucket>(4);
} // namespace

ZKStateMachinePriorityControllerFactory::ZKStateMachinePriorityControllerFactory(
    ZKATaskSystem& taskSystem, IZKUGUIDGenerator& guidGenerator, IZKGameStateTracker& globalTracker,
    IZKUResourceManager& resources, IZKErrorHandler& errors)
    : mTaskSystem(taskSystem), mGUIDGenerator(guidGenerator), mGlobalTracker(globalTracker),
      mResources(resources), mErrors(errors)
{
}

ZKStateMachinePriorityController*
ZKStateMachinePriorityControllerFactory::createController(IZKUMessageHandler& messageHandler,
                                                          ZKEntityHandle const& entity,
                                                          ZKURefCountedPtr<IZKPropertyMap> description)
{
    auto* const controller = new (ZKStateMachinePriorityController::kAllocBucketController)
        ZKStateMachinePriorityController(messageHandler, mGUIDGenerator.generateID(), entity, mGlobalTracker);
    ZKURefCountedPtr<IZKPropertyVector> const trees =
        description ? description->getPropertyVector(kMagicMomentTaskDataToken, nullptr) : nullptr;
    // A controller without trees is a valid result: a missing description or list returns it
    // empty, with no report.
    if (controller == nullptr || !trees)
    {
        return controller;
    }
    for (PropertyTypeValuePair const& element : *trees)
    {
        // Both an entry without a value and one of another type end up as a null name.
        auto const* const name =
            element.value != nullptr ? element.value->tryGet<ZKUResourceName>() : nullptr;
        if (name == nullptr)
        {
            mErrors.report("A \"MagicMomentTaskData\" entry names no resource; it is left out.");
            continue;
        }
        // Null means that no machine is available for this entry. The loop goes on with the next
        // one.
        if (ZKObserverStateMachine* const tree = loadStateTree(*name, entity))
        {
            // The tree is registered under its own identifier, which loadStateTree() has checked
            // to be valid.
            controller->addStateTree(tree->getId(), tree);
        }
    }
    return controller;
}

ZKObserverStateMachine*
ZKStateMachinePriorityControllerFactory::loadStateTree(ZKUResourceName const& resourceName,
                                                       ZKEntityHandle const& entity)
{
    ZKURefCountedPtr<IZKPropertyMap> const map =
        mResources.loadTyped<IZKPropertyMap>(resourceName, true, IZKPropertyMap::getStaticResourceType());
    if (!map)
    {
        report("could not be loaded", resourceName);
        return nullptr;
    }
    // The entity has to be in the map before the machine is built from it, because descriptions
    // find their entity under this key.
    map->setProperty(kTransientEntityHandleToken, entity, kAllocBucketEntityHandle);
    ZKObserverStateMachine* const machine = mTaskSystem.createStateMachineForEntity(entity, map);
    // A malformed tree gives a machine without root, which has no identifier to be queued by.
    if (machine != nullptr && machine->getId() == ZKIdentifier::sInvalidIdentifier)
    {
        report("has no root state to run", resourceName);
        // The machine belongs to this method until it is returned, so a rejected one has to be
        // deleted here.
        delete machine;
        return nullptr;
    }
    if (machine != nullptr)
    {
        // Entered just after the root check, so a machine without a root is never entered; the
        // caller receives it already entered and ready to be added to the controller.
        machine->onEnter();
    }
    return machine;
}

void ZKStateMachinePriorityControllerFactory::report(char const* what, ZKUResourceName const& resourceName)
{
    ZKString line;
    // The name is converted first because the "%s" below needs a narrow string.
    line.convert(resourceName.getStr().c_str());
    ZKString text;
    // The second argument completes the sentence: "has no root state to run" gives: The
    // magic-moment tree "X" has no root state to run; it is left out.
    text.printf("The magic-moment tree \"%s\" %s; it is left out.", line.c_str(), what);
    mErrors.report(text.c_str());
}
