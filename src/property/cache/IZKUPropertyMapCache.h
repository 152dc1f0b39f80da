#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKPropertyVisitor;
class ZKStringToken;
class ZKUResourceName;
class ZKUnicodeStringToken;

// Shared property-map files (entity descriptions) by lower-cased resource name, loaded on first
// request and kept until removed.
class IZKUPropertyMapCache
{
public:
    virtual ~IZKUPropertyMapCache() = default;
    // One "Descriptions" property: a vector of every held map, in key order.
    virtual void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const = 0;
    virtual void clearCache() = 0;
    virtual void removeDescription(ZKUResourceName const& name) = 0;
    // The held map, else the one loaded now; null when it cannot be loaded.
    virtual ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUResourceName const& name) = 0;
    virtual ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKStringToken const& name) = 0;
    virtual ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUnicodeStringToken const& name) = 0;
};
