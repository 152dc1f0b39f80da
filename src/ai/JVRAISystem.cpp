#include "ai/JVRAISystem.h"

JVRAISystem::JVRAISystem(IZKComparisonActionContainerBuilderFactory& builders,
                         IZKComparisonActionContainerFactory& containers, ZKUTimekeeper const& timekeeper,
                         IZKUPropertyMapCache& cache, IZKUGUIDGenerator& guids,
                         ZKActionMapFactory& actionMaps, IZKErrorHandler& errors, ISALReportWriter* reports)
    : mTestToActions(builders, containers, errors), mStates(cache, timekeeper, mTestToActions, errors),
      mStateMachines(mStates, guids, errors, reports), mActionMaps(actionMaps)
{
}
