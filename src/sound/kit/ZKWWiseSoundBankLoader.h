#pragma once
#include "core/file/ZKUResourceLoader.h"

class ZKWWiseSoundBankManager;

// The loader of type "bnk": it hands the bank's file name to the kit, which reads the file itself
// through the low-level I/O object; banks are never read from a file opened here.
class ZKWWiseSoundBankLoader : public ZKUResourceLoader
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(54);

    explicit ZKWWiseSoundBankLoader(ZKWWiseSoundBankManager* bankManager);

    ZKUFileMode::eOpenMode getOpenMode() const override { return ZKUFileMode::kOpenBinary; }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, IZKUSynchronousFile&, IZKUResourceFactory&,
                                             IZKUResourceManager const&, eAllocBucket) const override
    {
        return nullptr;
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, ZKUnicodeString const& fileName,
                                             IZKUFileSystem& fileSystem, IZKUResourceFactory& factory,
                                             IZKUResourceManager const& manager,
                                             IZKUFileSystemDrive* drive) const override;

private:
    ZKWWiseSoundBankManager* mpBankManager;
};
