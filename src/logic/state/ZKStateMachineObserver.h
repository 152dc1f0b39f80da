#pragma once
#include "core/memory/ZKAllocator.h"
#include "logic/gamestate/IZKObserver.h"

#include <vector>

class ZKStateMachineIterator;

// Steps every iterator of one machine, in the order they were added, whenever something its active
// states watch has changed. It does not own the iterators.
class ZKStateMachineObserver final : public IZKObserver
{
public:
    void addStateMachine(ZKStateMachineIterator* iterator) { mIterators.push_back(iterator); }
    void update(IZKObservable const* observable) override;

private:
    std::vector<ZKStateMachineIterator*, ZKAllocator<ZKStateMachineIterator*, kAllocBucketGeneral>>
        mIterators;
};
