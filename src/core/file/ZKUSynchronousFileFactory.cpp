/*
 * Creates and destroys file objects; the objects come from the file layer's bucket, while a memory
 * file's bytes come from the bucket the caller names.
 */
#include "core/file/ZKUSynchronousFileFactory.h"

#include "core/file/ZKUFileFromMem.h"
#include "core/file/ZKUSynchronousFile.h"
#include "core/file/ZKUSynchronousFileNull.h"
#include "core/memory/ZKMemoryOperators.h"

IZKUSynchronousFile* ZKUSynchronousFileFactory::createZKUSynchronousFile(IFALFileHandleSynchronous* handle)
{
    if (handle == nullptr)
    {
        // A null return is thus left to mean that the object could not be allocated, not that the
        // handle was missing.
        return new (kAllocBucketFileLayer) ZKUSynchronousFileNull();
    }
    return new (kAllocBucketFileLayer) ZKUSynchronousFile(handle);
}

void ZKUSynchronousFileFactory::destroyZKUSynchronousFile(IZKUSynchronousFile* file)
{
    delete file;
}

IZKUFileFromMem* ZKUSynchronousFileFactory::createZKUFileFromMem(unsigned int size, eAllocBucket bucket,
                                                                 unsigned int alignment)
{
    // The object can exist while its block does not, so callers need isValid as well as a null
    // check.
    return new (kAllocBucketFileLayer) ZKUFileFromMem(size, bucket, alignment);
}

void ZKUSynchronousFileFactory::destroyZKUFileFromMem(IZKUFileFromMem* file)
{
    delete file;
}
