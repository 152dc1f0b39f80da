#pragma once
#include "core/string/ZKIdentifier.h"

class ZKStateMachineIterator;

// One state of a hierarchical state machine, or a whole machine standing for its root.
class IZKConnectedState
{
public:
    virtual ~IZKConnectedState() = default;
    virtual void onEnter() = 0;
    virtual void onUpdate() = 0;
    virtual void onExit() = 0;
    virtual ZKIdentifier const& getId() const = 0;
    // A new iterator rooted here that the caller owns; null when there is nothing to run.
    virtual ZKStateMachineIterator* createStateMachineIterator() = 0;
};
