#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "resource/IZKUResourceEventListener.h"

#include <array>
#include <vector>

class ISALReportWriter;

// Counts loads (in all and per type), unloads, resident bytes and cache queries, names the property
// maps loaded, and lists the resources that were read from loose files instead of packages, for
// the report written when the resource system goes.
class ZKAResourceEventStats : public IZKUResourceEventListener
{
public:
    using MapNames =
        std::vector<ZKUnicodeStringToken, ZKAllocator<ZKUnicodeStringToken, kAllocBucketMemoryReporter>>;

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
    // Loads of one type; 0 for a type outside the table.
    unsigned int getLoads(ZKUResourceType type) const;
    // Every property map loaded so far, each once, in order of its first load.
    MapNames const& getLoadedMaps() const { return mLoadedMaps; }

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
    std::array<unsigned int, kResourceTypePMap + 1> mLoadsByType{};
    MapNames mLoadedMaps;
    bool mLogResources;
};
