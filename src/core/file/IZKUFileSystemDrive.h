#pragma once
#include "core/file/ZKUFileMode.h"
#include "core/memory/eAllocBucket.h"

class IZKUSynchronousFile;
class ZKUnicodeString;

// One source of files mounted in the engine file system: a directory or a package.
class IZKUFileSystemDrive
{
public:
    virtual ~IZKUFileSystemDrive() = default;
    // The null file (isValid false) when the drive cannot open the name; the file system closes
    // what this returns.
    virtual IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                          ZKUFileMode::eOpenMode openMode, eAllocBucket bucket) = 0;
};
