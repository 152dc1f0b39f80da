#pragma once
#include "core/file/ZKUFileMode.h"
#include "core/memory/eAllocBucket.h"

class IZKUSynchronousFile;
class ZKUnicodeString;

// How the engine opens files by name, through its mounted drives.
class IZKUFileSystem
{
public:
    virtual ~IZKUFileSystem() = default;
    // The null file (isValid false) when no drive can open the name. Every file it or one of its
    // drives returns goes back through closeFile.
    virtual IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode access,
                                          ZKUFileMode::eOpenMode openMode, eAllocBucket bucket) = 0;
    virtual void closeFile(IZKUSynchronousFile* file) = 0;
};
