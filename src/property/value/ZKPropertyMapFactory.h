#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"

class IZKPropertyMap;

// Makes property maps: a ZKFramePropertyMap for the frame bucket, a ZKPropertyMap for any other.
// New maps have no references yet; the caller takes the first. Also keeps one shared empty map.
class ZKPropertyMapFactory
{
public:
    virtual ~ZKPropertyMapFactory() = default;
    // Named "propertyMap". Null when no memory can be had.
    virtual IZKPropertyMap* createPropertyMap(eAllocBucket bucket) const;
    virtual IZKPropertyMap* createPropertyMap(ZKUResourceName const& name, eAllocBucket bucket) const;

    // The shared empty map, made on the first call; every call gives a new reference to it.
    ZKURefCountedPtr<IZKPropertyMap> getEmptyPropertyMap() const;
    // Lets go of the shared empty map; the next getEmptyPropertyMap makes a new one.
    static void clearEmptyPropertyMap();

private:
    static ZKURefCountedPtr<IZKPropertyMap> mEmptyPropertyMap;
};
