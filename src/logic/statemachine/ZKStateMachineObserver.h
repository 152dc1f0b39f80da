#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/gamestate/IZKObserver.h"

#include <vector>

class ZKStateMachineIterator;

// Steps every iterator of one machine, in the order they were added, whenever something its active
// states watch has changed. It does not own the iterators: an iterator that goes first leaves the
// list, and one that outlives the observer is told it is no longer observed.
class ZKStateMachineObserver final : public IZKObserver
{
public:
    ZKStateMachineObserver() = default;
    ZKStateMachineObserver(ZKStateMachineObserver const&) = delete;
    ZKStateMachineObserver& operator=(ZKStateMachineObserver const&) = delete;
    ~ZKStateMachineObserver() override;

    void addStateMachine(ZKStateMachineIterator* iterator);
    void removeStateMachine(ZKStateMachineIterator const* iterator);
    void update(IZKObservable const* observable) override;

private:
    std::vector<ZKStateMachineIterator*, ZKAllocator<ZKStateMachineIterator*, kAllocBucketGeneral>>
        mIterators;
};
