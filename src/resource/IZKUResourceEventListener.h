#pragma once
#include "core/file/ZKUResourceType.h"

class IZKUResource;
class ZKUnicodeStringToken;

// Told what the resource manager and its cache do: loads, unloads, cache look-ups, and files read
// outside packages.
class IZKUResourceEventListener
{
public:
    virtual ~IZKUResourceEventListener() = default;
    virtual void recordResourceLoaded(IZKUResource const& resource) = 0;
    virtual void recordResourceUnloaded(IZKUResource const& resource) = 0;
    virtual void recordCacheQuery(bool found) = 0;
    virtual void recordLoadingResourcePathAndType(ZKUnicodeStringToken const& path, ZKUResourceType type,
                                                  bool useCache) = 0;
    virtual void recordMissingResourcePathAndType(ZKUnicodeStringToken const& path, ZKUResourceType type) = 0;
    // Writes the report of missing resources; true when there were any.
    virtual bool reportMissingResources() = 0;
    virtual void clearMissingResources() = 0;
};
