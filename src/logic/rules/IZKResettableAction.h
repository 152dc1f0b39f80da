#pragma once
#include "logic/rules/IZKAction.h"

// An action with state to reset: a container of test-to-action pairs.
class IZKResettableAction : public IZKAction
{
public:
    virtual void reset() = 0;
    // An exclusive container runs at most one pair per execution; others ignore the flag.
    virtual void setExclusive(bool /*exclusive*/) {}
};
