#pragma once
#include "core/string/ZKIdentifier.h"

// An outgoing edge of a state: a test and the sibling it leads to.
class IZKStateTransition
{
public:
    virtual ~IZKStateTransition() = default;
    virtual bool evaluate() = 0;
    virtual ZKIdentifier const& getStateID() const = 0;
    // Returns the test's own state (countdowns, latches) to its start.
    virtual void reset() = 0;
};
