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
    // The named resource of that type, from the cache when useCache allows and it is there, else
    // loaded from its file: on the drive when one is given, otherwise through the file system. Null
    // when the type has no loader or the name cannot be normalised or loaded.
    virtual ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache,
                                                     ZKUResourceType type,
                                                     IZKUFileSystemDrive* drive) const = 0;
    // Writes into path the normalised name, with the type's loader extension added where the name
    // has none. False for a type without a loader or a name that cannot be normalised.
    virtual bool getFilename(ZKUnicodeString& path, ZKUResourceName const& name,
                             ZKUResourceType type) const = 0;
};
