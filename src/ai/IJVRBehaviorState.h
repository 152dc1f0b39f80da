#pragma once
#include "animation/tree/IZKState.h"

class ZKStringToken;

// A behaviour state of the AI: a mirror-tree state with the full path name it was described under.
class IJVRBehaviorState : public IZKState
{
public:
    virtual ZKStringToken const& getBehaviorName() const = 0;
};
