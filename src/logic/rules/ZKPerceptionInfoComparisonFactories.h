#pragma once
// The factories of the perception tests that read keys of their own.
#include "logic/rules/ZKDescribedComparisonFactory.h"
#include "logic/rules/ZKPerceptionInfoAttachedComparison.h"
#include "logic/rules/ZKPerceptionInfoBoolParameterComparison.h"
#include "logic/rules/ZKPerceptionInfoInFrontOfMeComparison.h"
#include "logic/rules/ZKPerceptionInfoObjectValueComparison.h"
#include "logic/rules/ZKPerceptionInfoOrientationComparison.h"
#include "logic/rules/ZKPerceptionInfoPeekDirectionComparison.h"
#include "logic/rules/ZKPerceptionInfoStringTokenComparison.h"
#include "logic/rules/ZKPerceptionInfoTestedComparisonFactory.h"
#include "logic/rules/ZKPerceptionInfoTypeComparison.h"

using ZKPerceptionInfoBoolPropertyComparisonFactory =
    ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoBoolPropertyComparison>;
using ZKPerceptionInfoBoolObjectParamComparisonFactory =
    ZKPerceptionInfoBoolComparisonFactory<ZKPerceptionInfoBoolObjectParamComparison>;
using ZKPerceptionInfoObjectValueComparisonFactory =
    ZKPerceptionInfoFloatComparisonFactory<ZKPerceptionInfoObjectValueComparison>;
using ZKPerceptionInfoStringTokenPropertyComparisonFactory =
    ZKDescribedComparisonFactory<ZKPerceptionInfoStringTokenPropertyComparison>;
using ZKPerceptionInfoStringTokenObjectParamComparisonFactory =
    ZKDescribedComparisonFactory<ZKPerceptionInfoStringTokenObjectParamComparison>;
using ZKPerceptionInfoAttachedComparisonFactory =
    ZKDescribedComparisonFactory<ZKPerceptionInfoAttachedComparison>;
using ZKPerceptionInfoInFrontOfMeComparisonFactory =
    ZKDescribedComparisonFactory<ZKPerceptionInfoInFrontOfMeComparison>;
using ZKPerceptionInfoOrientationComparisonFactory =
    ZKDescribedComparisonFactory<ZKPerceptionInfoOrientationComparison>;
using ZKPerceptionInfoPeekDirectionComparisonFactory =
    ZKDescribedComparisonFactory<ZKPerceptionInfoPeekDirectionComparison>;
using ZKPerceptionInfoTypeComparisonFactory = ZKDescribedComparisonFactory<ZKPerceptionInfoTypeComparison>;
