#pragma once
#include "core/file/IZKUSynchronousFileFactory.h"

// File objects in the file layer's bucket; null when it is exhausted.
class ZKUSynchronousFileFactory : public IZKUSynchronousFileFactory
{
public:
    IZKUSynchronousFile* createZKUSynchronousFile(IFALFileHandleSynchronous* handle) override;
    void destroyZKUSynchronousFile(IZKUSynchronousFile* file) override;
    IZKUFileFromMem* createZKUFileFromMem(unsigned int size, eAllocBucket bucket,
                                          unsigned int alignment) override;
    void destroyZKUFileFromMem(IZKUFileFromMem* file) override;
};
