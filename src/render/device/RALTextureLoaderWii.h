#pragma once
#include "render/device/IRALTextureLoader.h"

class IRALDevice;

// Reads the first image of a texture palette file into a texture that uses the file's bytes in
// place; the image's palette is not used.
class RALTextureLoaderWii : public IRALTextureLoader
{
public:
    explicit RALTextureLoaderWii(IRALDevice& device) : mDevice(device) {}

    // Null when the bytes are not a palette file, its first image does not fit in them or its
    // format has no surface format; the bytes are never changed.
    IRALTexture* load(ZKURefCountedPtr<RALTextureSourceInfo>& source, RALTextureInfo& info) override;

private:
    [[maybe_unused]] IRALDevice& mDevice;
};
