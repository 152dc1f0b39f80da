#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/device/eRALSurfaceFormat.h"

class IZKRTexture;

// Makes empty textures at run time over the render device.
class IZKRTextureFactory
{
public:
    virtual ~IZKRTextureFactory() = default;
    // Null when the device cannot make the texture.
    virtual ZKURefCountedPtr<IZKRTexture> create(unsigned int width, unsigned int height,
                                                 unsigned int mipCount, eRALSurfaceFormat format, bool first,
                                                 bool second) const = 0;
};
