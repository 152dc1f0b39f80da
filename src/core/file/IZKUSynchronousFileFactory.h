#pragma once
#include "core/memory/eAllocBucket.h"

class IFALFileHandleSynchronous;
class IZKUFileFromMem;
class IZKUSynchronousFile;

// Makes and destroys the file objects that the file system and its drives hand out.
class IZKUSynchronousFileFactory
{
public:
    virtual ~IZKUSynchronousFileFactory() = default;
    // Takes the handle; without one, the null file.
    virtual IZKUSynchronousFile* createZKUSynchronousFile(IFALFileHandleSynchronous* handle) = 0;
    virtual void destroyZKUSynchronousFile(IZKUSynchronousFile* file) = 0;
    // A file over a block of its own of size bytes, raised to a multiple of alignment.
    virtual IZKUFileFromMem* createZKUFileFromMem(unsigned int size, eAllocBucket bucket,
                                                  unsigned int alignment) = 0;
    virtual void destroyZKUFileFromMem(IZKUFileFromMem* file) = 0;
};
