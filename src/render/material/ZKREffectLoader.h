#pragma once
#include "core/file/ZKUResourceLoader.h"
#include "render/device/eFXQuality.h"

class IRALDevice;
class ZKREffect;

// Loads effects from ".xml" files under "effects/" on the device it was given, at one quality.
class ZKREffectLoader : public ZKUResourceLoader
{
public:
    ZKREffectLoader(IRALDevice& device, eFXQuality quality);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    using ZKUResourceLoader::load;
    // Null when the file cannot be read whole or the effect cannot be built from it.
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                             IZKUResourceFactory& factory, IZKUResourceManager const& manager,
                                             eAllocBucket bucket) const override;
    // Refused, with a report, while materials are built on the effect.
    bool reload(IZKUResource& resource, IZKUSynchronousFile& file,
                IZKUResourceManager const& manager) const override;
    // Reads the whole file and builds the effect from it; false after a short read.
    bool initEffect(ZKREffect& effect, IZKUSynchronousFile& file, IZKUResourceManager const& manager) const;

private:
    IRALDevice& mDevice;
    eFXQuality mQuality;
};
