#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"
#include "property/xml/ZKPropertyMapSerializationType.h"

class IZKPropertyMap;
class IZKStreamReader;
class IZKUResourceManager;
class IZKUSynchronousFile;

// The resource system: the resource manager with its loaders and the precacher that loads the
// packages the game requests through AddResourceBundle and releases through RemoveResourceBundle;
// it also writes and reads the property maps inside save data.
class IZKAResourceSystem
{
public:
    virtual ~IZKAResourceSystem() = default;
    virtual IZKUResourceManager& getResourceManager() = 0;
    // 1 while the game simulation runs (from the start and after StartGameSimulation), 0 after
    // StopGameSimulation.
    virtual int getState() const = 0;
    // Pumps the system layer until every requested package has loaded or failed to.
    virtual void waitUntilPreGameResourcesAreLoaded() = 0;
    // One step of loading.
    virtual void update() = 0;
    virtual void unloadPreCachedResources() = 0;
    // Writes the map whole at the file's position in the given form; false when it was not.
    virtual bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file,
                         ZKPropertyMapSerializationType type) = 0;
    // Reads a map in whichever form the data at the reader's position has; null when none.
    virtual ZKURefCountedPtr<IZKPropertyMap> loadMap(IZKStreamReader& reader, eAllocBucket bucket) = 0;
};
