#pragma once
#include "core/file/IZKUResource.h"
#include "core/file/ZKUResourceLoader.h"
#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUFileSystemDrive;
class IZKUPropertyMapCache;
class IZKUResourceBundle;
class IZKUResourceFactory;
class ZKEntityPrecacheData;
class ZKUnicodeString;

// The one place every named, typed asset is loaded through: names are normalised (no leading '/',
// lower case, "./" dropped, "../" refused), found on the mounted drives under their SKU folders,
// loaded by the type's loader and cached. Failures are null or false, never errors raised.
class IZKUResourceManager
{
public:
    using Extensions = ZKUResourceLoader::Extensions;

    virtual ~IZKUResourceManager() = default;
    // Ownership of both passes to the manager. A type registered already keeps its first loader;
    // the ones offered are destroyed.
    virtual void registerResourceType(ZKUResourceType type, ZKUResourceLoader* loader,
                                      IZKUResourceFactory* factory) = 0;
    // Drop cached resources that nobody else holds.
    virtual void evictUnusedResourcesByType(ZKUResourceType type) = 0;
    virtual void evictUnusedResources() = 0;
    // The same, stopping once the milliseconds are spent (0: no limit); true when nothing unused
    // was left, false when the budget ran out first.
    virtual bool timedEvict(unsigned int milliseconds) = 0;
    virtual void clearPropertyCache() = 0;
    // Drops unused resources whose death timers have run out.
    virtual void garbageCollect() = 0;
    // The path of the file the resource would be loaded from. False for an unregistered type, a
    // refused name or a file on no drive.
    virtual bool getFilenameFromUnicodeString(ZKUnicodeString& path, ZKUnicodeString const& name,
                                              ZKUResourceType type) const = 0;
    virtual bool getFilename(ZKUnicodeString& path, ZKUResourceName const& name,
                             ZKUResourceType type) const = 0;
    // From the cache when useCache and it holds the resource; otherwise read from the drive, or
    // found through the file system when there is none. Null for an unregistered type, a refused
    // name, a missing file or a loader failure; a failure is not remembered.
    virtual ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache,
                                                     ZKUResourceType type,
                                                     IZKUFileSystemDrive* drive) const = 0;
    // In the cache (when checkCache) or as a file.
    virtual bool doesResourceExist(ZKUResourceName const& name, bool checkCache,
                                   ZKUResourceType type) const = 0;
    // Completes a normalised name into the path of an existing file under its SKU folders: a name
    // without '.' tries the loader's extensions in order, in packages first, then in directories.
    virtual bool buildFilename(ZKUnicodeString& name, ZKUResourceLoader const& loader) const = 0;
    // The plain test without SKU folders: the name, or without '.' the name with each extension.
    // On a hit name becomes the path found.
    virtual bool fileExists(ZKUnicodeString& name, bool hasExtension, Extensions const& extensions) const = 0;
    // The cached description that creation data names; null when there is none.
    virtual ZKURefCountedPtr<IZKPropertyMap>
    getDescriptionFromCreationData(IZKPropertyMap const& creationData) = 0;
    // "Description" (8-bit token), else "DescriptionName" (wide), else the empty name.
    virtual ZKUResourceName getDescriptionName(IZKPropertyMap const& creationData) const = 0;
    // The description and render model an entity of that creation data needs; owned by the caller.
    virtual ZKEntityPrecacheData* precacheEntity(IZKPropertyMap const& creationData) = 0;
    virtual IZKUPropertyMapCache& getPropertyMapCache() = 0;
    // The material redirects of a package apply from its batch's start to the next batch's start.
    virtual void notifyBatchLoadBegin(IZKUResourceBundle const& bundle) = 0;
    virtual void notifyBatchLoadEnd() = 0;

    // load without a drive, as a T; null also when the resource is no T.
    template <class T>
    ZKURefCountedPtr<T> loadTyped(ZKUResourceName const& name, bool useCache, ZKUResourceType type) const
    {
        ZKURefCountedConstPtr<IZKUResource> const resource = load(name, useCache, type, nullptr);
        return const_cast<T*>(dynamic_cast<T const*>(resource.get()));
    }
    template <class T>
    ZKURefCountedConstPtr<T> loadTypedConst(ZKUResourceName const& name, bool useCache,
                                            ZKUResourceType type) const
    {
        ZKURefCountedConstPtr<IZKUResource> const resource = load(name, useCache, type, nullptr);
        return dynamic_cast<T const*>(resource.get());
    }
};
