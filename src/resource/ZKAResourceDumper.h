#pragma once
#include "resource/IZKAResourceDumper.h"

class IZKAMissingResourceLogger;
class IZKAResourceDumpPredicate;

// Dumps the cache grouped by type: a total line per type, then one line per resource, larger ones
// first. Every line also goes to the logger.
class ZKAResourceDumper : public IZKAResourceDumper
{
public:
    explicit ZKAResourceDumper(IZKAMissingResourceLogger& logger) : mLogger(logger) {}

    // Every cached resource; nothing at all for an empty cache.
    void dumpResourceNames(ISALReportWriter& writer, ZKAResourceCache::Entries const& cache) const override;
    // The unused resources only.
    void dumpUnusedResources(ISALReportWriter& writer, ZKAResourceCache::Entries const& cache,
                             bool flag) const override;

private:
    void dump(ISALReportWriter& writer, ZKAResourceCache::Entries const& cache,
              IZKAResourceDumpPredicate const& predicate) const;
    void writeLine(ISALReportWriter& writer, ZKString const& line) const;

    IZKAMissingResourceLogger& mLogger;
};
