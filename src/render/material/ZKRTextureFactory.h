#pragma once
#include "core/file/IZKUResourceFactory.h"
#include "render/material/IZKRTextureFactory.h"

class IRALDevice;
class ZKRTexture;

// Makes textures on one render device: empty shells for the resource manager, and procedural
// textures with their device textures for code that draws or decodes into them.
class ZKRTextureFactory : public IZKUResourceFactory, public IZKRTextureFactory
{
public:
    explicit ZKRTextureFactory(IRALDevice& device) : mDevice(device) {}

    // A texture of that name without a device texture.
    ZKURefCountedPtr<IZKUResource> create(ZKUResourceName const& name, eAllocBucket bucket) override;
    // A texture named "_proceduraltexture_" with a device texture of that description; dynamic
    // and unmanaged when dynamic is set (its texels are then lost with the device), managed
    // otherwise. Null when the device texture cannot be made.
    ZKURefCountedPtr<IZKRTexture> create(unsigned int width, unsigned int height, unsigned int mipCount,
                                         eRALSurfaceFormat format, bool dynamic,
                                         bool formatFlag) const override;
    // A render target of that description with its device render target; null when the device
    // cannot make one.
    ZKURefCountedPtr<ZKRTexture> createRT(unsigned int width, unsigned int height, eRALSurfaceFormat format,
                                          bool flag) const;

    // The one name every procedural texture shares.
    static ZKUResourceName const& getProceduralName();

private:
    IRALDevice& mDevice;
};
