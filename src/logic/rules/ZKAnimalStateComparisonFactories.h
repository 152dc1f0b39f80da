#pragma once
// The factories of the tests on the animal's state.
#include "logic/rules/ZKDescribedComparisonFactory.h"
#include "logic/rules/ZKHighLevelBehaviorComparison.h"
#include "logic/rules/ZKTopNeedComparison.h"

using ZKHighLevelBehaviorComparisonFactory = ZKDescribedComparisonFactory<ZKHighLevelBehaviorComparison>;
using ZKTopNeedComparisonFactory = ZKDescribedComparisonFactory<ZKTopNeedComparison>;
