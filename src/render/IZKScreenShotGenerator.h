#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKRTexture;

// Renders the current view into a new texture.
class IZKScreenShotGenerator
{
public:
    virtual ~IZKScreenShotGenerator() = default;
    // Null when no texture can be made.
    virtual ZKURefCountedPtr<IZKRTexture> generate(int width, int height) = 0;
};
