#pragma once
#include "core/memory/ZKAllocator.h"

#include <vector>

class ZKConnectedState;
class ZKStateMachineObserver;

// Walks one tree: keeps the chain of active states from the root to a leaf, takes transitions and
// steps the leaf. Creating it enters the start chain; destroying it leaves the active states, root
// first. It neither owns nor deletes the tree.
class ZKStateMachineIterator
{
public:
    static constexpr eAllocBucket kAllocBucketStates = static_cast<eAllocBucket>(13);
    static constexpr eAllocBucket kAllocBucketVisited = static_cast<eAllocBucket>(14);

    explicit ZKStateMachineIterator(ZKConnectedState& root);
    ZKStateMachineIterator(ZKStateMachineIterator const&) = delete;
    ZKStateMachineIterator& operator=(ZKStateMachineIterator const&) = delete;
    virtual ~ZKStateMachineIterator();

    // One step: takes transitions and updates each newly reached leaf until a leaf comes round a
    // second time. Allocates nothing.
    virtual void update();

    // Set by the observer that steps this iterator, which is told when the iterator goes.
    void setObserver(ZKStateMachineObserver* observer) { mObserver = observer; }

private:
    using Path = std::vector<ZKConnectedState*, ZKAllocator<ZKConnectedState*, kAllocBucketStates>>;
    using Visited =
        std::vector<ZKConnectedState const*, ZKAllocator<ZKConnectedState const*, kAllocBucketVisited>>;

    bool checkForTransition();
    void enterStatesFromCurrentToLeaf(ZKConnectedState* state);
    void exitStatesFromTopToCurrent(unsigned long level);
    // False when the leaf was already visited in this step.
    bool visit(ZKConnectedState const* leaf);

    Visited mVisited;
    Path mActivePath;
    ZKStateMachineObserver* mObserver = nullptr;
};
