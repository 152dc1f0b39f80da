#pragma once
#include "core/memory/eAllocBucket.h"

class IZKPropertyMap;
class IZKStreamReader;
class IZKUSynchronousFile;
class ZKUResourceName;

// Reads property maps in one file form. The maps come back with no reference taken yet.
class IZKUPropertyMapLoadSerializer
{
public:
    virtual ~IZKUPropertyMapLoadSerializer() = default;
    // The map of the whole file; null when it cannot be read.
    virtual IZKPropertyMap* loadMap(IZKUSynchronousFile& file, ZKUResourceName const& name,
                                    eAllocBucket bucket) const = 0;
    // The map at the reader's position.
    virtual IZKPropertyMap* loadMap(IZKStreamReader& reader, ZKUResourceName const& name,
                                    eAllocBucket bucket) const = 0;
    // Whether the file, from its current position, is in this form. The position is kept.
    virtual bool canLoadFile(IZKUSynchronousFile& file) const = 0;
};
