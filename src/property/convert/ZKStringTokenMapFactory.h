#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"

class IZKPropertyMap;
class IZKUResourceManager;
class StringTokenMap;
class ZKUnicodeString;

// Name-to-name maps from property files: the file's "StringTokenVector" holds pairs of two string
// tokens, and a later pair with the same first token replaces the earlier one.
class ZKStringTokenMapFactory
{
public:
    explicit ZKStringTokenMapFactory(IZKUResourceManager& resources) : mResources(resources) {}

    // A new map in the bucket, owned by the caller; empty when the file does not load. Null only
    // when the bucket has no room for it.
    StringTokenMap* createStringTokenMap(ZKUnicodeString const& fileName, eAllocBucket bucket) const;
    // Adds the pairs of the file's list to the map; a missing file or list adds nothing, and
    // elements that are not pairs of two string tokens are passed over.
    static void fillStringTokenMap(ZKURefCountedConstPtr<IZKPropertyMap>& file, StringTokenMap& map);

private:
    IZKUResourceManager& mResources;
};
