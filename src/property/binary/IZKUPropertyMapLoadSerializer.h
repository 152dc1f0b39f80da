#pragma once
#include "core/memory/eAllocBucket.h"

class IZKPropertyMap;
class IZKStreamReader;
class IZKUSynchronousFile;
class ZKUResourceName;

// One file form of property maps, read.
class IZKUPropertyMapLoadSerializer
{
public:
    virtual ~IZKUPropertyMapLoadSerializer() = default;
    // A new map with no reference taken yet, or null.
    virtual IZKPropertyMap* loadMap(IZKUSynchronousFile& file, ZKUResourceName const& name,
                                    eAllocBucket bucket) const = 0;
    // The same from a stream reader's position, as maps inside save blocks are read.
    virtual IZKPropertyMap* loadMap(IZKStreamReader& reader, ZKUResourceName const& name,
                                    eAllocBucket bucket) const = 0;
    // Whether the file at its position is of this form; the position is left where it was.
    virtual bool canLoadFile(IZKUSynchronousFile& file) const = 0;
};
