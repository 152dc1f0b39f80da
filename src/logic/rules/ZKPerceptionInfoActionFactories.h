#pragma once
// The factories of the actions on an animal's perception records.
#include "logic/rules/ZKDescribedActionFactory.h"
#include "logic/rules/ZKPerceptionInfoSendPerformanceEventAction.h"
#include "logic/rules/ZKSetPerceptionInfoFlagAction.h"
#include "logic/rules/ZKSetPerceptionInfoHidePointEvalTimeAction.h"
#include "logic/rules/ZKSetPerceptionInfoPeekDirectionAction.h"
#include "logic/rules/ZKSetPerceptionInfoRandomNumberAction.h"
#include "logic/rules/ZKTimedActionFactory.h"

using ZKSetPerceptionInfoEngagedActionFactory = ZKDescribedActionFactory<ZKSetPerceptionInfoEngagedAction>;
using ZKSetPerceptionInfoIncomingObjectActionFactory =
    ZKDescribedActionFactory<ZKSetPerceptionInfoIncomingObjectAction>;
using ZKSetPerceptionInfoPeekDirectionActionFactory =
    ZKDescribedActionFactory<ZKSetPerceptionInfoPeekDirectionAction>;
using ZKSetPerceptionInfoRandomNumberActionFactory =
    ZKDescribedActionFactory<ZKSetPerceptionInfoRandomNumberAction>;
using ZKSetPerceptionInfoHidePointEvalTimeActionFactory =
    ZKTimedActionFactory<ZKSetPerceptionInfoHidePointEvalTimeAction>;
using ZKPerceptionInfoSendPerformanceEventActionFactory =
    ZKDescribedActionFactory<ZKPerceptionInfoSendPerformanceEventAction>;
