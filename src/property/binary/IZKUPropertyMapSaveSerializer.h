#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKUSynchronousFile;

// Writes property maps in one file form.
class IZKUPropertyMapSaveSerializer
{
public:
    virtual ~IZKUPropertyMapSaveSerializer() = default;
    // False when the map could not be written whole.
    virtual bool saveMap(ZKURefCountedPtr<IZKPropertyMap> map, IZKUSynchronousFile& file) = 0;
};
