#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKIdentifier.h"

#include <vector>

class IZKStateAction;
class IZKStateTransition;
class ZKConnectedState;

// Builds a tree depth first: each new state joins the innermost open state as a child.
class ZKConnectedStateBuilder
{
public:
    void buildState(ZKIdentifier const& id, IZKStateAction* action, ZKIdentifier const& startChildId);
    void addTransition(IZKStateTransition* transition);
    void closeState();
    // The state closed last.
    ZKConnectedState* getResult() const { return mResult; }

protected:
    // The open states, innermost last.
    std::vector<ZKConnectedState*, ZKAllocator<ZKConnectedState*, kAllocBucketGeneral>> mStack;

private:
    ZKConnectedState* mResult = nullptr;
};
