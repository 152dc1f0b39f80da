/*
 * Loads a resource by file name: opens the file, passes it to the loader's own load from an open
 * file, and closes it.
 */
#include "core/file/ZKUResourceLoader.h"

#include "core/file/IZKUFileSystem.h"
#include "core/file/IZKUFileSystemDrive.h"
#include "core/file/IZKUSynchronousFile.h"

ZKURefCountedConstPtr<IZKUResource>
ZKUResourceLoader::load(ZKUResourceName const& name, ZKUnicodeString const& fileName,
                        IZKUFileSystem& fileSystem, IZKUResourceFactory& factory,
                        IZKUResourceManager const& manager, IZKUFileSystemDrive* drive) const
{
    IZKUSynchronousFile* const file =
        drive != nullptr ? drive->openFile(fileName, ZKUFileMode::kAccessRead, getOpenMode(), mBucket)
                         : fileSystem.openFile(fileName, ZKUFileMode::kAccessRead, getOpenMode(), mBucket);
    if (file == nullptr)
    {
        return nullptr;
    }
    ZKURefCountedConstPtr<IZKUResource> resource;
    // An invalid file object still has to be closed, so it skips only the load and leaves the
    // resource null.
    if (file->isValid())
    {
        resource = load(name, *file, factory, manager, mBucket);
    }
    fileSystem.closeFile(file);
    return resource;
}
