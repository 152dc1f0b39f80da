#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/ZKURefCounted.h"

// Anything loaded from a file: shared through counted pointers, it knows its name and type.
class IZKUResource : public ZKURefCounted
{
public:
    virtual ~IZKUResource() = default;
    virtual ZKUResourceName const& getResourceName() const = 0;
    virtual ZKUResourceType getResourceType() const = 0;
    // Bytes the resource holds.
    virtual unsigned int getResourceSize() const = 0;
};
