#pragma once
#include "ai/JVRInterestEvaluator.h"

// Places by nearness, unless unreachable past their timeout.
class JVRReachableLocationEvaluator final : public JVRInterestEvaluator
{
public:
    float detailedEvaluate(EvaluatorInfo& context) override;
    // Not held by the player, its "TimeoutIfUnreachable" (when 0 or more) passed, and not reachable.
    static bool timedOut(ZKPerceptionInfo const& object);
};
