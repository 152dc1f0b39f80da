#pragma once
#include "core/file/IZKUResource.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/ZKURefCountedPtr.h"

class IZKUFileSystemDrive;
class ZKUnicodeString;
class ZKUResourceName;

// The resource manager, as the engine core's resource types use it.
class IZKUResourceManager
{
public:
    virtual ~IZKUResourceManager() = default;
    // The resource of that name and type, or null when no loader serves the type, the name cannot
    // be normalised or the file cannot be loaded. With useCache the cache is asked first and keeps
    // what is loaded; a null drive opens the file through the file system.
    virtual ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache,
                                                     ZKUResourceType type,
                                                     IZKUFileSystemDrive* drive) const = 0;
    // Writes into path the normalised name, with the type's loader extension added where the name
    // has none. False for a type without a loader or a name that cannot be normalised.
    virtual bool getFilename(ZKUnicodeString& path, ZKUResourceName const& name,
                             ZKUResourceType type) const = 0;

    // load through the file system, as T; null also when the resource is no T. Resources are
    // shared, and their users hold them writable.
    template <class T>
    ZKURefCountedPtr<T> loadTyped(ZKUResourceName const& name, bool useCache, ZKUResourceType type) const
    {
        return ZKURefCountedPtr<T>(const_cast<T*>(loadTypedConst<T>(name, useCache, type).get()));
    }
    template <class T>
    ZKURefCountedConstPtr<T> loadTypedConst(ZKUResourceName const& name, bool useCache,
                                            ZKUResourceType type) const
    {
        return ZKURefCountedConstPtr<T>(dynamic_cast<T const*>(load(name, useCache, type, nullptr).get()));
    }
};
