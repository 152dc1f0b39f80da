#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "resource/IZKUResourceEventListener.h"

#include <vector>

class ISALReportWriter;

// Counts loads, unloads, resident bytes and cache queries, and lists the resources that were read
// from loose files instead of packages, for the report written when the resource system goes.
class ZKAResourceEventStats : public IZKUResourceEventListener
{
public:
    ZKAResourceEventStats(ISALReportWriter& writer, bool logResources)
        : mWriter(writer), mLogResources(logResources)
    {
    }

    void recordResourceLoaded(IZKUResource const& resource) override;
    void recordResourceUnloaded(IZKUResource const& resource) override;
    void recordCacheQuery(bool found) override;
    void recordLoadingResourcePathAndType(ZKUnicodeStringToken const&, ZKUResourceType, bool) override {}
    // One entry per path, in order of first report; each type listed once.
    void recordMissingResourcePathAndType(ZKUnicodeStringToken const& path, ZKUResourceType type) override;
    bool reportMissingResources() override;
    void clearMissingResources() override { mMissing.clear(); }

    unsigned int getTotalBytes() const { return mTotalBytes; }
    unsigned int getPeakBytes() const { return mPeakBytes; }
    unsigned int getResidentBytes() const { return mResidentBytes; }
    unsigned int getTotalLoads() const { return mTotalLoads; }
    unsigned int getPeakCount() const { return mPeakCount; }
    unsigned int getResidentCount() const { return mResidentCount; }
    unsigned int getCacheMisses() const { return mCacheMisses; }
    unsigned int getCacheHits() const { return mCacheHits; }
    unsigned int getCacheQueries() const { return mCacheQueries; }
    bool getLogResources() const { return mLogResources; }

private:
    static constexpr eAllocBucket kAllocBucketMissing = kAllocBucketMemoryReporter;
    using Types = std::vector<ZKUResourceType, ZKAllocator<ZKUResourceType, kAllocBucketMissing>>;
    struct MissingResource
    {
        ZKUnicodeStringToken path;
        Types types;
    };

    ISALReportWriter& mWriter;
    unsigned int mTotalBytes = 0;
    unsigned int mPeakBytes = 0;
    unsigned int mResidentBytes = 0;
    unsigned int mTotalLoads = 0;
    unsigned int mPeakCount = 0;
    unsigned int mResidentCount = 0;
    unsigned int mCacheMisses = 0;
    unsigned int mCacheHits = 0;
    unsigned int mCacheQueries = 0;
    std::vector<MissingResource, ZKAllocator<MissingResource, kAllocBucketMissing>> mMissing;
    bool mLogResources;
};
