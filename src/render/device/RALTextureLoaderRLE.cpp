/*
 * Turns a run-length file into an encoded texture without decoding it. The header is checked
 * first, then the device is asked for its codec factory, and only then is the texture made over
 * the source. The caller's info is filled last, so a null result leaves it unchanged.
 */
#include "render/device/RALTextureLoaderRLE.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEncodedTextureRLE.h"
#include "render/device/RALTextureHeaderRLE.h"

#include "console/OS.h"

IRALTexture* RALTextureLoaderRLE::load(ZKURefCountedPtr<RALTextureSourceInfo>& source, RALTextureInfo& info)
{
    RALTextureHeaderRLE::Header header;
    if (source == nullptr ||
        !RALTextureHeaderRLE::Buffer(source->getTextureSource(), source->getSize()).getHeader(header))
    {
        return nullptr;
    }
    auto* const console = dynamic_cast<RALDeviceWii*>(&mDevice);
    ZKUCodecFactory* const codecs = console != nullptr ? console->getCodecFactory() : nullptr;
    if (codecs == nullptr)
    {
        OSReport("A run-length texture is not read: the device has no run-length codec.\n");
        return nullptr;
    }
    auto* const texture = new (eAllocBucket(28)) RALEncodedTextureRLE(source, header, *codecs);
    // Whether a codec exists for these elements and keys is known only once the texture is built,
    // so a texture without one is deleted here.
    if (texture->getTextureCodec() == nullptr)
    {
        OSReport("A run-length texture is not read: no codec for its elements and keys.\n");
        delete texture;
        return nullptr;
    }
    info.width = header.width;
    info.height = header.height;
    info.mipCount = 1;
    info.surfaceFormat = header.surfaceFormat;
    info.flags[0] = info.flags[1] = info.flags[2] = 0;
    info.flags[3] = 1;
    texture->initTexture(info);
    // Read back so that the caller sees the description the texture itself keeps after
    // initTexture.
    info = texture->getTextureInfo();
    return texture;
}
