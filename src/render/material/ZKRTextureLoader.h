#pragma once
#include "core/file/ZKUResourceLoader.h"
#include "render/device/RALTextureLoaderRLE.h"
#include "render/material/ZKRAnimatedTextureLoader.h"
#include "render/material/ZKRMissingTexture.h"

#include <memory>

class IRALDevice;
class IRALTextureLoader;
class ISALMemoryAllocator;

// Loads textures by the extension of their resource name: ".zkat" animated textures, ".rlet"
// run-length-encoded textures and every other name (".tpl", none, anything else) through the
// device's texture-file loader. The bytes of a texture file are held through the platform
// allocator, since the device texture may use them in place. Names without an extension are
// completed with "rlet", then "tpl"; animated textures are always named with theirs.
class ZKRTextureLoader : public ZKUResourceLoader
{
public:
    // Both outlive the loader.
    ZKRTextureLoader(IRALDevice& device, ISALMemoryAllocator& allocator);
    ~ZKRTextureLoader() override;

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    using ZKUResourceLoader::load;
    // Null when the file cannot be read whole or its loader makes nothing of it. An animated
    // texture without frames binds the missing-texture placeholder.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;

private:
    ZKURefCountedConstPtr<IZKUResource> loadAnimated(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                                     IZKUResourceManager const& manager) const;
    ZKURefCountedConstPtr<IZKUResource> loadFile(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                                 bool runLength, eAllocBucket bucket) const;

    std::unique_ptr<IRALTextureLoader> mpDeviceLoader;
    // Loading changes no state of the loader; its interface is not const.
    mutable RALTextureLoaderRLE mRunLengthLoader;
    IRALDevice& mDevice;
    ZKRAnimatedTextureLoader mAnimatedLoader;
    ISALMemoryAllocator& mAllocator;
    ZKRMissingTexture mMissing;
};
