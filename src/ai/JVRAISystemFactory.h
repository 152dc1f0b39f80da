#pragma once
#include "ai/JVRAISystem.h"

// Keeps the AI system's services and makes the one AI system of the run.
class JVRAISystemFactory
{
public:
    JVRAISystemFactory(IZKComparisonActionContainerBuilderFactory& builders,
                       IZKComparisonActionContainerFactory& containers, ZKUTimekeeper const& timekeeper,
                       IZKUPropertyMapCache& cache, IZKUGUIDGenerator& guids, ZKActionMapFactory& actionMaps,
                       IZKErrorHandler& errors, ISALReportWriter* reports)
        : mBuilders(builders), mContainers(containers), mTimekeeper(timekeeper), mCache(cache), mGUIDs(guids),
          mActionMaps(actionMaps), mErrors(errors), mpReports(reports)
    {
    }
    virtual ~JVRAISystemFactory() = default;

    // A new system the caller owns, or null.
    virtual JVRAISystem* create();

private:
    IZKComparisonActionContainerBuilderFactory& mBuilders;
    IZKComparisonActionContainerFactory& mContainers;
    ZKUTimekeeper const& mTimekeeper;
    IZKUPropertyMapCache& mCache;
    IZKUGUIDGenerator& mGUIDs;
    ZKActionMapFactory& mActionMaps;
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
};
