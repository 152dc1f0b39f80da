#pragma once
#include "core/file/ZKUResourceType.h"

class ZKUnicodeString;
class ZKUResourceName;

// The resource manager, as the engine core's resource types use it.
class IZKUResourceManager
{
public:
    virtual ~IZKUResourceManager() = default;
    // Writes into path the normalised name, with the type's loader extension added where the name
    // has none. False for a type without a loader or a name that cannot be normalised.
    virtual bool getFilename(ZKUnicodeString& path, ZKUResourceName const& name,
                             ZKUResourceType type) const = 0;
};
