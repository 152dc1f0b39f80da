/*
 * Reads an effect file whole into a temporary buffer and has the effect build itself from those
 * bytes. load, which gets a new effect from the factory, and reload, which works on an existing
 * one, both end in initEffect, so they accept and refuse files by the same test.
 */
#include "render/material/ZKREffectLoader.h"

#include "console/OS.h"
#include "core/file/IZKUResourceFactory.h"
#include "core/file/IZKUSynchronousFile.h"
#include "core/file/ZKUMemSeeker.h"
#include "core/memory/ZKMemory.h"
#include "render/material/ZKREffect.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

struct FreeMemory
{
    void operator()(unsigned char* p) const { zkDeallocateMemory(p); }
};
} // namespace

ZKREffectLoader::ZKREffectLoader(IRALDevice& device, eFXQuality quality)
    : ZKUResourceLoader(kAllocBucket), mDevice(device), mQuality(quality)
{
    addSupportedExtension(u"xml");
}

ZKURefCountedConstPtr<IZKUResource>
ZKREffectLoader::load(ZKUResourceName const& name, IZKUSynchronousFile& file, IZKUResourceFactory& factory,
                      IZKUResourceManager const& manager, eAllocBucket bucket) const
{
    ZKURefCountedPtr<ZKREffect> const effect = factory.createTyped<ZKREffect>(name, bucket);
    if (!effect || !initEffect(*effect, file, manager))
    {
        return nullptr;
    }
    return effect;
}

bool ZKREffectLoader::reload(IZKUResource& resource, IZKUSynchronousFile& file,
                             IZKUResourceManager const& manager) const
{
    auto* effect = dynamic_cast<ZKREffect*>(&resource);
    if (effect == nullptr)
    {
        return false;
    }
    // This test comes before initEffect touches anything, so a refused effect stays as its
    // materials know it.
    if (effect->getMaterialCount() != 0)
    {
        OSReport("An effect is not read again while %u materials use it.\n", effect->getMaterialCount());
        return false;
    }
    return initEffect(*effect, file, manager);
}

bool ZKREffectLoader::initEffect(ZKREffect& effect, IZKUSynchronousFile& file,
                                 IZKUResourceManager const& manager) const
{
    unsigned int const size = file.size();
    // An empty file still asks for one byte, so a null pointer here means that the allocation
    // failed.
    std::unique_ptr<unsigned char, FreeMemory> const bytes(
        static_cast<unsigned char*>(zkAllocateMemory(size != 0 ? size : 1, kAllocBucket)));
    if (bytes == nullptr || file.read(bytes.get(), size) != size)
    {
        return false;
    }
    // The buffer is freed when this function returns, so the effect must keep no pointer into it
    // after init.
    ZKUMemSeeker seeker(bytes.get(), size);
    return effect.init(mDevice, seeker, mQuality, manager);
}
