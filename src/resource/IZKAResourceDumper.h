/*
 * Reports on whichever cache entries the caller passes in, through the caller's writer, without
 * changing the entries.
 */
#pragma once
#include "resource/ZKAResourceCache.h"

// Used only by reference, so a declaration suffices; the nested Entries type needs its full
// header.
class ISALReportWriter;

// Writes comma-separated reports of the cached resources.
class IZKAResourceDumper
{
public:
    virtual ~IZKAResourceDumper() = default;
    virtual void dumpResourceNames(ISALReportWriter& writer,
                                   ZKAResourceCache::Entries const& cache) const = 0;
    virtual void dumpUnusedResources(ISALReportWriter& writer, ZKAResourceCache::Entries const& cache,
                                     bool flag) const = 0;
};
