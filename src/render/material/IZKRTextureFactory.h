#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/device/eRALSurfaceFormat.h"

class IZKRTexture;

// Makes empty textures together with their device textures.
class IZKRTextureFactory
{
public:
    virtual ~IZKRTextureFactory() = default;
    // A new texture of that size and format, or null. The two flags belong to the device's
    // description of the texture.
    virtual ZKURefCountedPtr<IZKRTexture> create(unsigned int width, unsigned int height,
                                                 unsigned int mipCount, eRALSurfaceFormat format, bool first,
                                                 bool second) const = 0;
};
