#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"
#include "property/xml/ZKPropertyMapSerializationType.h"

class IZKPropertyMap;
class IZKStreamReader;
class IZKUResourceManager;
class IZKUSynchronousFile;
class ZKUnicodeString;

// The root of resource loading: the resource manager, bundle precaching, and whole property maps
// saved and loaded in either form.
class IZKAResourceSystem
{
public:
    virtual ~IZKAResourceSystem() = default;
    virtual IZKUResourceManager& getResourceManager() = 0;
    // Returns once the resources queued before the game, a bundle just added included, are loaded;
    // disc errors are shown and waited out meanwhile. False, with a report, when a bundle's package
    // could not be read, so its content is missing.
    virtual bool waitUntilPreGameResourcesAreLoaded() = 0;
    // Lets go of every resource the bundles hold.
    virtual void unloadPreCachedResources() = 0;
    // Once per frame: bundle loading and post-load messages. True when no loading is left for this
    // frame.
    virtual bool update() = 0;
    // Written over the file the name finds, or under the default SKU folders when there is none.
    virtual bool saveMapAsXML(ZKURefCountedPtr<IZKPropertyMap> map, ZKUnicodeString const& fileName) = 0;
    virtual bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file,
                         ZKPropertyMapSerializationType type) = 0;
    // A map, in whichever form the reader's file holds, read from its position; null when no form
    // recognises it.
    virtual ZKURefCountedPtr<IZKPropertyMap> loadMap(IZKStreamReader& reader, eAllocBucket bucket) = 0;
    // 1 while the game simulation runs, 0 while it is stopped.
    virtual int getState() const = 0;
};
