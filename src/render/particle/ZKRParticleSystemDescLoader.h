#pragma once
#include "core/file/IZKUResourceFactory.h"
#include "core/file/ZKUResourceLoader.h"
#include "core/string/ZKString.h"

#include "console/OS.h"

// Interim, until the particle subsystem builds particle-system descriptions and their loader: it
// stands at the loader's place for resource type psys, so that every particle system asked for is
// reported by name as missing its loader instead of failing without a word.
class ZKRParticleSystemDescLoader : public ZKUResourceLoader
{
public:
    // Makes no descriptions: there is no description class to make yet.
    class NoDescriptions : public IZKUResourceFactory
    {
    public:
        ZKURefCountedPtr<IZKUResource> create(ZKUResourceName const&, eAllocBucket) override { return nullptr; }
    };

    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    ZKRParticleSystemDescLoader() : ZKUResourceLoader(kAllocBucket) {}

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile&,
                                             IZKUResourceFactory&, IZKUResourceManager const&,
                                             eAllocBucket) const override
    {
        return reportMissing(name);
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, ZKUnicodeString const&,
                                             IZKUFileSystem&, IZKUResourceFactory&, IZKUResourceManager const&,
                                             IZKUFileSystemDrive*) const override
    {
        return reportMissing(name);
    }

private:
    static ZKURefCountedConstPtr<IZKUResource> reportMissing(ZKUResourceName const& name)
    {
        ZKString text;
        text.convert(name.getStr().c_str());
        OSReport("The particle system %s is not loaded: ZKRParticleSystemDescLoader, its loader, is not "
                 "built yet.\n",
                 text.c_str());
        return nullptr;
    }
};
