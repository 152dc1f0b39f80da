#pragma once
#include "core/math/ZKURefCountedPtr.h"

class ZKRTexture;

// Pictures kept by index for movies to show.
class IQXImageContainer
{
public:
    virtual ~IQXImageContainer() = default;
    // Null when there is no picture at the index.
    virtual ZKURefCountedPtr<ZKRTexture> getImage(unsigned long index) const = 0;
};
