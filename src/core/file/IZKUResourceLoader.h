#pragma once
#include "core/file/IZKUResource.h"
#include "core/file/ZKUFileMode.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/eAllocBucket.h"

class IZKUFileSystem;
class IZKUFileSystemDrive;
class IZKUResourceFactory;
class IZKUResourceManager;
class IZKUSynchronousFile;
class ZKUnicodeString;

// Fills the resources of one type from their files.
class IZKUResourceLoader
{
public:
    virtual ~IZKUResourceLoader() = default;
    // How the loader's files are opened.
    virtual ZKUFileMode::eOpenMode getOpenMode() const = 0;
    // Refreshes a loaded resource from its file; a loader that cannot leaves it and answers true.
    virtual bool reload(IZKUResource&, IZKUSynchronousFile&, IZKUResourceManager const&) const
    {
        return true;
    }
    // A new resource of the factory's making filled from the open file; null when that fails.
    virtual ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                                     IZKUResourceFactory& factory,
                                                     IZKUResourceManager const& manager,
                                                     eAllocBucket bucket) const = 0;
    // The same from the named file, opened on the drive, or through the file system when there is
    // none; null also when the file cannot be opened.
    virtual ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name,
                                                     ZKUnicodeString const& fileName,
                                                     IZKUFileSystem& fileSystem, IZKUResourceFactory& factory,
                                                     IZKUResourceManager const& manager,
                                                     IZKUFileSystemDrive* drive) const = 0;
};
