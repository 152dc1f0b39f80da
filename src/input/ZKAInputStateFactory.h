#pragma once
#include "core/memory/ZKMemory.h"

class IIALInputState;

// Makes the players' input states.
class ZKAInputStateFactory
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(4);

    // A new input state, owned by the caller.
    IIALInputState* createInputState() const;
};
