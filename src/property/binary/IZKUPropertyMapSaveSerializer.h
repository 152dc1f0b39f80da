#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUSynchronousFile;

// One file form of property maps, written.
class IZKUPropertyMapSaveSerializer
{
public:
    virtual ~IZKUPropertyMapSaveSerializer() = default;
    // Writes the whole map at the file's position; false when the map is null or an entry was
    // left out.
    virtual bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file) const = 0;
};
