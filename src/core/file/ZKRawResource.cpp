/*
 * Holds a file's bytes in one owned block, released on reload and on destruction.
 */
#include "core/file/ZKRawResource.h"

#include "core/file/IZKUSynchronousFile.h"

ZKRawResource::~ZKRawResource()
{
    freeData();
}

bool ZKRawResource::load(IZKUSynchronousFile& file, eAllocBucket bucket)
{
    freeData();
    unsigned int const size = file.size();
    mpData = static_cast<unsigned char*>(
        mAllocator.allocate(static_cast<unsigned long>(size) + kBlockSlack, bucket));
    if (mpData == nullptr)
    {
        return false;
    }
    mDataSize = file.read(mpData, size);
    // After a short read the block and mDataSize stay, holding the part that arrived, until the
    // next freeData.
    return mDataSize == size;
}

void ZKRawResource::freeData()
{
    mAllocator.deallocate(mpData);
    mpData = nullptr;
    mDataSize = 0;
}
