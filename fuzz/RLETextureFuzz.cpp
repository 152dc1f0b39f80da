// Reads the bytes as a run-length texture file through the run-length texture loader on the
// console device with the engine's codecs, and decodes what loads into device textures.
#include "core/memory/SALMemoryAllocator32BWii.h"
#include "render/device/IRALTexture.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALTextureLoaderRLE.h"
#include "render/device/RALTextureSourceInfo.h"
#include "resource/ZKUCodecFactory.h"

#include "console/OS.h"

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static SALMemoryAllocator32BWii memory;
    static ZKUCodecFactory codecs;
    static RALDeviceWii device(nullptr);
    OSStandInSetReportHandler([](char const*) {});
    device.setCodecFactory(&codecs);
    ZKURefCountedPtr<RALTextureSourceInfo> source(new RALTextureSourceInfo(memory, size));
    if (size != 0)
    {
        std::memcpy(source->getTextureSource(), data, size);
    }
    RALTextureLoaderRLE loader(device);
    RALTextureInfo info;
    std::unique_ptr<IRALTexture> const texture(loader.load(source, info));
    if (texture != nullptr)
    {
        IRALTexture* target = nullptr;
        IRALTexture* scratch = nullptr;
        texture->decodeTexture(device, target, scratch);
        delete target;
        delete scratch;
    }
    return 0;
}
