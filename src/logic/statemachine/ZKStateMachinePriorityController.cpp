/*
 * Answers five kinds of message targeted at one entity, mostly by queuing and stepping state trees
 * kept under identifiers. mTable owns the registered trees and their iterators, while mQueue holds
 * copies of those entries, so a tree must leave the queue before it is deleted. A start request
 * steps a tree that is already queued, whereas a forced one is queued first. During a step a
 * global mutex variable is true, which makes addToQueue turn requests down.
 */
#include "logic/statemachine/ZKStateMachinePriorityController.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "logic/gamestate/IZKGameStateTracker.h"
#include "logic/statemachine/IZKConnectedState.h"
#include "logic/statemachine/ZKStateMachineIterator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <utility>

namespace
{
// The one tree that is forced without a step: the animal rummages instead.
ZKIdentifier const& offering()
{
    static ZKIdentifier const sOffering(ZKStringToken("Offering"));
    return sOffering;
}

// "StateID" of a property-map payload; the invalid identifier for any other payload.
ZKIdentifier readStateID(ZKUMessage const& message)
{
    if (!message.isPropertyMapMessage())
    {
        return ZKIdentifier::sInvalidIdentifier;
    }
    ZKURefCountedPtr<IZKPropertyMap> const payload =
        static_cast<ZKPropertyMapMessage const&>(message).getVal();
    return payload ? payload->getPropertyConst<ZKIdentifier>(kStateIDToken, ZKIdentifier::sInvalidIdentifier)
                   : ZKIdentifier::sInvalidIdentifier;
}
} // namespace

ZKStateMachinePriorityController::ZKStateMachinePriorityController(IZKUMessageHandler& messageHandler,
                                                                   unsigned int id,
                                                                   ZKEntityHandle const& entity,
                                                                   IZKGameStateTracker& globalTracker)
    : ZKController(messageHandler, id), mEntity(entity), mGlobalTracker(globalTracker)
{
    forEachMessageType(&IZKUMessageHandler::subscribeToTargetedMessage);
}

ZKStateMachinePriorityController::~ZKStateMachinePriorityController()
{
    // Unsubscribing comes before the teardown, because deleting an iterator calls onExit on its
    // active states while the table is only partly cleared.
    forEachMessageType(&IZKUMessageHandler::unsubscribeToTargetedMessage);
    mQueue.clear();
    for (auto& entry : mTable)
    {
        // The iterator goes before its tree, since its destructor still uses the tree's states.
        // exchange empties the entry's pointer before the delete starts.
        delete std::exchange(entry.value.iterator, nullptr);
        delete std::exchange(entry.value.tree, nullptr);
    }
}

// The member pointer chooses between subscribing and unsubscribing, so both work on the same list
// of types.
void ZKStateMachinePriorityController::forEachMessageType(void (IZKUMessageHandler::*change)(unsigned int,
                                                                                             unsigned int,
                                                                                             ZKUListener*))
{
    for (unsigned int type : {ZKAMsg::CanStartMagicMoment, ZKAMsg::SetMagicMomentCamera, ZKAMsg::AddToQueue,
                              ZKAMsg::RemoveFromQueue, ZKAMsg::ForceMagicMoment})
    {
        (bus().*change)(mEntity.getGUID(), type, &getListener());
    }
}

// Takes ownership of the tree even on failure: one that yields no iterator is deleted at once.
// Creating the iterator already enters the new tree's start states, before a tree previously held
// under the identifier is left.
void ZKStateMachinePriorityController::addStateTree(ZKIdentifier const& identifier, IZKConnectedState* tree)
{
    ZKStateMachineIterator* const iterator = tree != nullptr ? tree->createStateMachineIterator() : nullptr;
    if (iterator == nullptr)
    {
        delete tree;
        return;
    }
    if (auto const replaced = mTable.find(identifier); replaced != mTable.end())
    {
        // The queued copy holds the same pointers, so it has to go before they are deleted.
        if (auto const queued = mQueue.find(identifier); queued != mQueue.end())
        {
            mQueue.erase(queued);
        }
        delete replaced->value.iterator;
        delete replaced->value.tree;
        mTable.erase(replaced);
    }
    mTable.insert(identifier, Entry{tree, iterator}, true);
}

void ZKStateMachinePriorityController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::CanStartMagicMoment)
    {
        // An identifier that is not queued is ignored here, even if mTable knows it. The step
        // itself does not take the entry off the queue.
        Entry const* const queued = mQueue.empty() ? nullptr : find(mQueue, readStateID(message));
        if (queued != nullptr)
        {
            stepUnderMutex(*queued);
        }
    }
    else if (type == ZKAMsg::ForceMagicMoment)
    {
        force(readStateID(message));
    }
    else if (type == ZKAMsg::SetMagicMomentCamera)
    {
        switchCamera(message);
    }
    else if (type == ZKAMsg::AddToQueue)
    {
        addToQueue(readStateID(message));
    }
    else if (type == ZKAMsg::RemoveFromQueue)
    {
        if (auto const queued = mQueue.find(readStateID(message)); queued != mQueue.end())
        {
            mQueue.erase(queued);
        }
    }
}

// Takes the entry by value, because messages handled during the step may change the container it
// was found in.
void ZKStateMachinePriorityController::stepUnderMutex(Entry entry)
{
    // Ignores a request to step the tree whose step is running, such as one raised by its own
    // states.
    if (entry.iterator == mStepping)
    {
        return;
    }
    // Steps can nest, so the previous value is restored rather than null. If a step of A triggers
    // one of B, mStepping goes null, A, B, A, null.
    ZKStateMachineIterator* const outer = std::exchange(mStepping, entry.iterator);
    mGlobalTracker.setVariable(kStateMutexToken, true);
    entry.iterator->update();
    mGlobalTracker.setVariable(kStateMutexToken, false);
    mStepping = outer;
}

void ZKStateMachinePriorityController::force(ZKIdentifier const& identifier)
{
    Entry const* const found = find(mTable, identifier);
    if (found == nullptr)
    {
        return;
    }
    // Copied out of the table, so the entry stays usable whatever the calls below do to mTable.
    Entry const entry = *found;
    // Unlike addToQueue this does not consult the mutex, so a forced tree is queued even while
    // another is being stepped.
    mQueue.insert(identifier, entry, true);
    if (identifier == offering())
    {
        bus().dispatchTargetedMessage(
            mEntity.getGUID(), ZKUStringTokenMessage(ZKAMsg::SendBehaviorEvent, ZKStringToken("Rummage")));
        return;
    }
    stepUnderMutex(entry);
}

void ZKStateMachinePriorityController::addToQueue(ZKIdentifier const& identifier)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const globals = mGlobalTracker.getGameStateVariables();
    // Missing variables or a missing mutex entry count as not locked, and the request goes on.
    if (globals && globals->getBool(kStateMutexToken, false))
    {
        return;
    }
    if (Entry const* const found = find(mTable, identifier))
    {
        mQueue.insert(identifier, *found, true);
    }
}

void ZKStateMachinePriorityController::switchCamera(ZKUMessage const& message)
{
    auto const* const camera = dynamic_cast<ZKUStringTokenMessage const*>(&message);
    // A message of another class leaves camera null and so payload null too; the one check below
    // covers both, and camera can be used after it.
    ZKURefCountedPtr<IZKPropertyMap> const payload(
        camera != nullptr ? ZKPropertyMapFactory().createPropertyMap(kAllocBucketController) : nullptr);
    if (!payload)
    {
        return;
    }
    payload->setProperty(kEntityHandleToken, mEntity, kAllocBucketController);
    payload->setProperty(kCameraIdToken, camera->getValue(), kAllocBucketController);
    // This message is dispatched without a target, so the payload carries the entity handle to
    // tell receivers which entity it concerns.
    bus().dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SwitchToMagicMomentCamera, payload));
}

// The result points into the given container, or is null for an unknown identifier; copy the entry
// before changing that container.
ZKStateMachinePriorityController::Entry const*
ZKStateMachinePriorityController::find(Entries const& entries, ZKIdentifier const& identifier)
{
    auto const found = entries.find(identifier);
    return found != entries.end() ? &found->value : nullptr;
}
