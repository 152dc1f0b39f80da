#pragma once
#include "core/memory/eAllocBucket.h"

// Where the animal AI's objects live.
struct JVRAllocBuckets
{
    // Per-animal AI objects and messages.
    static constexpr eAllocBucket kAI = static_cast<eAllocBucket>(46);
    // Controllers, factories and states.
    static constexpr eAllocBucket kControllers = kAllocBucketGeneral;
    // Entries written into descriptions for their factories.
    static constexpr eAllocBucket kDescriptions = kAllocBucketLoading;
    // The perception's outgoing payload maps and its collision records.
    static constexpr eAllocBucket kPerception = static_cast<eAllocBucket>(49);
};
