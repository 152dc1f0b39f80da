#pragma once
#include "render/device/IRALTextureLoader.h"

class IRALDevice;

// Reads run-length texture files ("rlet") into encoded textures over the file's bytes, decoded
// later by whoever needs the texels. The run-length codec comes from the device's codec factory.
class RALTextureLoaderRLE : public IRALTextureLoader
{
public:
    explicit RALTextureLoaderRLE(IRALDevice& device) : mDevice(device) {}

    // Null, with the reason on the report, for bytes that hold no whole, consistent header, or when
    // the device has no run-length codec.
    IRALTexture* load(ZKURefCountedPtr<RALTextureSourceInfo>& source, RALTextureInfo& info) override;

private:
    IRALDevice& mDevice;
};
