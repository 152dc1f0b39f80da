#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/string/ZKIdentifier.h"
#include "entity/ZKController.h"
#include "property/value/ZKUMapImpl.h"

class IZKConnectedState;
class IZKGameStateTracker;
class ZKStateMachineIterator;

// One animal's magic moments: its state trees, each with its iterator, and a queue of trees.
// Messages targeted at the animal queue and unqueue trees; "CanStartMagicMoment" steps the queued
// tree it names and "ForceMagicMoment" queues a tree and steps it. A tree is stepped with the
// Global variable "StateMutex" true for the step only, so transitions testing it are taken in that
// step and nowhere else. The trees are otherwise stepped by their observers.
class ZKStateMachinePriorityController final : public ZKController
{
public:
    static constexpr eAllocBucket kAllocBucketController = static_cast<eAllocBucket>(49);

    ZKStateMachinePriorityController(IZKUMessageHandler& messageHandler, unsigned int id,
                                     ZKEntityHandle const& entity, IZKGameStateTracker& globalTracker);
    ~ZKStateMachinePriorityController() override;

    // Takes ownership of the tree and makes its iterator, which enters its start states. A tree under
    // the same identifier goes, and leaves the queue. A tree that gives no iterator is deleted.
    void addStateTree(ZKIdentifier const& identifier, IZKConnectedState* tree);
    void processMessage(ZKUMessage const& message) override;
    void update() override {}

private:
    struct Entry
    {
        IZKConnectedState* tree = nullptr;
        ZKStateMachineIterator* iterator = nullptr;
    };
    using Entries = ZKUMapImpl<ZKIdentifier, Entry, kAllocBucketController>;

    void forEachMessageType(void (IZKUMessageHandler::*change)(unsigned int, unsigned int, ZKUListener*));
    // A copy: the step may change the table's and the queue's arrays.
    void stepUnderMutex(Entry entry);
    void force(ZKIdentifier const& identifier);
    void addToQueue(ZKIdentifier const& identifier);
    void switchCamera(ZKUMessage const& message);
    IZKUMessageHandler& bus() { return getListener().getMessageHandler(); }
    static Entry const* find(Entries const& entries, ZKIdentifier const& identifier);

    ZKEntityHandle mEntity;
    IZKGameStateTracker& mGlobalTracker;
    Entries mTable;
    // Copies of table entries; the table owns the trees and iterators.
    Entries mQueue;
    // The iterator being stepped: a message of its own step does not step it again.
    ZKStateMachineIterator* mStepping = nullptr;
};
