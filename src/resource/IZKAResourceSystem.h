#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"
#include "property/xml/ZKPropertyMapSerializationType.h"

class IZKPropertyMap;
class IZKStreamReader;
class IZKUSynchronousFile;

// The resource system as save data uses it: property maps written into and read from a stream.
class IZKAResourceSystem
{
public:
    virtual ~IZKAResourceSystem() = default;
    // Writes the map whole at the file's position in the given form; false when it was not.
    virtual bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file,
                         ZKPropertyMapSerializationType type) = 0;
    // Reads a map in whichever form the data at the reader's position has; null when none.
    virtual ZKURefCountedPtr<IZKPropertyMap> loadMap(IZKStreamReader& reader, eAllocBucket bucket) = 0;
};
